/// The region that geometry is cut to: a prism over a polygon, optionally closed at the front and back.
#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/rx/OdArray.h"

/// Clip space is reached from the model space of the push by m_xToClipSpace * inverse(m_xInverseBlockRefXForm).
struct OdGiClipBoundary
{
    OdGeVector3d m_vNormal;
    OdGePoint3d m_ptPoint;
    /// In clip space. Two points are the opposite corners of a rectangle; none leave x and y unlimited.
    OdArray<OdGePoint2d> m_Points;
    OdGeMatrix3d m_xToClipSpace;
    OdGeMatrix3d m_xInverseBlockRefXForm;
    double m_dFrontClipZ = 0.0;
    double m_dBackClipZ = 0.0;
    bool m_bClippingFront = false;
    bool m_bDrawBoundary = false;
    bool m_bClippingBack = false;
};

/// Contours that take the place of a clip boundary's own polygon.
class OdGiAbstractClipBoundary
{
public:
    enum BoundaryType
    {
        kNormal = 0,
        kInverted = 1,
        kExtended = 2,
    };

    virtual ~OdGiAbstractClipBoundary() = default;
    virtual BoundaryType type() const = 0;
};

/// Keeps what lies outside its contour.
class OdGiInvertedClipBoundary : public OdGiAbstractClipBoundary
{
public:
    BoundaryType type() const override { return kInverted; }

    const OdArray<OdGePoint2d>& invertedClipBoundary() const { return m_points; }
    void setInvertedClipBoundary(OdArray<OdGePoint2d> points) { m_points = std::move(points); }

private:
    OdArray<OdGePoint2d> m_points;
};

/// Keeps what lies inside an odd number of its contours.
class OdGiExtendedClipBoundary : public OdGiAbstractClipBoundary
{
public:
    BoundaryType type() const override { return kExtended; }

    /// The number of vertices of each contour; the sign is ignored.
    const OdInt32Array& contourCounts() const { return m_counts; }
    const OdArray<OdGePoint2d>& contourVertices() const { return m_vertices; }
    void setContours(OdInt32Array counts, OdArray<OdGePoint2d> vertices)
    {
        m_counts = std::move(counts);
        m_vertices = std::move(vertices);
    }

private:
    OdInt32Array m_counts;
    OdArray<OdGePoint2d> m_vertices;
};
