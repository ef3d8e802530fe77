#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/rx/OdRxObject.h"

class CWzGsNode;
class CWzView;
class OdDb3dSolid;
class OdDbEntity;
class OdDbFullSubentPath;
class OdDbPolyline;
class OdDbSubentId;

/// Geometric queries on entities and images.
class CWzGeomUtils
{
public:
    using Entities = std::vector<OdSmartPtr<OdDbEntity>>;
    using Subentities = OdArray<OdDbSubentId>;

    virtual ~CWzGeomUtils() = default;

    // Picking, by drawing the node's entity as the view shows it. The answers are selection markers.
    /// The faces under a world point, nearest first.
    virtual void SelectSubentsByPoint(CWzView* view, CWzGsNode* node, const OdGePoint3d& point,
                                      OdGsMarkerArray& markers) const = 0;
    /// The nearest of a solid's face's edges that touch the pick box around a world point.
    virtual bool SelectEdgeOnFace(CWzView* view, CWzGsNode* node, const OdGePoint3d& point,
                                  const OdGsMarker& faceMarker, OdGsMarker& edgeMarker) const = 0;

    // Faces.
    /// Out of the solid. Of a curved face, the normal where its parameters begin.
    virtual bool GetNormalOfPlanarFace(OdSmartPtr<OdDb3dSolid> solid, const OdDbFullSubentPath& face,
                                       OdGeVector3d& normal) const = 0;
    /// For a point that all but lies on the face's surface: the point on it, and two unit tangents whose cross
    /// product points out of the body.
    virtual bool GetClosestPointInFace(const OdGePoint3d& point, OdSmartPtr<OdDbEntity> entity,
                                       const OdDbFullSubentPath& face, OdGePoint3d& closest,
                                       OdGeVector3d& firstDirection, OdGeVector3d& secondDirection) const = 0;
    virtual bool GetEdgesFromFace(OdSmartPtr<OdDb3dSolid> solid, const OdDbFullSubentPath& face,
                                  OdArray<OdDbFullSubentPath>& edges) const = 0;

    // Rays of some radius against bodies. Hits come nearest first, at origin + parameter × direction. The forms that
    // give a hit point start well behind the origin, and so also find what surrounds it.
    virtual bool shootRayAgainstObject(OdSmartPtr<OdDbEntity> entity, double radius, const OdGePoint3d& origin,
                                       const OdGeVector3d& direction, Subentities& faces,
                                       OdGePoint3d& hitPoint) const = 0;
    virtual bool shootRayAgainstObject(OdSmartPtr<OdDbEntity> entity, double radius, const OdGePoint3d& origin,
                                       const OdGeVector3d& direction, Subentities& faces,
                                       OdGeDoubleArray& parameters) const = 0;
    virtual bool shootRayAgainstArrayObjects(Entities entities, double radius, const OdGePoint3d& origin,
                                             const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                             OdGePoint3d& hitPoint) const = 0;
    virtual bool shootRayAgainstArrayObjects(Entities entities, double radius, const OdGePoint3d& origin,
                                             const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                             OdGeDoubleArray& parameters) const = 0;
    virtual bool shootRayAgainstSolids(std::vector<OdSmartPtr<OdDb3dSolid>> solids, double radius,
                                       const OdGePoint3d& origin, const OdGeVector3d& direction, int& hitIndex,
                                       Subentities& faces, OdGeDoubleArray& parameters) const = 0;
    virtual bool shootRayAgainstEntities(Entities entities, double radius, const OdGePoint3d& origin,
                                         const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                         OdGeDoubleArray& parameters) const = 0;

    /// From an image's pixels, rows counted from the top, to the space of its lower left corner and of the vectors
    /// that span one pixel.
    static OdGeMatrix3d GetPixelToModelTransform(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                 const OdGeVector3d& v, double pixelHeight);
    /// The closed outline of an image's clip boundary. Its points name pixel centres; two of them span a rectangle.
    static OdGePoint3dArray GetImageBoundary(const OdGeMatrix3d& pixelToModel, const OdGePoint2d* boundary,
                                             OdUInt32 count);

    /// From the coordinates of a path's last entity to the world, through the block references that lead to it.
    static OdGeMatrix3d GetTransform(const OdDbFullSubentPath& path);
    /// A lightweight polyline itself, or one of the same shape as a 2D polyline; null for anything else.
    static OdSmartPtr<OdDbPolyline> ConvertToStdPolyline(const OdDbEntity* entity);
};
