// How each kind of primitive reaches the contour test.

#include "selection/WzSelectionSetImplContext.h"

#include "common/WzIndexedPrimitiveIterator.h"
#include "groupedgeometry/WzSubGsData.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzGeomUtils.h"
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"
#include "sdk/gi/OdGiRasterImage.h"
#include "sdk/gi/conveyor/OdGiClipRegion.h"

#include <QScopedValueRollback>

#include <array>

namespace
{
constexpr int kTriangleCorners = 3;
/// The index that marks what was removed from a chunk.
constexpr std::uint32_t kRemovedIndex = 0;
/// In perspective, what lies nearer to the eye than this share of the focal length is projected from there.
constexpr double kNearestShare = 1e-3;

// Five points, the last repeating the first, so that the outline closes even when it is drawn as a
// polyline.
OdGePoint3dArray Frame(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
    return {origin, origin + u, origin + u + v, origin + v, origin};
}
} // namespace

OdGePoint2d CWzSelectionSetImplContext::ToViewPlane(const OdGePoint3d& eyePoint) const
{
    if (m_focalLength == 0.0)
        return {eyePoint.x, eyePoint.y};
    // With a focal length of 100, a point at z 50 is halfway to the eye and is scaled by 2. At z
    // 100 the divisor would be zero, and beyond it negative, which would mirror the point; the
    // lower limit holds the scale at 1000 instead.
    const double scale = 1.0 / std::max(1.0 - eyePoint.z / m_focalLength, kNearestShare);
    return {eyePoint.x * scale, eyePoint.y * scale};
}

bool CWzSelectionSetImplContext::IsIgnored() const
{
    // Geometry flagged for nested selection only is passed over in an ordinary one, so it cannot
    // make its entity a hit.
    const OdGiSubEntityTraitsData& traits = GetWzGsTraitsCalculator().GetEntityTraitsData();
    return GetViewDrawInfo()->IsDrawSkipped() ||
           (!m_isNested && traits.selectionGeom() &&
            (traits.selectionFlags() & OdGiSubEntityTraits::kNestedSelectionOnly));
}

bool CWzSelectionSetImplContext::BeginCurve(OdGsMarker marker)
{
    // Nothing more is drawn of an entity whose outcome is settled. The marker has to be set before
    // the curve is drawn, because Mark reads it from the traits when a hit arrives.
    if (IsIgnored() || CheckSelectionBreakCriteria())
        return false;
    GetWzGsTraitsCalculator().SA_setGsMarker(marker);
    return true;
}

void CWzSelectionSetImplContext::DrawPolyline(int count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                              const OdGeExtents3d* extents, OdGsMarker marker)
{
    // Without extents there is nothing to rule the polyline out early, so it is drawn.
    if ((!extents || CheckExtents(*extents, false)) && !IsIgnored())
        CWzGsMetafileContext::DrawPolyline(count, points, normal, extents, marker);
}

void CWzSelectionSetImplContext::DrawBox(const OdGeExtents3d& box, std::uint32_t, bool)
{
    const OdGePoint3d& min = box.minPoint();
    const OdGePoint3d& max = box.maxPoint();
    // The corners at the smaller x take the smaller z and those at the larger x the larger, which
    // keeps the outline in one plane. A box from (0,0,0) to (4,2,3) gives (0,0,0), (4,0,3),
    // (4,2,3), (0,2,0) and the start again.
    const std::array outline{min, OdGePoint3d(max.x, min.y, max.z), max, OdGePoint3d(min.x, max.y, min.z), min};
    DrawPolyline(int(outline.size()), outline.data(), nullptr, &box, 0);
}

void CWzSelectionSetImplContext::DrawCircle(const OdGePoint3d& first, const OdGePoint3d& second,
                                            const OdGePoint3d& third, OdGsMarker marker)
{
    if (BeginCurve(marker))
        CWzGsMetafileContext::DrawCircle(first, second, third, marker);
}

void CWzSelectionSetImplContext::DrawCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                            OdGsMarker marker)
{
    if (BeginCurve(marker))
        CWzGsMetafileContext::DrawCircle(center, radius, normal, marker);
}

void CWzSelectionSetImplContext::DrawCircularArc(const OdGePoint3d& start, const OdGePoint3d& point,
                                                 const OdGePoint3d& end, OdGiArcType type, OdGsMarker marker)
{
    if (BeginCurve(marker))
        CWzGsMetafileContext::DrawCircularArc(start, point, end, type, marker);
}

void CWzSelectionSetImplContext::DrawCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                                 const OdGeVector3d& startVector, double sweep, OdGiArcType type,
                                                 OdGsMarker marker)
{
    if (BeginCurve(marker))
        CWzGsMetafileContext::DrawCircularArc(center, radius, normal, startVector, sweep, type, marker);
}

void CWzSelectionSetImplContext::DrawEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                                              OdGsMarker marker)
{
    if (BeginCurve(marker))
        CWzGsMetafileContext::DrawEllipArc(arc, endPoints, type, marker);
}

