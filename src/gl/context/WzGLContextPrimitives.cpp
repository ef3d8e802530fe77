// Polylines, polygons, points, boxes and frames, and the meshes and shells that come down the conveyor.

#include "common/WzFaceNormal.h"
#include "gl/context/WzGLAggregators.h"
#include "gl/context/WzGLContextScopes.h"
#include "kernel/WzColor.h"
#include "sdk/ge/OdGePlane.h"
#include "sdk/ge/OdGeTess.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVarLengthArray>

#include <numeric>

namespace
{
/// A polyline with fewer points is batched.
constexpr int kLongPolyline = 16;
/// A polyline comes without extents to judge by, so only its transform is, and more leniently.
constexpr double kLargestPolylineTranslation = 1e7;
/// In pixels. The blur makes a glow of it.
constexpr float kGlowingDotSize = 0.1f;
// Loops up to this size stay on the stack; longer ones make QVarLengthArray allocate.
constexpr int kUsualLoopSize = 32;

/// For each convex piece of a flat polygon a count and that many indices; empty when it cannot be split.
OdInt32Array ConvexPieces(std::span<const OdGePoint3d> points)
{
    OdInt32Array pieces;
    OdGePlane plane;
    // Points that span no plane cannot be flattened, and the empty result sends polygonOut to the
    // simplifier instead.
    if (geCalculatePlane(points.data(), points.size(), plane) != eOk)
        return pieces;

    // Only the coordinates are flattened, not the order, so the resulting indices also fit the
    // original points.
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
    std::vector<OdGePoint2d> flat;
    for (const OdGePoint3d& point : points)
        flat.push_back((toPlane * point).convert2d());
    // The decomposer takes loops in the format of a face list, the count first: four points give
    // {4, 0, 1, 2, 3}.
    OdInt32Array loop(points.size() + 1, OdInt32(points.size()));
    std::iota(loop.begin() + 1, loop.end(), 0);
    if (!AECGe::Triangulator::ConvexDecompose(flat, loop, pieces, false))
        pieces.clear();
    return pieces;
}
} // namespace

/// Binds the vertices of a mesh, a shell or a polygon, which its faces and edges then name by index.
class CWzGLContext::FaceArraysScope
{
public:
    FaceArraysScope(CWzGLContext& context, OdInt32 count, const OdGePoint3d* points, const OdGiVertexData* vertexData)
        : m_context(context)
    {
        context.CreateArrays(count, points, vertexData);
    }
    // Ends the draw order that CreateArrays began and unbinds the arrays. Scopes of this kind must
    // therefore follow one another rather than nest.
    ~FaceArraysScope() { m_context.DestroyArrays(); }
    Q_DISABLE_COPY_MOVE(FaceArraysScope)

private:
    CWzGLContext& m_context;
};

// True for a line that can be drawn directly: not highlighted, narrower than 2 pixels and without
// thickness, which would extrude it into a surface.
bool CWzGLContext::IsPlainLine() const
{
    const CWzGsTraitsCalculator& traits = GetWzGsTraitsCalculator();
    return !IsTrackHighlighted() && traits.GetEffectivePenWidth() < kWzWideLineWidth &&
           OdZero(traits.GetEffectiveThickness());
}

void CWzGLContext::DrawPolyline(int count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                const OdGeExtents3d* extents, OdGsMarker)
{
    if (count < 1 || !CanDrawVisibly())
        return;
    // What needs more than a thin strip goes through the base class, without the marker.
    if (!IsPlainLine() || IsNegativeHighlighted() || IsCutOnConveyor())
        return CWzGsMetafileContext::DrawPolyline(count, points, normal, extents, kNoMarker);

    // The choice of who applies the transform holds for this polyline only, and the rollback
    // restores it on return.
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    UpdateUseHardwareTransformations(extents, nullptr, false);
    SaveVisiblePoint();
    DrawPolylinePrivate(count, points, true);
}

