#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"
#include "sdk/ge/OdGeCurve3d.h"

#include <memory>

/// An entity that is a path. A derived class gives its geometry as segments, and evaluation, closest points, extents
/// and snapping follow from those. A simple curve is one segment and shares its parameter; on a polyline, vertex n
/// has parameter n.
class OdDbCurve : public OdDbDrawnEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbCurve);

    /// Makes the entity for a line, ray, segment, circular or elliptical arc or NURBS curve.
    static OdResult createFromOdGeCurve(const OdGeCurve3d& geometry, OdSmartPtr<OdDbCurve>& curve);

    virtual unsigned numSegments() const { return 1; }
    /// Segment n, in world coordinates, is what marker n + 1 draws.
    virtual std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const = 0;
    /// All of them; cheaper than asking for each where the vertices have to be opened.
    virtual std::vector<std::unique_ptr<OdGeCurve3d>> segments() const;
    virtual bool isClosed() const;

    /// These answer eNotApplicable for an end that lies at infinity.
    OdResult getStartParam(double& param) const;
    OdResult getEndParam(double& param) const;

    /// These answer eInvalidInput for a parameter or a point that is not on the curve.
    OdResult getPointAtParam(double param, OdGePoint3d& point) const;
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
    OdResult getFirstDeriv(double param, OdGeVector3d& derivative) const;
    OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& derivative) const;

    /// With `extend`, straight ends run on for ever and arcs at the ends count as whole.
    OdResult getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& closest, bool extend = false) const;

    /// A circle or an arc that the transform distorts is copied as an ellipse.
    OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    virtual bool isPolyline() const { return false; }
    /// From the curve to the far edge of its thickness.
    virtual OdGeVector3d extrusion() const { return {}; }

    unsigned numSubentities() const override { return numSegments(); }
    /// Knows only other curves.
    OdResult subIntersectWith(const OdDbEntity* other, OdDb::Intersect extend, const OdGePlane* projection,
                              OdGePoint3dArray& points, OdGsMarker thisMarker, OdGsMarker otherMarker) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

private:
    OdResult evaluate(double param, OdGePoint3d& point, OdGeVector3d& derivative) const;
};
using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;

/// A curve that can be given a thickness along a normal. Only an implementation base.
class OdDbExtrudableCurve : public OdDbCurve
{
public:
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness) { modify(m_thickness, thickness); }

protected:
    OdGeVector3d extrusion() const override { return m_normal * m_thickness; }
    OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;

    /// Takes on the normal that a transform has produced, and keeps the thickness on its side of the plane.
    void transformExtrusion(const OdGeMatrix3d& xform, const OdGeVector3d& newNormal);

private:
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