void CWzSelectionSetImplContext::DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                 const OdGeVector3d& v, const OdGiSelfGdiDrawable*, bool, bool)
{
    if (!GetViewDrawInfo()->GetWzDatabase()->GetOptions().oleFramesSelectable)
        return;
    // An ordinary selection takes the frame as a filled area, so a pick in its middle counts; a
    // nested one has to meet the edge. The old value comes back when the function returns.
    const QScopedValueRollback filled(m_filledArea, !m_isNested);
    const OdGePoint3dArray frame = Frame(origin, u, v);
    DrawPolygon(int(frame.size()), frame.data(), nullptr);
}

/// Otherwise a picture is picked by its frame alone.
bool CWzSelectionSetImplContext::AreImagesFilled() const
{
    // There is no active record while an entity is vectorised, and then m_isProduct alone decides.
    // Otherwise the top-level entity, first in the path, is looked up to see whether it is an
    // underlay.
    const CWzSubGsData* record = GetActiveSubGsData();
    return m_isProduct || (record && OdDbUnderlayReference::cast(record->GetPath().GetFirst().openObject()));
}

void CWzSelectionSetImplContext::DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                           const OdGiRasterImage* image, const OdGePoint2d* boundary,
                                           std::uint32_t boundaryCount, bool, double, double, double,
                                           const OdGePoint2dArray* extraPoints)
{
    if (!image)
        return;
    const double width = image->pixelWidth();
    const double height = image->pixelHeight();
    // The vectors u and v span one pixel here, so they are scaled by the pixel size: 200 pixels
    // with a u of length 0.5 make a frame 100 long. The boundary is used only when it has points
    // and no extra points are given; otherwise the full frame stands for the image.
    const OdGePoint3dArray outline =
        boundary && boundaryCount > 0 && !extraPoints
            ? CWzGeomUtils::GetImageBoundary(CWzGeomUtils::GetPixelToModelTransform(origin, u, v, height), boundary,
                                             boundaryCount)
            : Frame(origin, u * width, v * height);

    // Set before drawing, because polylineOut reads the flag when the outline comes back to it.
    const QScopedValueRollback filled(m_filledArea, AreImagesFilled());
    if (m_filledArea)
        DrawPolygon(int(outline.size()), outline.data(), nullptr);
    else
        DrawPolyline(int(outline.size()), outline.data(), nullptr, nullptr, kNoMarker);
}

void CWzSelectionSetImplContext::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                 const OdGeVector3d& v, const OdGiRasterImage* image,
                                                 const OdGePoint2d* boundary, OdUInt32 boundaryCount, bool transparency,
                                                 double brightness, double contrast, double fade)
{
    // Set here as well, since an image can arrive from the conveyor without passing through
    // DrawImage.
    const QScopedValueRollback filled(m_filledArea, AreImagesFilled());
    CWzGsMetafileContext::rasterImageProc(origin, u, v, image, boundary, boundaryCount, transparency, brightness,
                                          contrast, fade);
}

void CWzSelectionSetImplContext::DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d*,
                                                      CWzModifierTransformations*)
{
    // A triangle is part of a surface, so a contour lying wholly within it has to count as a hit,
    // not just one that meets an edge.
    const QScopedValueRollback filled(m_filledArea, true);
    TestIndexed(data);
}

void CWzSelectionSetImplContext::DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d*,
                                                  CWzModifierTransformations*)
{
    // The fill flag is left as it stands, so lines are normally tested as segments and can be cut
    // to the reach.
    TestIndexed(data);
}

void CWzSelectionSetImplContext::DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d*,
                                                    CWzModifierTransformations*)
{
    TestIndexed(data);
}

void CWzSelectionSetImplContext::TestIndexed(const CWzIndexedVertexData& data)
{
    if (IsIgnored())
        return;
    SaveVisiblePoint();
    // The matrix, the clip state and the reach are fetched once, as they hold for all primitives
    // of the chunk.
    const OdGeMatrix3d& toEye = GetWzGsMatrixCalculator().GetModelToEyeMatrix();
    const bool isClipped = GetWzGsMatrixCalculator().IsODAClipped();
    const OdGeExtents2d reach = ReachArea();

    // Both conditions are asked again for every primitive, so a large mesh stops at the first one
    // that settles the entity, or soon after an abort.
    for (CWzIndexedPrimitiveIterator primitive(data);
         !primitive.IsDone() && !CheckSelectionBreakCriteria() && !CheckRegenAbort(); ++primitive)
    {
        const int corners = primitive.GetVertexCount();
        const std::span indices(primitive.GetPosition(), corners);
        // One removed index drops the whole primitive: a triangle with indices 5, 0, 7 is not
        // tested at all.
        if (std::ranges::find(indices, kRemovedIndex) != indices.end())
            continue;
        // Markers serve nested selection only. A primitive with marker 0 leaves the marker set
        // before it in force.
        if (m_isNested && primitive.GetMarker() != 0)
            GetWzGsTraitsCalculator().SA_setGsMarker(primitive.GetMarker());

        // A triangle is closed, and a point is a segment without length.
        const int count = corners == kTriangleCorners ? kTriangleCorners + 1 : 2;
        // The index wraps around: a triangle asked for four points gives corners 0, 1, 2, 0, and a
        // point asked for two gives the same vertex twice.
        const auto vertexAt = [&](int i) -> const OdGePoint3d& { return data.vertices[indices[i % corners]]; };
        if (isClipped)
        {
            // The conveyor cuts off what a block's clip hides.
            const std::array points{vertexAt(0), vertexAt(1), vertexAt(2)};
            if (corners == kTriangleCorners)
                DrawPolygon(corners, points.data(), nullptr);
            else
                DrawPolyline(corners, points.data(), nullptr, nullptr, kNoMarker);
            continue;
        }

        // Lines and points go through TestSegment, which can cut them to the reach. A triangle
        // must stay whole, as its closed outline is what makes it an area.
        if (corners != kTriangleCorners && !m_filledArea)
        {
            TestSegment(toEye * vertexAt(0), toEye * vertexAt(1), reach);
            continue;
        }
        std::array<OdGePoint2d, kTriangleCorners + 1> outline;
        for (int i = 0; i < count; ++i)
            outline[i] = ToViewPlane(toEye * vertexAt(i));
        Mark(m_contour.TestPolyline(std::span(outline).first(count), m_filledArea));
    }
}

