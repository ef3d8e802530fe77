#pragma once

#include "sdk/ge/OdGeExtents3d.h"

/// A parallelepiped around some geometry: unlike extents, it stays tight when it is transformed.
class OdGeBoundBlock3d
{
public:
    OdGeBoundBlock3d() = default;
    OdGeBoundBlock3d(const OdGePoint3d& a, const OdGePoint3d& b) { set(a, b); }

    /// An axis-parallel box from two opposite corners.
    OdGeBoundBlock3d& set(const OdGePoint3d& a, const OdGePoint3d& b);
    OdGeBoundBlock3d& set(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                          const OdGeVector3d& side3);
    void get(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2, OdGeVector3d& side3) const;

    /// The axis-parallel box around the block.
    OdGeExtents3d extents() const;
    OdGePoint3d minPoint() const { return extents().minPoint(); }
    OdGePoint3d maxPoint() const { return extents().maxPoint(); }
    OdGePoint3d center() const { return extents().center(); }

    /// With true, grows to the axis-parallel box around the block.
    OdGeBoundBlock3d& setToBox(bool toBox);
    /// Grows to an axis-parallel box that holds the point too.
    OdGeBoundBlock3d& extend(const OdGePoint3d& point);
    OdGeBoundBlock3d& transformBy(const OdGeMatrix3d& matrix);

private:
    OdGeExtents3d m_box{OdGePoint3d::kOrigin,
                        OdGePoint3d::kOrigin}; ///< Kept beside the sides, so that a box's corners come back exactly.
    OdGePoint3d m_base;
    std::array<OdGeVector3d, 3> m_sides;
    bool m_isBox = true;
};
