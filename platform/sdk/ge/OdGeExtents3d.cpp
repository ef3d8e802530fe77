#include "sdk/ge/OdGeExtents3d.h"

#include "sdk/ge/OdGeMatrix3d.h"

#include <algorithm>

std::array<OdGePoint3d, 8> OdGeExtents3d::corners() const
{
    std::array<OdGePoint3d, 8> result;
    for (unsigned index = 0; index < result.size(); ++index)
        result[index] = {(index & 1 ? m_max : m_min).x, (index & 2 ? m_max : m_min).y, (index & 4 ? m_max : m_min).z};
    return result;
}

namespace
{
bool IsAffine(const OdGeMatrix3d& matrix)
{
    return matrix[3][0] == 0 && matrix[3][1] == 0 && matrix[3][2] == 0 && matrix[3][3] == 1;
}
} // namespace

void OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix)
{
    if (!isValidExtents())
        return;
    if (IsAffine(matrix) && m_min.isFinite() && m_max.isFinite())
        return transformByAffine(matrix);
    OdGeExtents3d result;
    for (const OdGePoint3d& corner : corners())
        result.addPoint(matrix * corner);
    *this = result;
}

/// Each row of an affine map is least at the corner that takes, along every axis, the end that makes its term least.
/// The sum is formed in the order of the matrix's own product, and rounding keeps the order of sums, so the box is the
/// one that the eight transformed corners give, for a fraction of the work: views cull every entity through this.
void OdGeExtents3d::transformByAffine(const OdGeMatrix3d& matrix)
{
    OdGePoint3d least;
    OdGePoint3d most;
    for (int row = 0; row < 3; ++row)
    {
        double low = 0.0;
        double high = 0.0;
        for (int axis = 0; axis < 3; ++axis)
        {
            const double fromMin = matrix[row][axis] * m_min[axis];
            const double fromMax = matrix[row][axis] * m_max[axis];
            const double termLow = std::min(fromMin, fromMax);
            const double termHigh = std::max(fromMin, fromMax);
            low = axis == 0 ? termLow : low + termLow;
            high = axis == 0 ? termHigh : high + termHigh;
        }
        least[row] = low + matrix[row][3];
        most[row] = high + matrix[row][3];
    }
    *this = {least, most};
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
