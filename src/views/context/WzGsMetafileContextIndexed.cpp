// The base drawing of cached vertex data: one primitive and one instance at a time, through the plain operations.

#include "views/context/WzGsMetafileContext.h"

#include "groupedgeometry/WzGsGroupedData.h"
#include "groupedgeometry/WzModifierScopes.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "sdk/db/OdCmColor.h"
#include "sdk/gi/OdGiShellData.h"

#include <QVarLengthArray>

#include <array>
#include <optional>
#include <span>

namespace
{
/// A pen this wide shows a segment however short it is.
constexpr int kThickPenWidth = 2;
/// A shorter segment, in pixels, has no room for dashes.
constexpr double kShortestDashedSegment = 10.0;

/// Index 0 marks what was removed from a chunk.
bool NamesVertex(const CWzIndexedVertexData& data, std::uint32_t index)
{
    return index != 0 && index != data.restartIndex;
}

void TakeDrawOrder(CWzGsMetafileContext& context, const CWzIndexedVertexData& data, std::uint32_t vertex)
{
    if (data.orderValues)
        context.SetCurrentDrawOrder(data.orderValues[vertex]);
}

/// Under a marker filter, all corners must carry the same listed marker.
bool IsMarkedForDrawing(const CWzGsMetafileContext& context, const CWzIndexedVertexData& data, std::size_t position,
                        std::size_t corners)
{
    if (!data.markers || context.GetHighlightedMarkers().empty())
        return true;
    const std::span markers(data.markers + position, corners);
    return context.PassesMarkerFilter(markers[0]) &&
           std::ranges::all_of(markers, [&](OdGsMarker marker) { return marker == markers[0]; });
}

/// Hands the indices of each live primitive of kCorners vertices to draw, until that answers false.
template <std::size_t kCorners>
void ForEachPrimitive(const CWzGsMetafileContext& context, const CWzIndexedVertexData& data, auto draw)
{
    const bool isStrip = data.primitiveKind == kWzLineStrip || data.primitiveKind == kWzTriangleStrip;
    for (std::size_t position = 0; position + kCorners <= data.indexCount;)
    {
        const std::uint32_t* corners = data.indices + position;
        const bool live =
            std::all_of(corners, corners + kCorners, [&](std::uint32_t index) { return NamesVertex(data, index); });
        if (live && IsMarkedForDrawing(context, data, position, kCorners) && !draw(corners))
            return;
        position += isStrip || corners[0] == data.restartIndex ? 1 : kCorners;
    }
}

/// Calls draw once in the state of each instance that needs more than a point or a box; once, without modifiers.
void ForEachInstance(CWzGsMetafileContext& context, const OdGeExtents3d* extents,
                     const CWzModifierTransformations* modifiers, auto draw)
{
    const CWzDrawOrderStateSaver drawOrder(&context);
    if (!modifiers)
    {
        if (!context.CheckSmallObjects(extents, nullptr))
            draw();
        return;
    }

    const CWzModifierTransformScope transforms(context.GetWzGsMatrixCalculator(), modifiers);
    for (std::size_t i = 0; i < modifiers->GetCount(); ++i)
    {
        const CWzGsNodeModifier* instance = modifiers->GetModifier(i);
        if (!instance)
            continue;
        const CWzModifierInstanceScope scope(&context, *modifiers, i);
        const OdGeMatrix3d toOutput = modifiers->GetInstanceTransform(*instance);
        if (!context.CheckSmallObjects(extents, &toOutput))
            draw();
    }
}

/// Cuts a segment that reaches far beyond the view, and its box with it; false when nothing of it is left.
bool CutToReach(const CWzGsMetafileContext& context, OdGePoint3d (&points)[2], OdGeExtents3d& box)
{
    if (!context.ClipToReach(points[0], points[1], false))
        return false;
    box.comparingSet(points[0], points[1]);
    return true;
}

/// Segments that follow on from one another, end to start at the same draw order, drawn as one polyline: a pattern
/// such as the dashes of a highlight then runs on along a curve that the cache holds as many short segments, instead
/// of starting afresh on each. A run that grows too long for its buffer is drawn and goes on from its last point.
class SegmentRun
{
public:
    /// A run shorter than the point length is drawn as a point.
    SegmentRun(CWzGsMetafileContext& context, double pointLength) : m_context(context), m_pointLength(pointLength) {}