// Draws a polyline in one of three ways: a short, thin, opaque one joins the line batch, a wide
// one is built as an area, and the others are drawn at once from a bound array. Pass false for
// applyModelTransform when the points are in output space already, or they would be transformed
// twice.
void CWzGLContext::DrawPolylinePrivate(int count, const OdGePoint3d* points, bool applyModelTransform,
                                       VertexPixels vertexPixels)
{
    const bool wide = IsEmphasized() || GetTraits().lineWidth >= kWzWideLineWidth;
    // A translucent line is drawn at once, since blending depends on the order.
    if (const std::uint32_t color = *m_api->GetCurrentColor();
        !wide && count < kLongPolyline && color == wzOpaque(color))
    {
        // PlaceForBatch changes the points in place, so it gets a copy. At most 15 points arrive
        // here, which the array holds without allocating.
        QVarLengthArray<OdGePoint3d, kLongPolyline> placed(points, points + count);
        PlaceForBatch(placed.data(), count, applyModelTransform ? &CurrentModelToOutput() : nullptr);
        m_aggregators->lines.AddPolyline({placed.data(), std::size_t(count)}, color);
        return;
    }

    const CWzGLLightingSuspender unlit(m_api.get());
    const CWzGLArraysScope arrays(*m_api);
    const QScopedValueRollback hardware(m_useHardwareTransformations);
    if (applyModelTransform)
    {
        // A wide line is built from its points on the CPU, so these must be in output space first.
        // A large translation would lose precision in GL's floats.
        if (wide || IsTranslationTooLarge(ModelMagnitudes(), kLargestPolylineTranslation))
            DisableHardwareTransformations();
        const CWzVector3d* noNormals = nullptr;
        ApplyModelToOutputTransform(points, count, noNormals, 0, nullptr, 0);
    }
    else
    {
        points = PrepareOutputPoints(points, count);
    }

    const float* noValues = nullptr;
    const CWzGLDrawOrderScope drawOrder(m_api.get(), OrdersVertices(), points, count, noValues);
    // The strip batch may take the line over; only if it declines is the line built here.
    if (wide && AddToStripBatch(count, points))
        return;
    if (wide)
        DrawPolylineLW(count, points, HasRoundEnds(std::uint32_t(count)));
    // A wide line is complete by now, unless negative highlighting still needs the plain strip for
    // its dashes. That case goes on to bind the points but skips the thin drawing.
    if (wide && !IsNegativeHighlighted())
        return;

    m_api->SetVertexArray(points, count);
    if (!wide)
    {
        // GL may leave out the last pixel of a line strip, so a point fills it in. In a closed
        // polyline the first segment covers that pixel already, and a second drawing would blend
        // twice.
        if (vertexPixels == VertexPixels::Every)
            DrawStrip(GL_POINTS, count, nullptr);
        else if (const std::uint32_t last = std::uint32_t(count - 1); count > 1 && points[0] != points[last])
            m_api->DrawArrays(GL_POINTS, 1, last);
        DrawStrip(GL_LINE_STRIP, count, nullptr);
    }
    DrawStripHighlight(count, nullptr);
}

/// Draws from the bound vertices: those that the bound indices name or, without indices, the first ones.
void CWzGLContext::DrawStrip(GLenum mode, std::uint32_t count, const std::uint32_t* indices)
{
    // One vertex is enough for a point, but a line needs two.
    if (mode != GL_POINTS && count < 2)
        return;
    if (indices)
        m_api->DrawElements(mode, count, indices, 0);
    else
        m_api->DrawArrays(mode, count, 0);
}

/// Breaks a negative-highlighted line up into dashes.
void CWzGLContext::DrawStripHighlight(std::uint32_t count, const std::uint32_t* indices)
{
    // A layer with a negative highlight of its own has dealt with the line already, so a second
    // pass would highlight it twice.
    if (!IsNegativeHighlighted() || m_api->UsesAnyNegativeHighlight())
        return;
    const CWzGLHighlightPassScope highlight(m_api.get(), CWzGLImplCommon::kLineHighlight);
    DrawStrip(GL_LINE_STRIP, count, indices);
}

