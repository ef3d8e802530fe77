/*
 * Declares the geometry service that the host reaches through its abstract base, and a free
 * function that finds the modeller body behind an entity. Ray tests come in pairs: one overload
 * answers with raw parameters along the given ray, the other with a point in space. Results go to
 * reference arguments, and the returned bool tells whether they can be used.
 */
#pragma once

#include "common/WzExport.h"
#include "kernel/WzGeomUtils.h"

// Only a pointer to it is returned here, so the SDK's modeller header is left to the source file.
class OdModelerGeometry;

/// Ray shooting, face queries and subentity picking for the host's commands. It has no state; the host makes one.
class WZRENDER_EXPORT CWzGeomUtilsImpl : public CWzGeomUtils
{
public:
    void SelectSubentsByPoint(CWzView* view, CWzGsNode* node, const OdGePoint3d& point,
                              OdGsMarkerArray& markers) const override;
    // `faceMarker` is a marker of a solid's face, such as `SelectSubentsByPoint` delivers;
    // `edgeMarker` changes only when true is returned.
    bool SelectEdgeOnFace(CWzView* view, CWzGsNode* node, const OdGePoint3d& point, const OdGsMarker& faceMarker,
                          OdGsMarker& edgeMarker) const override;
    bool GetNormalOfPlanarFace(OdSmartPtr<OdDb3dSolid> solid, const OdDbFullSubentPath& face,
                               OdGeVector3d& normal) const override;
    // The directions are normalised derivatives of the surface at the point, exchanged when the
    // face's orientation calls for it.
    bool GetClosestPointInFace(const OdGePoint3d& point, OdSmartPtr<OdDbEntity> entity, const OdDbFullSubentPath& face,
                               OdGePoint3d& closest, OdGeVector3d& firstDirection,
                               OdGeVector3d& secondDirection) const override;
    bool GetEdgesFromFace(OdSmartPtr<OdDb3dSolid> solid, const OdDbFullSubentPath& face,
                          OdArray<OdDbFullSubentPath>& edges) const override;
    bool shootRayAgainstObject(OdSmartPtr<OdDbEntity> entity, double radius, const OdGePoint3d& origin,
                               const OdGeVector3d& direction, Subentities& faces, OdGePoint3d& hitPoint) const override;
    // The ray starts exactly at `origin`; the overload above may start it further back.
    bool shootRayAgainstObject(OdSmartPtr<OdDbEntity> entity, double radius, const OdGePoint3d& origin,
                               const OdGeVector3d& direction, Subentities& faces,
                               OdGeDoubleArray& parameters) const override;
    bool shootRayAgainstArrayObjects(Entities entities, double radius, const OdGePoint3d& origin,
                                     const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                     OdGePoint3d& hitPoint) const override;
    // `hitIndex` is a position in `entities`, or -1 when nothing was hit.
    bool shootRayAgainstArrayObjects(Entities entities, double radius, const OdGePoint3d& origin,
                                     const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                     OdGeDoubleArray& parameters) const override;
    bool shootRayAgainstSolids(std::vector<OdSmartPtr<OdDb3dSolid>> solids, double radius, const OdGePoint3d& origin,
                               const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                               OdGeDoubleArray& parameters) const override;
    // The several-body test that the array and solid variants hand over to. It fails for an empty
    // list, or when the first entity has no body.
    bool shootRayAgainstEntities(Entities entities, double radius, const OdGePoint3d& origin,
                                 const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                 OdGeDoubleArray& parameters) const override;
};

/// The body of a solid, a region or a surface; null for anything else.
WZRENDER_EXPORT const OdModelerGeometry* wzGetModelerGeometry(const OdDbEntity* entity);
