#include "sdk/ge/OdGeExtents3d.h"

#include "sdk/ge/OdGeMatrix3d.h"

std::array<OdGePoint3d, 8> OdGeExtents3d::corners() const
{
    std::array<OdGePoint3d, 8> result;
    for (unsigned index = 0; index < result.size(); ++index)
        result[index] = {(index & 1 ? m_max : m_min).x, (index & 2 ? m_max : m_min).y, (index & 4 ? m_max : m_min).z};
    return result;
}

void OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix)
{
    if (!isValidExtents())
        return;
    OdGeExtents3d result;
    for (const OdGePoint3d& corner : corners())
        result.addPoint(matrix * corner);
    *this = result;
}

OdGeExtents3d::IntersectionStatus OdGeExtents3d::intersectWith(const OdGeExtents3d& other, OdGeExtents3d* result) const
{
    OdGeExtents3d overlap;
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        overlap.m_min[axis] = std::max(m_min[axis], other.m_min[axis]);
        overlap.m_max[axis] = std::min(m_max[axis], other.m_max[axis]);
    }

    IntersectionStatus status = kIntersectOk;
    if (!isValidExtents() || !other.isValidExtents())
        status = kIntersectUnknown;
    else if (!overlap.isValidExtents())
        status = kIntersectNot;
    else if (contains(other))
        status = kIntersectOpIn;
    else if (other.contains(*this))
        status = kIntersectOpOut;

    if (result)
        *result = overlap.isValidExtents() ? overlap : kInvalid;
    return status;
}