/// The contour measures along the whole segment, and would lose the near part of a far one to rounding: such a
/// segment is cut to the reach first, from its nearer end.
void CWzSelectionSetImplContext::TestSegment(OdGePoint3d start, OdGePoint3d end, const OdGeExtents2d& reach)
{
    // The reach is compared with eye coordinates, before any perspective scaling. Invalid extents
    // mean that there is no limit, and the segment is then tested as it is.
    const bool reachesFar =
        reach.isValidExtents() && !(reach.contains(start.convert2d()) && reach.contains(end.convert2d()));
    // Marked before the cut, which would hide that the segment goes on. With a reach of 0 to 100
    // in both directions, a line from (50,50) to (100000,50) counts as outside and is then tested
    // only as far as (100,50). A window thereby rejects it, while a crossing can still find the
    // near part.
    if (reachesFar)
        Mark({.inside = false, .outside = true});
    // The clip shortens the local copies of the ends. When it fails, nothing of the segment lies
    // within the reach, and the outside mark is all there is to record.
    if (reachesFar && !odgiClipSegment(start, end, reach))
        return;
    const OdGePoint2d ends[] = {ToViewPlane(start), ToViewPlane(end)};
    Mark(m_contour.TestPolyline(ends, false));
}

void CWzSelectionSetImplContext::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    if (CheckSelectionBreakCriteria() || CheckRegenAbort() || !GetWzGsTraitsCalculator().IsVisible())
        return;
    SaveVisiblePoint();
    // A negative count becomes an empty line instead of a huge unsigned length.
    const std::span line(points, std::size_t(std::max(count, 0)));
    const OdGeExtents2d reach = ReachArea();
    const auto isBeyondReach = [&](const OdGePoint3d& point) { return !reach.contains(point.convert2d()); };
    // A filled outline is never split, because separate segments would no longer enclose an area.
    // A single point has no segment to cut and goes on to the plain test.
    if (!m_filledArea && line.size() > 1 && reach.isValidExtents() && std::ranges::any_of(line, isBeyondReach))
    {
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            TestSegment(line[i], line[i + 1], reach);
        return;
    }
    // The buffer is cleared but keeps its capacity, so that repeated calls need no new memory once
    // it has grown.
    m_projected.clear();
    for (const OdGePoint3d& point : line)
        m_projected.push_back(ToViewPlane(point));
    Mark(m_contour.TestPolyline(m_projected, m_filledArea));
}

void CWzSelectionSetImplContext::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    const QScopedValueRollback filled(m_filledArea, true);
    // The indices refer to the conveyor's current vertex list. The first corner is repeated
    // because polylineOut tests the points as given and does not close them.
    const auto corner = [&](int i) { return vertexDataList()[vertexIndices[i]]; };
    const std::array outline{corner(0), corner(1), corner(2), corner(0)};
    polylineOut(OdInt32(outline.size()), outline.data());
}

void CWzSelectionSetImplContext::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // An xline runs on past both of its points, whereas the ray below starts at its base and runs
    // on past the second only.
    TestInfiniteLine(first, second, false);
}

void CWzSelectionSetImplContext::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    TestInfiniteLine(base, through, true);
}

void CWzSelectionSetImplContext::TestInfiniteLine(const OdGePoint3d& first, const OdGePoint3d& second, bool isRay)
{
    if (CheckSelectionBreakCriteria() || !GetWzGsTraitsCalculator().IsVisible())
        return;
    SaveVisiblePoint();
    // Only the two defining points are projected, and the contour is told how the line extends.
    // With no far end point there is nothing to cut to the reach first.
    Mark(m_contour.TestInfiniteLine(ToViewPlane(first), ToViewPlane(second), isRay));
}
