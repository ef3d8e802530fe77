/*
 * Finds the faces or edges of an entity at a pick point by drawing it into a context that tests
 * primitives instead of painting them. Pick runs the pass; during it triangleOut or polylineOut
 * compares geometry with the pick point in eye space, and AddHit files the current marker under
 * its depth. Pick then turns the hits into a list without repeats.
 */
#include "entry/WzSubentityPickContexts.h"

#include "kernel/WzSettings.h"
#include "kernel/WzView.h"
#include "sdk/ge/OdGePlane.h"

#include <QScopeGuard>

namespace
{
OdGePoint2dArray SquareAround(const OdGePoint3d& center, double radius)
{
    // Center (10, 5) with radius 2 gives (8, 3), (8, 7), (12, 7), (12, 3).
    return {{center.x - radius, center.y - radius},
            {center.x - radius, center.y + radius},
            {center.x + radius, center.y + radius},
            {center.x + radius, center.y - radius}};
}
} // namespace

double wzGetPickRadius(const CWzView* view)
{
    // A vector ignores the matrix's translation, which leaves the scale: at 10 pixels per eye
    // unit, a pick box of 5 gives 0.5.
    return (view->getEyeToScreenMatrix().inverse() * OdGeVector3d(WzSettings().pickBox, 0, 0)).length();
}

void wzMakePickSquare(OdGePoint3dArray& corners, const OdGePoint3d& point, double radius, const CWzView* view)
{
    // The corners keep this point's eye z, so the square lies at the point's own depth.
    const OdGePoint3d center = view->getWorldToEyeTransform() * point;
    corners.clear();
    for (const OdGePoint2d& corner : SquareAround(center, radius))
        corners.push_back(view->getEyeToWorldTransform() * OdGePoint3d(corner, center.z));
}

OdGsMarkerArray CWzGsMetafileContextWithGsMarker::Pick(const CWzViewDrawInfo& info, const OdGiDrawable* drawable)
{
    try
    {
        BeginUpdate(info);
        // Set up after BeginUpdate has returned, so EndUpdate also runs when drawing throws, but
        // not when BeginUpdate does.
        const auto pass = qScopeGuard([this] { EndUpdate(); });
        DrawObject(drawable);
    }
    catch (const OdError&)
    {
    }

    // Hits run from the greatest eye z down: (5, A), (3, B), (2, A) give A, B.
    OdGsMarkerArray markers;
    for (const auto& [depth, marker] : m_hits)
        if (!markers.contains(marker))
            markers.append(marker);
    return markers;
}

void CWzFaceByPointContext::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    if (GetCurrentMarker() <= 0)
        return;
    const OdGePoint3d* vertices = vertexDataList();
    const std::array corners{vertices[vertexIndices[0]], vertices[vertexIndices[1]], vertices[vertexIndices[2]]};
    const OdGePoint3d pick = GetPickPointInEye();
    if (!FacetModeler::Contour2D({corners[0].convert2d(), corners[1].convert2d(), corners[2].convert2d()})
             .contains(pick.convert2d()))
        return;

    // The contour test ignores z, so the depth is taken where the line of sight meets the
    // triangle's plane. Without a plane or an intersection there is no hit.
    OdGePlane plane;
    OdGePoint3d hit;
    if (geCalculatePlane(corners.data(), corners.size(), plane) == eOk &&
        plane.intersectWith(OdGeLine3d(pick, OdGeVector3d::kZAxis), hit))
        AddHit(hit.z);
}

void CWzEdgesByFaceContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    CWzGsMetafileContext::BeginUpdate(info);
    m_pickSquare.emplace_back(SquareAround(GetPickPointInEye(), wzGetPickRadius(info.GetWzView())));
}

void CWzEdgesByFaceContext::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    if (!m_edgeMarkers.contains(GetCurrentMarker()))
        return;
    // The first segment hit ends the search, so its depth stands for the whole polyline.
    for (OdInt32 index = 1; index < count; ++index)
        if (TestSegment(points[index - 1], points[index]))
            return;
}

bool CWzEdgesByFaceContext::TestSegment(const OdGePoint3d& start, const OdGePoint3d& end)
{
    FacetModeler::Contour2D segment;
    segment.appendVertex(start.convert2d());
    segment.appendVertex(end.convert2d());
    // A segment wholly inside the square does not cross its outline, hence the test of both ends.
    const bool isHit = !m_pickSquare.front().intersect(segment).isEmpty() ||
                       (m_pickSquare.contains(start.convert2d()) && m_pickSquare.contains(end.convert2d()));
    // Ends at z 2 and 6 file depth 4, wherever along the segment the cursor is.
    if (isHit)
        AddHit((start.z + end.z) / 2);
    return isHit;
}