    /// The order is that of the segment's first vertex, when the data has orders.
    void Add(const OdGePoint3d (&ends)[2], const OdGeExtents3d& box, std::optional<float> order)
    {
        if (m_points.isEmpty() || m_points.back() != ends[0] || order != m_order)
        {
            Draw();
            Start(ends[0], order);
        }
        else if (m_points.size() == kLongestRun)
        {
            const OdGePoint3d last = m_points.back();
            Draw();
            Start(last, order);
        }
        m_points.append(ends[1]);
        m_box.addExt(box);
        m_length += ends[0].distanceTo(ends[1]);
    }

    void Draw()
    {
        if (m_points.isEmpty())
            return;
        if (m_order)
            m_context.SetCurrentDrawOrder(*m_order);
        if (m_length < m_pointLength)
            m_context.DrawPoint(m_points.front(), m_context.GetWzGsTraitsCalculator().GetEffectiveColor(), false);
        else
            m_context.DrawPolyline(int(m_points.size()), m_points.data(), nullptr, &m_box,
                                   CWzGsMetafileContext::kNoMarker);
        m_points.clear();
    }

private:
    static constexpr qsizetype kLongestRun = 256;

    void Start(const OdGePoint3d& point, std::optional<float> order)
    {
        m_points.append(point);
        m_box = OdGeExtents3d(point, point);
        m_length = 0.0;
        m_order = order;
    }

    CWzGsMetafileContext& m_context;
    const double m_pointLength;
    QVarLengthArray<OdGePoint3d, kLongestRun> m_points;
    OdGeExtents3d m_box;
    double m_length = 0.0;
    std::optional<float> m_order;
};

void DrawSegments(CWzGsMetafileContext& context, const CWzIndexedVertexData& data, const OdGeExtents3d* extents)
{
    CWzGsTraitsCalculator& traits = context.GetWzGsTraitsCalculator();
    const double pixel = context.GetScreenPixelSize();
    const bool allVisible = extents && context.IsWhollyInActiveArea(*extents);
    bool dashed = !traits.IsEffectiveLinetypeContinuous();
    const double pointLength = traits.GetEffectivePenWidth() < kThickPenWidth ? pixel : 0.0;
    SegmentRun run(context, pointLength);

    ForEachPrimitive<2>(context, data, [&](const std::uint32_t* ends) {
        OdGePoint3d points[] = {data.vertices[ends[0]], data.vertices[ends[1]]};
        OdGeExtents3d box;
        box.comparingSet(points[0], points[1]);
        if (!allVisible && !(context.CheckExtents(box, false) && CutToReach(context, points, box)))
            return true;

        const double length = points[0].distanceTo(points[1]);
        if (length >= pointLength && length < kShortestDashedSegment * pixel && std::exchange(dashed, false))
        {
            run.Draw();
            traits.SA_setLineType(nullptr);
        }
        run.Add(points, box, data.orderValues ? std::optional(data.orderValues[ends[0]]) : std::nullopt);
        return !context.CheckRegenAbort();
    });
    run.Draw();
}

/// A cached face as a shell of one triangle, whose edges are those of the triangulation and so not drawn; the entity's
/// own edges are cached as lines. In hidden-line mode the face hides what lies behind it, as the faces of its entity do
/// when they are vectorised.
void DrawTriangleShell(CWzGsMetafileContext& context, const std::array<OdGePoint3d, 3>& points,
                       const OdGiVertexData& vertexData)
{
    static constexpr OdInt32 kFaceList[] = {3, 0, 1, 2};
    static constexpr OdUInt8 kNoEdges[] = {kOdGiInvisible, kOdGiInvisible, kOdGiInvisible};
    OdGiEdgeData edges;
    edges.setVisibility(kNoEdges);
    const bool hasVertexData = vertexData.normals() || vertexData.trueColors();
    context.DrawShell(std::int32_t(points.size()), points.data(), std::int32_t(std::size(kFaceList)), kFaceList, &edges,
                      nullptr, hasVertexData ? &vertexData : nullptr);
}

/// A colour word of the cache (red in the low byte) as the colour of a shell's vertex.
OdCmEntityColor ToVertexColor(std::uint32_t word)
{
    constexpr std::uint32_t kChannel = 0xFF;
    constexpr int kGreenShift = 8;
    constexpr int kBlueShift = 16;
    return OdCmEntityColor(std::uint8_t(word & kChannel), std::uint8_t(word >> kGreenShift & kChannel),
                           std::uint8_t(word >> kBlueShift & kChannel));
}

void DrawTriangle(CWzGsMetafileContext& context, const CWzIndexedVertexData& data, const std::uint32_t* corners)
{
    std::array<OdGePoint3d, 3> points;
    std::array<OdGeVector3d, 3> normals;
    std::array<OdCmEntityColor, 3> colors;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        points[i] = data.vertices[corners[i]];
        if (data.normals)
        {
            const CWzVector3d& normal = data.normals[data.singleNormal ? 0 : corners[i]];
            normals[i].set(normal.x, normal.y, normal.z);
        }
        if (data.colors)
            colors[i] = ToVertexColor(data.colors[corners[i]]);
    }
    TakeDrawOrder(context, data, corners[0]);
    if (!context.CheckTriangle(points.data()))
        return;
    const OdGeVector3d* givenNormals = data.normals ? normals.data() : nullptr;
    // A polygon has one colour; a gradient or a face of coloured corners needs the corners' own.
    if (context.GetViewDrawInfo()->GetRenderMode() == OdGsView::kHiddenLine || data.colors)
    {
        OdGiVertexData vertexData;
        vertexData.setNormals(givenNormals);
        vertexData.setTrueColors(data.colors ? colors.data() : nullptr);
        DrawTriangleShell(context, points, vertexData);
    }
    else
        context.DrawPolygon(int(points.size()), points.data(), givenNormals);
}
} // namespace