// Null points mean that the caller has bound the vertices and begun the draw order, as polygonOut
// does. The arrays are unbound on return in either case, so a binding serves one call.
void CWzGLContext::DrawPolygon(int count, const OdGePoint3d* points, const OdGeVector3d* normal)
{
    if (count < 1 || !CanDrawVisibly())
        return;
    // The conveyor takes one normal for each vertex, and finds the polygon's own.
    if (points && IsCutOnConveyor())
        return CWzGsMetafileContext::DrawPolygon(count, points, nullptr);
    SaveVisiblePoint();
    const CWzGLArraysScope arrays(*m_api);
    // The layer is given the address of this value below, so it has to outlive the draw calls.
    const CWzVector3d givenNormal = normal ? wzToFloats(*normal) : CWzVector3d{};
    const CWzVector3d* normals = normal ? &givenNormal : nullptr;
    // Stays empty when the caller bound the vertices, since FaceArraysScope then holds the draw
    // order.
    std::optional<CWzGLDrawOrderScope> drawOrder;
    if (points)
    {
        const float* noValues = nullptr;
        m_api->LoadModelViewMatrix(nullptr);
        TransformGeometry(points, count, normals, 1, nullptr);
        drawOrder.emplace(m_api.get(), OrdersVertices(), points, count, noValues);
        m_api->SetVertexArray(points, count);
    }

    const FacesScope faces(*this);
    const bool filled = GetWzGsTraitsCalculator().GetEffectiveFillType() == kOdGiFillAlways;
    // One normal for the whole polygon; the last argument tells this from the array with one
    // normal per vertex in CreateVertexData.
    if (normals)
        m_api->SetNormalArray(&normals->x, 1, true);
    // A fan fills only convex outlines correctly, which is why polygonOut splits a polygon before
    // it comes here.
    if (filled)
        m_api->DrawArrays(GL_TRIANGLE_FAN, count, 0);
    // The outline keeps a thin polygon visible, but would blend twice over a translucent fill.
    if (const std::uint32_t color = *m_api->GetCurrentColor(); !filled || color == wzOpaque(color))
        DrawPolygonOutline(count, filled);

    if (IsEmphasized() && !m_api->UsesAnyNegativeHighlight())
    {
        // The highlight repeats the shape that was drawn: the area of a filled polygon, otherwise
        // just its outline.
        const CWzGLHighlightPassScope highlight(m_api.get(), filled ? CWzGLImplCommon::kFaceHighlight
                                                                    : CWzGLImplCommon::kLineHighlight);
        m_api->DrawArrays(filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP, count, 0);
    }
}

/// Around a fill, a hairline: a line weight widens lines, not the area that a fill covers.
void CWzGLContext::DrawPolygonOutline(int count, bool aroundFill)
{
    const float width = GetTraits().lineWidth;
    const bool thins = aroundFill && width != 1.0f;
    // Nothing is batched in between: what waits in a batch is drawn in the width it came with.
    if (thins)
        m_api->SetLineWidth(1.0f);
    // A guard rather than a plain call, so that the width also returns if drawing throws. With a
    // width of 1 nothing was changed and nothing is put back.
    const auto restore = qScopeGuard([this, thins, width] {
        if (thins)
            m_api->SetLineWidth(width);
    });
    m_api->DrawArrays(GL_LINE_LOOP, count, 0);
}

