/*
 * Answers geometric questions about modeller solids in three ways. Picking redraws one drawable
 * through a pick context and collects the graphics markers that were hit. Face queries go through
 * the boundary representation, and ray tests go to the modeller body. Picking an edge joins the
 * first two: the edges of the face come from the boundary representation, and only their markers
 * are offered to the pick. The ray overloads that answer with a point move the start of the ray
 * and then call those that answer with parameters.
 */
#include "entry/WzGeomUtilsImpl.h"

#include "entry/WzSubentityPickContexts.h"
#include "kernel/WzGsNode.h"
#include "kernel/WzSolids.h"
#include "kernel/WzView.h"

namespace
{
constexpr int kNoHit = -1;

// Null entities and those that cannot give extents are skipped, so with nothing usable the result
// is a default-constructed box.
OdGeExtents3d ExtentsOf(const CWzGeomUtils::Entities& entities)
{
    OdGeExtents3d all;
    for (const OdDbEntityPtr& entity : entities)
        if (OdGeExtents3d box; entity && entity->getGeomExtents(box) == eOk)
            all.addExt(box);
    return all;
}

/// How many steps back a ray must start to lie well outside the box; negative when the box is far ahead.
double StepsBack(const OdGeExtents3d& box, const OdGePoint3d& origin, const OdGeVector3d& direction)
{
    // With a unit direction, a box of diagonal 10 whose centre lies 4 ahead gives 100 * (10 - 4) =
    // 600; with the centre 50 ahead it gives 100 * (10 - 50) = -4000.
    constexpr double kMargin = 100;
    return kMargin * (box.diagonal().length() - (box.center() - origin).dotProduct(direction));
}

// Also fails for a face without a surface, so callers use `getSurface()` without a check of their
// own.
bool FindFace(const OdDbEntity* entity, const OdDbFullSubentPath& path, OdBrFace& face)
{
    OdBrBrep brep;
    return WzFaces::getBrep(entity, brep) && WzFaces::getBrFace(brep, path.subentId(), face) && face.getSurface();
}

// Walks every loop, so the borders of holes are included. An edge that the loops run through twice
// is listed twice.
std::vector<OdBrEdge> EdgesOf(const OdBrFace& face)
{
    std::vector<OdBrEdge> edges;
    for (OdBrFaceLoopTraverser loops(face); !loops.done(); loops.next())
        for (OdBrLoopEdgeTraverser loop(loops.getLoop()); !loop.done(); loop.next())
            edges.push_back(loop.getEdge());
    return edges;
}

// The overrides follow `InitializeFromWzView`, so that what is taken from the view cannot replace
// them.
CWzViewDrawInfo MakePickingInfo(const CWzView* view, OdGsView::RenderMode mode)
{
    CWzViewDrawInfo info;
    info.InitializeFromWzView(view);
    info.SetUseGsModel(false);
    info.SetRenderMode(mode);
    info.SetInsideSelect(true);
    return info;
}
} // namespace

const OdModelerGeometry* wzGetModelerGeometry(const OdDbEntity* entity)
{
    // The result points at the entity's geometry, so it must not be used after the entity is
    // released.
    const auto holder = OdDbModelerEntity::cast(entity);
    return holder ? &holder->body() : nullptr;
}

void CWzGeomUtilsImpl::SelectSubentsByPoint(CWzView* view, CWzGsNode* node, const OdGePoint3d& point,
                                            OdGsMarkerArray& markers) const
{
    // Cleared before the checks, so that a missing view or node leaves no markers of an earlier
    // pick.
    markers.clear();
    if (!view || !node)
        return;
    CWzViewDrawInfo info = MakePickingInfo(view, OdGsView::kFlatShaded);
    info.SetInitialActiveAreaByViewport(view);
    markers = CWzFaceByPointContext(point).Pick(info, node->underlyingDrawable());
}

