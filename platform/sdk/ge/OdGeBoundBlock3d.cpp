/*
 * Keeps a bound in two forms, a base with three sides and the axis-parallel box around them. Both
 * setters write both forms; the other changes end in one of the setters, unless setToBox gets
 * false, which only clears the flag.
 */
#include "sdk/ge/OdGeBoundBlock3d.h"

#include "sdk/ge/OdGeMatrix3d.h"

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& a, const OdGePoint3d& b)
{
    m_box.comparingSet(a, b);
    const OdGeVector3d size = m_box.diagonal();
    m_base = m_box.minPoint();
    m_sides = {{{size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z}}};
    m_isBox = true;
    return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                                        const OdGeVector3d& side3)
{
    m_base = base;
    m_sides = {side1, side2, side3};
    m_isBox = false;
    m_box.set(base, base);
    // Sweeping the box along each side in turn covers all eight corners: from the origin, sides
    // (1,1,0), (-1,1,0) and (0,0,1) give (-1,0,0) to (1,2,1).
    for (const OdGeVector3d& side : m_sides)
        m_box.expandBy(side);
    return *this;
}

void OdGeBoundBlock3d::get(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2, OdGeVector3d& side3) const
{
    base = m_base;
    side1 = m_sides[0];
    side2 = m_sides[1];
    side3 = m_sides[2];
}

OdGeExtents3d OdGeBoundBlock3d::extents() const
{
    return m_box;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::setToBox(bool toBox)
{
    m_isBox = toBox;
    return toBox ? set(minPoint(), maxPoint()) : *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::extend(const OdGePoint3d& point)
{
    m_box.addPoint(point);
    // Rebuilds the sides, which are out of date once the box has grown.
    return setToBox(true);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::transformBy(const OdGeMatrix3d& matrix)
{
    // An affine map turns a parallelepiped into another one; a perspective map does not, so there
    // only the box is carried over.
    if (!matrix.isPerspective())
        return set(matrix * m_base, matrix * m_sides[0], matrix * m_sides[1], matrix * m_sides[2]);
    m_box.transformBy(matrix);
    return setToBox(true);
}