void CWzGLContext::DrawPoint(const OdGePoint3d& point, std::uint32_t color, bool inOutputSpace)
{
    if (!CanDrawVisibly())
        return;
    if (!inOutputSpace && IsCutOnConveyor())
        return CWzGsMetafileContext::DrawPoint(point, color, inOutputSpace);
    // Must come before the line width is read below, which decides between a pixel and a dot.
    UpdateTraits();
    if (CWzNodeStatus* status = GetActiveNodeStatus())
        status->SetDrawn(color);

    OdGePoint3d placed = point;
    PlaceForBatch(&placed, 1, inOutputSpace ? nullptr : &CurrentModelToOutput());
    const float width = GetTraits().lineWidth;
    // A width of 1 gives a point in the point batch; from 2 on it becomes a circle of that width,
    // or a tiny one where the blur makes the glow.
    if (width < kWzWideLineWidth)
        m_aggregators->points.AddPoint(placed, color);
    else
        m_aggregators->circles.AddCircle(
            placed, color, m_api->UsesShaderNegativeHighlight() && IsEmphasized() ? kGlowingDotSize : width);
}

void CWzGLContext::DrawBox(const OdGeExtents3d& box, std::uint32_t color, bool inOutputSpace)
{
    CWzNodeStatus* status = GetActiveNodeStatus();
    // An object already drawn that is reduced to a point needs no further box, which would only
    // cover the same spot.
    if (!CanDrawVisibly() || (status && status->IsDrawn() && status->GetOnlyPoint()))
        return;
    if (IsCutOnConveyor())
        return CWzGsMetafileContext::DrawBox(box, color, inOutputSpace);
    UpdateTraits();
    if (status)
        status->SetDrawn(color);

    const OdGePoint3d& min = box.minPoint();
    const OdGePoint3d& max = box.maxPoint();
    // Four corners stand for the box, as a rectangle through its diagonal. From (0, 0, 0) to (4,
    // 2, 6) they are (0, 0, 0), (0, 2, 0), (4, 2, 6) and (4, 0, 6), so corners 0 and 2 lie
    // opposite each other.
    std::array corners{min, OdGePoint3d(min.x, max.y, min.z), max, OdGePoint3d(max.x, min.y, max.z)};
    PlaceForBatch(corners.data(), corners.size(), inOutputSpace ? nullptr : &CurrentModelToOutput());
    // The centre is taken after placing, halfway between opposite corners: for an unmoved box from
    // (0, 0, 0) to (4, 2, 6) it is (2, 1, 3).
    if (const float width = GetTraits().lineWidth; width >= kWzWideLineWidth)
        m_aggregators->circles.AddCircle(corners[0] + (corners[2] - corners[0]) / 2, color, width);
    else
        m_aggregators->boxes.AddBox(corners, color);
}

void CWzGLContext::DrawFrame(int count, const OdGePoint3d* points)
{
    if (!CanDrawVisibly())
        return;
    SaveVisiblePoint();
    std::array<OdGePoint3d, 4> corners;
    // The batch takes exactly four corners and closes the frame itself. Fewer points, or a line
    // that is not plain, go the way of a polyline; points after the fourth are not used by the
    // batch.
    if (count < std::ssize(corners) || !IsPlainLine() || GetTraits().lineWidth > kWzWideLineWidth || IsCutOnConveyor())
        return DrawPolyline(count, points, nullptr, nullptr, kNoMarker);

    std::copy_n(points, corners.size(), corners.begin());
    PlaceForBatch(corners.data(), corners.size(), &CurrentModelToOutput());
    m_aggregators->frames.AddBox(corners, GetWzGsTraitsCalculator().GetEffectiveColor());
}

void CWzGLContext::DrawPline(const OdGiPolyline& polyline, std::uint32_t from, std::uint32_t count)
{
    if (CanDrawVisibly())
        CWzGsMetafileContext::DrawPline(polyline, from, count);
}

void CWzGLContext::DrawShell(std::int32_t vertexCount, const OdGePoint3d* vertices, std::int32_t faceListSize,
                             const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                             const OdGiVertexData* vertexData)
{
    if (CanDrawVisibly())
        CWzGsMetafileContext::DrawShell(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void CWzGLContext::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 from, OdUInt32 count)
{
    if (CanDraw())
        OdGiGeometrySimplifier::plineProc(polyline, transform, from, count);
}

void CWzGLContext::polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                const OdGeVector3d* extrusion, OdGsMarker baseMarker)
{
    // Inside a shape the points go straight to the output, so normal, extrusion and marker play no
    // part.
    if (m_isInsideShape)
        polylineOut(count, points);
    else if (CanDraw())
        OdGiGeometrySimplifier::polylineProc(count, points, normal, extrusion, baseMarker);
}