bool CWzGeomUtilsImpl::SelectEdgeOnFace(CWzView* view, CWzGsNode* node, const OdGePoint3d& point,
                                        const OdGsMarker& faceMarker, OdGsMarker& edgeMarker) const
{
    // The three conditions that follow depend on this one: a null view, a null node and a drawable
    // that is not a solid all end up as a null `solid`.
    const OdDb3dSolidPtr solid = view && node ? OdDb3dSolid::cast(node->underlyingDrawable()) : nullptr;
    OdDbFullSubentPathArray faces;
    if (!solid ||
        solid->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, faceMarker, point, view->viewingMatrix(), faces) !=
            eOk ||
        faces.isEmpty())
        return false;

    // One marker can stand for several paths; the first is taken as the face.
    OdDbFullSubentPathArray edges;
    GetEdgesFromFace(solid, faces.first(), edges);
    OdGsMarkerArray candidates;
    for (const OdDbFullSubentPath& edge : edges)
        solid->getGsMarkersAtSubentPath(edge, candidates);
    if (candidates.isEmpty())
        return false;

    // The active area is a square of the pick radius around the point, because an edge is too thin
    // to be hit exactly.
    OdGePoint3dArray square;
    wzMakePickSquare(square, point, wzGetPickRadius(view), view);
    CWzViewDrawInfo info = MakePickingInfo(view, OdGsView::k2DOptimized);
    info.SetInitialActiveAreaByWCSContour(view, square);
    const OdGsMarkerArray hits = CWzEdgesByFaceContext(point, std::move(candidates)).Pick(info, solid);
    // `edgeMarker` is written only on a hit; otherwise the caller's value stays.
    if (!hits.isEmpty())
        edgeMarker = hits.first();
    return !hits.isEmpty();
}

bool CWzGeomUtilsImpl::GetNormalOfPlanarFace(OdDb3dSolidPtr solid, const OdDbFullSubentPath& path,
                                             OdGeVector3d& normal) const
{
    // This is what the caller gets when the face cannot be found.
    normal = OdGeVector3d::kZAxis;
    OdBrFace face;
    if (!FindFace(solid, path, face))
        return false;
    OdGeVector3dArray derivatives;
    // On a plane the normal is the same everywhere, so the parameter origin will do even if it
    // lies outside the face's border. On a curved face the answer would hold for that one point
    // only.
    face.getSurface()->evalPoint(OdGePoint2d::kOrigin, 2, derivatives, normal);
    // The surface's normal points into the wrong side when the face runs against its surface.
    if (!face.getOrientToSurface())
        normal.negate();
    return true;
}

bool CWzGeomUtilsImpl::GetClosestPointInFace(const OdGePoint3d& point, OdDbEntityPtr entity,
                                             const OdDbFullSubentPath& path, OdGePoint3d& closest,
                                             OdGeVector3d& firstDirection, OdGeVector3d& secondDirection) const
{
    constexpr double kOnSurface = 1e-5;
    // Surfaces of the types beyond this one are parametrised the other way round.
    constexpr int kLastUprightSurfaceType = 25;
    constexpr std::size_t kByU = 0;
    constexpr std::size_t kByV = 2;

    OdBrFace face;
    OdGePoint2d param;
    // The point must already lie on the surface, within the tolerance; a point further away is
    // refused and not projected. The test also yields the parameters that the evaluation below
    // needs.
    if (!FindFace(entity, path, face) || !face.getSurface()->isOn(point, param, kOnSurface))
        return false;
    OdGeVector3dArray derivatives;
    OdGeVector3d normal;
    closest = face.getSurface()->evalPoint(param, 2, derivatives, normal);
    // Guards the read of index 2 below. By now `closest` has been written, but neither direction
    // has.
    if (derivatives.size() <= kByV)
        return false;

    // Two reversals cancel out. A face along its surface with type 25 is upright (true != false);
    // with type 26 it is not (true != true); a face against its surface with type 26 is upright
    // again (false != true).
    const bool isUpright =
        face.getOrientToSurface() != (static_cast<int>(face.getSurfaceType()) > kLastUprightSurfaceType);
    firstDirection = derivatives[isUpright ? kByU : kByV].normal();
    secondDirection = derivatives[isUpright ? kByV : kByU].normal();
    return true;
}

// Walks all edges of the solid and keeps those that border the face, so an edge listed twice in
// `border` still appears once in the result. True means only that there was a solid; `edges` may
// be empty.
bool CWzGeomUtilsImpl::GetEdgesFromFace(OdDb3dSolidPtr solid, const OdDbFullSubentPath& path,
                                        OdDbFullSubentPathArray& edges) const
{
    edges.clear();
    if (!solid)
        return false;
    OdBrBrep brep;
    solid->brep(brep);
    OdBrFace face;
    WzFaces::getBrFace(brep, {OdDb::kFaceSubentType, path.subentId().index()}, face);
    const std::vector<OdBrEdge> border = EdgesOf(face);

    // An edge is identified by its place in the traversal, counted from 1: if the first and third
    // edges border the face, the paths get the indices 1 and 3. The index must therefore advance
    // for edges that are not kept as well.
    OdGsMarker index = 1;
    for (OdBrBrepEdgeTraverser all(brep); !all.done(); all.next(), ++index)
        if (std::ranges::any_of(border, [edge = all.getEdge()](const OdBrEdge& own) { return own.isEqualTo(&edge); }))
            edges.emplace_back(solid->objectId(), OdDb::kEdgeSubentType, index);
    return true;
}

