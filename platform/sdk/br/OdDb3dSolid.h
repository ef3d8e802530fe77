/// The entities that hold a body.
#pragma once

#include "sdk/br/OdBrEntity.h"
#include "sdk/db/entities/common/OdDbDrawnEntity.h"

/// What solids, regions and surfaces share. Their subentities are the body's faces and edges.
class OdDbModelerEntity : public OdDbDrawnEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbModelerEntity);

    const OdModelerGeometry& body() const { return m_body; }
    void setBody(const OdModelerGeometry& body) { modify(m_body, body); }
    void brep(OdBrBrep& brep) const { brep = OdBrBrep(&m_body); }

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    /// A solid falls into its faces, and a single face into its edges.
    OdResult explode(OdRxObjectPtrArray& pieces) const override;
    OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                      const OdGeMatrix3d& transform, OdDbFullSubentPathArray& paths,
                                      const OdDbObjectIdArray* insertStack = nullptr) const override;
    OdResult getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdGsMarkerArray& markers) const override;
    /// A region for a flat face, a surface for a curved one, a curve for an edge.
    OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

private:
    /// The subentities of a type that a drawn piece belongs to or is bounded by.
    std::vector<OdDbSubentId> subentitiesAt(OdDb::SubentType type, OdGsMarker marker) const;

    OdModelerGeometry m_body;
};

/// The three ways of making one throw eDegenerateGeometry for a body without volume.
class OdDb3dSolid : public OdDbModelerEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDb3dSolid);

    void createBox(const OdGePoint3d& min, const OdGePoint3d& max);
    /// Standing on the XY plane.
    void createExtrusion(const std::vector<OdGePoint2dArray>& outlineAndHoles, double height)
    {
        setBody(OdModelerGeometry::extrusion(outlineAndHoles, height));
    }
    /// Upright on the centre of its base.
    void createCylinder(const OdGePoint3d& center, double radius, double height);
};
using OdDb3dSolidPtr = OdSmartPtr<OdDb3dSolid>;

/// One flat face.
class OdDbRegion : public OdDbModelerEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbRegion);

    /// With its origin at the start of the first edge, and its normal out of the solid that the face came from.
    OdResult getPlane(OdGePlane& plane) const;
};
using OdDbRegionPtr = OdSmartPtr<OdDbRegion>;

/// One curved face.
class OdDbSurface : public OdDbModelerEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbSurface);
};