void CWzGLContext::polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                               const OdGeVector3d* extrusion)
{
    if (CanDraw())
        OdGiGeometrySimplifier::polygonProc(count, points, normal, extrusion);
}

void CWzGLContext::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                            const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    if (!CanDraw() || rows < 1 || columns < 1)
        return;
    // Bound for the whole run of the simplifier, which calls back into triangleOut and the indexed
    // polylineOut; their indices refer to these vertices. A mesh of 3 rows and 4 columns binds 12.
    const FaceArraysScope arrays(*this, rows * columns, vertices, vertexData);
    OdGiGeometrySimplifier::meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

void CWzGLContext::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                             const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                             const OdGiVertexData* vertexData)
{
    if (!CanDraw() || vertexCount < 1)
        return;
    const FaceArraysScope arrays(*this, vertexCount, vertices, vertexData);
    OdGiGeometrySimplifier::shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

// Binds positions, then normals, then colours. DestroyArrays must follow, as the draw order begun
// here stays open.
void CWzGLContext::CreateArrays(std::int32_t count, const OdGePoint3d* points, const OdGiVertexData* vertexData)
{
    // First, since a change of colour switches the colour array off.
    UpdateTraits();
    m_api->ResetArrays();
    points = PrepareOutputPoints(points, count);
    const float* noValues = nullptr;
    m_api->BeginDrawOrder(OrdersVertices());
    if (OrdersVertices())
        m_api->ApplyDrawOrder(count, points, noValues);
    m_api->SetVertexArray(points, count);
    CreateVertexData(vertexData, count);

    if (!vertexData || !vertexData->trueColors())
        return;
    // The colours are kept in a member because the layer holds on to the pointer while faces are
    // drawn. Reusing it also saves an allocation for each shell.
    m_colorScratch.clear();
    for (const OdCmEntityColor& color : std::span(vertexData->trueColors(), count))
        m_colorScratch.push_back(wzOpaque(wzColorWord(color.red(), color.green(), color.blue())));
    m_api->SetColorArray(m_colorScratch.data(), count);
}

void CWzGLContext::CreateVertexData(const OdGiVertexData* vertexData, std::int32_t count)
{
    const OdGsView::RenderMode mode = GetViewDrawInfo()->GetRenderMode();
    const bool smooth = mode == OdGsView::kGouraudShaded || mode == OdGsView::kGouraudShadedWithWireframe;
    // Outside the smooth modes normals per vertex are not bound, and faces get theirs through
    // triangleOut.
    if (!smooth || !vertexData || !vertexData->normals())
        return;
    // The count must be at least 1, or front() below would have no element; meshProc and shellProc
    // turn empty input away beforehand.
    m_normalScratch.resize(count);
    std::transform(vertexData->normals(), vertexData->normals() + count, m_normalScratch.begin(), wzToFloats);
    m_api->SetNormalArray(&m_normalScratch.front().x, count, false);
}

void CWzGLContext::DestroyArrays()
{
    m_api->EndDrawOrder();
    m_api->ResetArrays();
}

// Decides, before the faces of a mesh or shell are generated, whether meshFaceOut and shellFaceOut
// compute normals. They do from hidden line upward, except in a smooth mode whose vertex normals
// have a known orientation: flat shading computes them even then.
void CWzGLContext::UpdateFacesTraits()
{
    const int mode = renderMode();
    const bool smooth = mode == OdGsView::kGouraudShaded || mode == OdGsView::kGouraudShadedWithWireframe;
    const OdGiVertexData* data = vertexData();
    const bool hasOrientedNormals = data && data->normals() && data->orientationFlag() != kOdGiNoOrientation;
    m_needsFaceNormals = mode >= OdGsView::kHiddenLine && !(smooth && hasOrientedNormals);
}

void CWzGLContext::generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* faceData)
{
    UpdateFacesTraits();
    OdGiGeometrySimplifier::generateMeshFaces(rows, columns, faceData);
}