bool CWzGeomUtilsImpl::shootRayAgainstObject(OdDbEntityPtr entity, double radius, const OdGePoint3d& origin,
                                             const OdGeVector3d& direction, Subentities& faces,
                                             OdGePoint3d& hitPoint) const
{
    // The ray is only ever moved back. A negative step count becomes 0, which leaves the start at
    // `origin`.
    const OdGePoint3d base = origin - direction * std::max(StepsBack(ExtentsOf({entity}), origin, direction), 0.0);
    OdGeDoubleArray parameters;
    if (!shootRayAgainstObject(entity, radius, base, direction, faces, parameters))
        return false;
    // The parameter counts from `base`, not from `origin`. With the origin at x = 0, a unit
    // direction along x and 600 steps back, a parameter of 603 gives x = -600 + 603 = 3.
    hitPoint = base + direction * parameters.first();
    return true;
}

bool CWzGeomUtilsImpl::shootRayAgainstObject(OdDbEntityPtr entity, double radius, const OdGePoint3d& origin,
                                             const OdGeVector3d& direction, Subentities& faces,
                                             OdGeDoubleArray& parameters) const
{
    parameters.clear();
    const OdModelerGeometry* body = wzGetModelerGeometry(entity);
    // Success needs at least one parameter, which lets the overload above read `first()`
    // unchecked.
    return body && body->rayTest(origin, direction, radius, faces, parameters) == eOk && !parameters.isEmpty();
}

bool CWzGeomUtilsImpl::shootRayAgainstArrayObjects(Entities entities, double radius, const OdGePoint3d& origin,
                                                   const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                                   OdGePoint3d& hitPoint) const
{
    // Unlike the single-object overload, this keeps the sign. The loop tries both ends, so one of
    // the two starts lies behind the origin whether the step count is positive or negative.
    const OdGeVector3d shift = direction * StepsBack(ExtentsOf(entities), origin, direction);
    for (const OdGePoint3d& base : {origin - shift, origin + shift})
        if (OdGeDoubleArray parameters;
            shootRayAgainstArrayObjects(entities, radius, base, direction, hitIndex, faces, parameters))
        {
            hitPoint = base + direction * parameters.first();
            return true;
        }
    return false;
}

bool CWzGeomUtilsImpl::shootRayAgainstArrayObjects(Entities entities, double radius, const OdGePoint3d& origin,
                                                   const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                                   OdGeDoubleArray& parameters) const
{
    // A single entity is tested through its own body, which reports no index; 0 or -1 is filled in
    // below. An empty list takes the other branch and fails there.
    if (entities.size() != 1)
        return shootRayAgainstEntities(std::move(entities), radius, origin, direction, hitIndex, faces, parameters);
    faces.clear();
    const bool isHit = shootRayAgainstObject(entities.front(), radius, origin, direction, faces, parameters);
    hitIndex = isHit ? 0 : kNoHit;
    return isHit;
}

bool CWzGeomUtilsImpl::shootRayAgainstSolids(std::vector<OdDb3dSolidPtr> solids, double radius,
                                             const OdGePoint3d& origin, const OdGeVector3d& direction, int& hitIndex,
                                             Subentities& faces, OdGeDoubleArray& parameters) const
{
    // The conversion keeps the order, so `hitIndex` is also a position in `solids`.
    return shootRayAgainstEntities({solids.begin(), solids.end()}, radius, origin, direction, hitIndex, faces,
                                   parameters);
}

bool CWzGeomUtilsImpl::shootRayAgainstEntities(Entities entities, double radius, const OdGePoint3d& origin,
                                               const OdGeVector3d& direction, int& hitIndex, Subentities& faces,
                                               OdGeDoubleArray& parameters) const
{
    // The outputs are reset first, so that every failure leaves them empty or at -1, unless the
    // ray test itself has written to them.
    faces.clear();
    parameters.clear();
    hitIndex = kNoHit;
    // Raw pointers are enough here, because `entities` was passed by value and holds its smart
    // pointers until the return. There is one entry per entity, null ones included, which keeps
    // the reported indices in step with the caller's list.
    std::vector<const OdModelerGeometry*> bodies;
    for (const OdDbEntityPtr& entity : entities)
        bodies.push_back(wzGetModelerGeometry(entity));

    std::vector<int> indices;
    if (bodies.empty() || !bodies.front() ||
        OdModelerGeometry::rayTest(origin, direction, radius, bodies, faces, indices, parameters) != eOk ||
        indices.empty())
        return false;
    hitIndex = indices.front();
    return true;
}