void CWzGsMetafileContext::DrawGroupedData(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                                           const OdGeExtents3d* extents, CWzModifierTransformations* modifiers)
{
    CWzIndexedVertexData vertexData;
    data.GetVertexData(vertexData, range, useDrawList);
    switch (data.GetPrimitiveKind())
    {
    case kWzPoints:
        return DrawMultiplePoints(std::move(vertexData), extents, modifiers);
    case kWzTriangles:
    case kWzTriangleStrip:
        return DrawTrianglesIndexed(std::move(vertexData), extents, modifiers);
    default:
        return DrawLinesIndexed(std::move(vertexData), extents, modifiers);
    }
}

void CWzGsMetafileContext::DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                            CWzModifierTransformations* modifiers)
{
    if (IsDrawSkipped())
        return;
    const CWzIncrementalTimerHelper timer(L"CWzGsMetafileContext::DrawLineStripeIndexed");
    ForEachInstance(*this, extents, modifiers, [&] { DrawSegments(*this, data, extents); });
}

void CWzGsMetafileContext::DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                              CWzModifierTransformations* modifiers)
{
    if (IsDrawSkipped())
        return;
    const CWzIncrementalTimerHelper timer(L"CWzGsMetafileContext::DrawMultiplePoints");
    const std::uint32_t color = m_traits.GetEffectiveColor();
    ForEachInstance(*this, extents, modifiers, [&] {
        ForEachPrimitive<1>(*this, data, [&](const std::uint32_t* vertex) {
            TakeDrawOrder(*this, data, *vertex);
            DrawPoint(data.vertices[*vertex], color, false);
            return true;
        });
    });
}

void CWzGsMetafileContext::DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d*,
                                                CWzModifierTransformations* modifiers)
{
    // In hidden-line mode only the conveyor that removes hidden lines knows a face that hides from a filled area.
    if (IsDrawSkipped() ||
        (GetViewDrawInfo()->GetRenderMode() == OdGsView::kHiddenLine && !m_gate.GetHLRemover()->enabled()))
        return;
    const CWzIncrementalTimerHelper timer(L"CWzGsMetafileContext::DrawTriangleStripeIndexed");
    // Without extents no instance is reduced to a point or a box.
    ForEachInstance(*this, nullptr, modifiers, [&] {
        ForEachPrimitive<3>(*this, data, [&](const std::uint32_t* corners) {
            DrawTriangle(*this, data, corners);
            return true;
        });
    });
}