void CWzGLContext::generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                      const OdGiFaceData* faceData)
{
    UpdateFacesTraits();
    OdGiGeometrySimplifier::generateShellFaces(faceListSize, faceList, edgeData, faceData);
    // Outlines keep the thin strokes of small glyphs whole.
    if (m_isFillingText && !(vertexData() && vertexData()->trueColors()))
        generateShellWires(faceListSize, faceList, nullptr, faceData);
}

void CWzGLContext::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // An infinite line runs out of any depth range, so in perspective its ends are clamped instead
    // of cut off.
    const DepthClampScope clamped(*this);
    OdGiGeometrySimplifier::xlineProc(first, second);
}

void CWzGLContext::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    const DepthClampScope clamped(*this);
    OdGiGeometrySimplifier::rayProc(base, through);
}

// The end of the conveyor for points in output space, hence the false passed for the model
// transform. The extents show whether the polyline reaches too far and must be cut first.
void CWzGLContext::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    if (count < 1 || !CanDrawVisibly())
        return;
    SaveVisiblePoint();
    OdGeExtents3d box;
    for (const OdGePoint3d& point : std::span(points, std::size_t(count)))
        box.addPoint(point);
    if (CWzGsMetafileContext::ReachesFar(box, true))
        DrawCutToReach(count, points);
    else
        DrawPolylinePrivate(count, points, false);
}

/// Each stretch that is left of the polyline becomes a polyline of its own.
void CWzGLContext::DrawCutToReach(OdInt32 count, const OdGePoint3d* points)
{
    std::vector<OdGePoint3d>& run = m_keptRunScratch;
    const auto endRun = [&] {
        if (!run.empty())
            DrawPolylinePrivate(int(run.size()), run.data(), false);
        run.clear();
    };
    run.clear();
    for (OdInt32 i = 0; i + 1 < count; ++i)
    {
        // Clipping moves the ends in place, so it works on copies: the next segment needs the
        // original points.
        OdGePoint3d start = points[i];
        OdGePoint3d end = points[i + 1];
        if (!ClipToReach(start, end, true))
        {
            endRun();
            continue;
        }
        // Compared exactly, since an unclipped start is the very point that ended the last
        // segment. If A-B is cut to A-B' and B-C to B''-C, B'' differs from B', so A-B' is drawn
        // and B''-C starts a new run.
        if (run.empty() || run.back().x != start.x || run.back().y != start.y || run.back().z != start.z)
        {
            endRun();
            run.push_back(start);
        }
        run.push_back(end);
    }
    // The last run has no gap after it to end it.
    endRun();
}

// Draws an edge of the mesh or shell whose vertices are bound, so it relies on the FaceArraysScope
// of meshProc or shellProc.
void CWzGLContext::polylineOut(OdInt32 count, const OdInt32* vertexIndices)
{
    if (count < 1 || !CanDrawVisibly())
        return;
    SaveVisiblePoint();
    const CWzGLLightingSuspender unlit(m_api.get());
    // A member holds the converted indices, because the layer keeps the pointer until it is taken
    // away at the end.
    m_indexScratch.assign(vertexIndices, vertexIndices + count);
    const std::uint32_t* indices = m_indexScratch.data();
    m_api->SetIndexArray(indices, count);

    const float width = GetTraits().lineWidth;
    // A line barely wider than the blur is drawn thin and left to the glow: with a shift of 2, a
    // highlighted line of width 2 counts as thin, one of width 3 does not.
    const bool onlyGlows =
        m_api->UsesShaderNegativeHighlight() && IsEmphasized() && width < m_blurHighlightShift + 1.0f;
    if (width < kWzWideLineWidth || onlyGlows)
    {
        DrawStrip(GL_POINTS, count, indices);
        DrawStrip(GL_LINE_STRIP, count, indices);
    }
    else if (m_api->IsCoreProfile() && !WideLineDashes())
    {
        const CWzGLWideLineScope lineState(*m_api, GetSelectionPattern(), false);
        DrawWideStripWithPrograms(count, indices);
    }
    else
    {
        QVarLengthArray<OdGePoint3d, kUsualLoopSize> points;
        for (const std::uint32_t index : m_indexScratch)
            points.append(m_api->GetArrays().vertices[index]);
        DrawPolylineLW(count, points.data());
    }
    DrawStripHighlight(count, indices);

    // The layer may read the indices again, and the next edge reuses their memory.
    m_api->SetIndexArray(nullptr, 0);
}

