/// Surfaces, and the flat one among them.
#pragma once

#include "sdk/ge/OdGeLinearEnt3d.h"
#include "sdk/rx/OdError.h"

/// A parametric surface in space.
class OdGeSurface
{
public:
    virtual ~OdGeSurface();

    virtual OdGe::EntityId type() const = 0;
    /// The caller owns the copy.
    virtual OdGeSurface* copy() const = 0;
    virtual OdGePoint3d evalPoint(const OdGePoint2d& param) const = 0;
    /// Also gives the unit normal and the derivatives: by u and v for order 1; by u, uu, v, vv and uv for order 2.
    virtual OdGePoint3d evalPoint(const OdGePoint2d& param, int order, OdGeVector3dArray& derivatives,
                                  OdGeVector3d& normal) const = 0;
    /// The parameters of the surface's point nearest to the given one.
    virtual OdGePoint2d paramOf(const OdGePoint3d& point) const = 0;

    OdGePoint3d closestPointTo(const OdGePoint3d& point) const { return evalPoint(paramOf(point)); }
    double distanceTo(const OdGePoint3d& point) const { return closestPointTo(point).distanceTo(point); }
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return distanceTo(point) <= tol.equalPoint();
    }
    bool isOn(const OdGePoint3d& point, OdGePoint2d& param, const OdGeTol& tol = OdGeContext::gTol) const
    {
        param = paramOf(point);
        return isOn(point, tol);
    }

protected:
    OdGeSurface() = default;
    OdGeSurface(const OdGeSurface&) = default;
    OdGeSurface& operator=(const OdGeSurface&) = default;
};

/// A flat surface with an orthonormal coordinate system.
class OdGePlanarEnt : public OdGeSurface
{
public:
    const OdGePoint3d& pointOnPlane() const { return m_origin; }
    const OdGeVector3d& normal() const { return m_normal; }
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
    double signedDistanceTo(const OdGePoint3d& point) const { return m_normal.dotProduct(point - m_origin); }

    /// False for a line that runs along the plane, or that ends before it.
    bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    /// Moves a point along a direction onto the plane; false when the direction runs along the plane.
    bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& result,
                 const OdGeTol& tol = OdGeContext::gTol) const
    {
        return intersectWith(OdGeLine3d(point, direction), result, tol);
    }
    bool isCoplanarTo(const OdGePlanarEnt& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return m_normal.isParallelTo(other.m_normal, tol) && isOn(other.m_origin, tol);
    }

    OdGePoint3d evalPoint(const OdGePoint2d& param) const override
    {
        return m_origin + m_xAxis * param.x + yAxis() * param.y;
    }
    OdGePoint3d evalPoint(const OdGePoint2d& param, int order, OdGeVector3dArray& derivatives,
                          OdGeVector3d& normal) const override;
    OdGePoint2d paramOf(const OdGePoint3d& point) const override;

protected:
    OdGeVector3d yAxis() const { return m_normal.crossProduct(m_xAxis); }

    OdGePoint3d m_origin;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdGeVector3d m_xAxis = OdGeVector3d::kXAxis;
};

/// An unbounded plane; by default the XY plane.
class OdGePlane : public OdGePlanarEnt
{
public:
    static const OdGePlane kXYPlane;

    OdGePlane() = default;
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
    {
        set(origin, uAxis, vAxis);
    }
    OdGePlane(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint)
    {
        set(origin, uPoint - origin, vPoint - origin);
    }

    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
    OdGePlane& transformBy(const OdGeMatrix3d& matrix);

    OdGe::EntityId type() const override { return OdGe::kPlane; }
    OdGePlane* copy() const override { return new OdGePlane(*this); }
};

/// The unit normal about which a polygon runs counter-clockwise; zero when it has no area.
OdGeVector3d geCalculateNormal(const OdGePoint3d* points, std::size_t count);
/// The plane of a polygon; eDegenerateGeometry when it has no area.
OdResult geCalculatePlane(const OdGePoint3d* points, std::size_t count, OdGePlane& plane,
                          const OdGeTol& tol = OdGeContext::gTol);