void CWzGLContext::polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal)
{
    if (count < 1 || !CanDrawVisibly())
        return;
    const OdInt32Array pieces = ConvexPieces({points, std::size_t(count)});
    if (pieces.empty())
        return OdGiGeometrySimplifier::polygonOut(count, points, normal);

    QVarLengthArray<OdGePoint3d, kUsualLoopSize> corners;
    // Steps from count to count: {3, 0, 1, 2, 4, 0, 2, 3, 4} gives a triangle at 0 and a
    // quadrilateral at 4, then ends at 9. The second condition stops at a piece whose indices
    // would run past the end.
    for (std::size_t at = 0; at < pieces.size() && at + pieces[at] < pieces.size(); at += pieces[at] + 1)
    {
        corners.clear();
        for (const OdInt32 index : std::span(pieces).subspan(at + 1, pieces[at]))
            corners.append(points[index]);
        // Two-sided lighting goes by the winding, so the normal must agree with that.
        const OdGeVector3d facing = IsShaded() ? -wzFaceNormal(corners.size(), corners.data()) : OdGeVector3d();
        // Made anew for each piece, since DrawPolygon unbinds the arrays when it returns.
        const FaceArraysScope arrays(*this, corners.size(), corners.data(), nullptr);
        DrawPolygon(corners.size(), nullptr, IsShaded() ? &facing : normal);
    }
}

void CWzGLContext::meshFaceOut(const OdInt32* corners, const OdGeVector3d* normal)
{
    OdGeVector3d facing;
    if (m_needsFaceNormals)
    {
        // Swapping the last two corners makes the loop run round the face: {0, 1, 4, 5} becomes 0,
        // 1, 5, 4. In the given order it would cross itself and spoil the normal.
        const OdInt32 loop[] = {corners[0], corners[1], corners[3], corners[2]};
        facing = -wzFaceNormal(std::size(loop), vertexDataList(), loop);
        // A given normal keeps its direction but is flipped to the side that the winding faces:
        // (0, 0, 1) against a facing of (0, 0, -1) becomes (0, 0, -1).
        if (normal)
            facing = normal->dotProduct(facing) >= 0.0 ? *normal : -*normal;
        normal = &facing;
    }
    OdGiGeometrySimplifier::meshFaceOut(corners, normal);
}

void CWzGLContext::shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal)
{
    OdGeVector3d facing;
    // Unlike in meshFaceOut, a given normal is passed on as it is. The face list starts with its
    // count, so the indices begin one further on.
    if (m_needsFaceNormals && !normal)
    {
        facing = -wzFaceNormal(faceList[0], vertexDataList(), faceList + 1);
        normal = &facing;
    }
    OdGiGeometrySimplifier::shellFaceOut(faceListSize, faceList, normal);
}

void CWzGLContext::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal)
{
    if (!CanDrawVisibly())
        return;
    SaveVisiblePoint();
    const FacesScope faces(*this);
    // Colours are blended across the triangle only when the shell or mesh brought one for each
    // vertex, the same condition under which CreateArrays binds them.
    BlendVertexColors(vertexData() && vertexData()->trueColors());
    m_api->DrawTriangle(vertexIndices, normal);
}
