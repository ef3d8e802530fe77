/*
 * Draws underlay references anew in each pass and answers size questions from stored extents. Each
 * DoDraw first calls ReadPlacement, which fills the m_transform and m_clip that the later steps
 * use, then lets AnswerWithoutDrawing serve passes that need no picture, and only then draws. The
 * PDF node also asks the shared cache for images before that answer and later draws whichever
 * image is ready; the BIM node has the reference draw itself. Extents are refreshed on
 * construction and invalidation, not while drawing.
 */
#include "gsmodel/underlay/WzGsUnderlayNode.h"

#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsExtentsSize.h"
#include "gsmodel/WzGsNodeRules.h"
#include "gsmodel/underlay/WzPDFCache.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzTestUtils.h"
#include "kernel/WzUtils.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "views/context/WzStackGuards.h"

#include <QScopeGuard>

namespace
{
/// The values of PDFFRAME and IMAGEFRAME.
enum FrameSetting
{
    kNoFrame = 0,
    kFrameAlways = 1,
    kFrameOnScreen = 2,
};

// With PDFFRAME at 2 the frame appears on screen but not in a plot; 1 gives both and 0 neither.
// The BIM node follows the same setting.
bool ShowsFrame(const CWzViewDrawInfo& info)
{
    return info.GetPDFFRAME() == kFrameAlways || (info.GetPDFFRAME() == kFrameOnScreen && !info.IsPlotGeneration());
}

/// Highlighted and dragged underlays show only their frame.
bool IsSimplified(const CWzViewDrawInfo& info)
{
    return info.HasDecoration(kWzAnyHighlight) || info.IsDragging();
}

// A definition that does not open counts as no content, just like one that is not loaded.
bool HasContent(const OdDbUnderlayReference& reference)
{
    const OdDbUnderlayDefinitionPtr definition = reference.definitionId().openObject();
    return definition && definition->isLoaded();
}

/// The reference's transform must be the context's model transform.
void DrawUnderlayFrame(CWzGsMetafileContext* context, const OdDbUnderlayReference& reference)
{
    // Takes the boundary itself rather than the points of m_clip, which for an inverted clip would
    // be those of invertedClip.
    OdGePoint3dArray points;
    for (const OdGePoint2d& point : CWzUtils::GetUnderlayBoundary(&reference))
        points.emplace_back(point, 0);
    context->GetWzGsViewGate().polyline(static_cast<OdInt32>(points.size()), points.data(), nullptr,
                                        CWzGsMetafileContext::kNoMarker);
}

// The returned guard puts the former setting back when it is destroyed. It must be kept in a
// variable, or the setting returns at once, and the info must outlive it.
[[nodiscard]] auto SuspendGsModel(CWzViewDrawInfo* info)
{
    const bool wasUsed = info->UseGsModel();
    info->SetUseGsModel(false);
    return qScopeGuard([=] { info->SetUseGsModel(wasUsed); });
}

CWzIncrementalTimerHelper TimeByPurpose(const CWzViewDrawInfo& info, const wchar_t* plotLabel,
                                        const wchar_t* screenLabel)
{
    return CWzIncrementalTimerHelper(info.IsPlotGeneration() ? plotLabel : screenLabel);
}
} // namespace

void wzGetUnderlayClip(OdGiClipBoundary& clip, const OdDbUnderlayReference* reference)
{
    // Starts from a blank clip so that no points of an earlier reference survive. An empty
    // boundary stays empty even when the clip is inverted, and an empty list means unclipped to
    // DrawCachedImage.
    clip = {};
    clip.m_vNormal = reference->normal();
    clip.m_ptPoint = reference->position();
    clip.m_Points = CWzUtils::GetUnderlayBoundary(reference);
    if (!clip.m_Points.isEmpty() && reference->isClipInverted())
        clip.m_Points = reference->invertedClip();
}

CWzGsUnderlayNode::CWzGsUnderlayNode(CWzGsModelImpl* model, const OdDbEntity* reference)
    : CWzGsEntityNodeImpl(model, reference, true)
{
    SetFlag(kGsNodeViewDependent);
    // Gives m_size its first value, as it has no initializer. Virtual dispatch does not reach
    // derived classes from a constructor, and the qualified name makes that plain.
    CWzGsUnderlayNode::RecalculateExtents();
}

void CWzGsUnderlayNode::Invalidate(const CWzView* view)
{
    CWzGsEntityNodeImpl::Invalidate(view);
    // The change may have moved the reference, altered its boundary or unloaded its content, and
    // no drawing pass would refresh the extents.
    RecalculateExtents();
}

void CWzGsUnderlayNode::CleanData(const CWzView* view, bool all)
{
    // Has an effect only in the PDF node, which overrides it.
    ClearPDFImages(view, all);
    CWzGsNodeImpl::CleanData(view, all);
}

void CWzGsUnderlayNode::RecalculateExtents()
{
    // These values remain when the node is gone or its object is not an underlay, so IsZeroSize
    // then answers true.
    m_extents = {};
    m_size = 0;
    const auto* reference = wzKindOf<OdDbUnderlayReference>(GetDbObject());
    if (IsGone() || !reference)
        return;
    try
    {
        // An inverted clip shows what lies around its boundary.
        OdGiClipBoundary clip;
        if (HasContent(*reference))
            wzGetUnderlayClip(clip, reference);
        // The boundary is two-dimensional and in the reference's own coordinates. A boundary from
        // (0, 0) to (4, 3) under a move by (10, 0, 0) gives extents from (10, 0, 0) to (14, 3, 0).
        for (const OdGePoint2d& point : clip.m_Points)
            m_extents.addPoint(reference->transform() * OdGePoint3d(point, 0));
        m_size = CalculateSize(m_extents);
    }
    catch (const OdError&)
    {
        m_size = kWzSizeUnknown;
    }
}

bool CWzGsUnderlayNode::ReadPlacement(const OdDbUnderlayReference* reference)
{
    // On false, m_transform and m_clip still hold the values of an earlier pass, so callers must
    // return without using them.
    if (!reference || !HasContent(*reference))
        return false;
    m_transform = reference->transform();
    wzGetUnderlayClip(m_clip, reference);
    return true;
}

std::optional<bool> CWzGsUnderlayNode::AnswerWithoutDrawing(CWzGsMetafileContext* context,
                                                            const OdDbUnderlayReference& reference) const
{
    const CWzViewDrawInfo& info = *context->GetViewDrawInfo();
    // Measuring is served before the test for skipped drawing, so a pass that is both still
    // receives the extents.
    if (info.IsExtentsCalculationActive())
        context->AddExtents(m_extents);
    if (info.IsExtentsCalculationActive() || info.IsDrawSkipped())
        return true;

    if (context->IsVisibilityCheck())
    {
        // A highlighted or dragged underlay without a frame shows nothing at all, so it neither
        // saves a visible point nor answers true.
        const bool isVisible = ShowsFrame(info) || !IsSimplified(info);
        if (isVisible)
            context->SaveVisiblePoint();
        return isVisible;
    }

    const CWzNodeStatus* status = context->GetActiveNodeStatus();
    // No value tells DoDraw to go on to the real drawing; the answers true and false both end it.
    if (!status || !status->IsReducedToPointOrBox())
        return std::nullopt;
    // Switched off and without a frame there is nothing to stand for, so not even the point or box
    // is drawn.
    if (!reference.isOn() && !ShowsFrame(info))
        return true;
    const std::uint32_t color = context->GetWzGsTraitsCalculator().GetEffectiveColor();
    if (status->GetOnlyPoint())
        context->DrawPoint(*status->GetOnlyPoint(), color, false);
    else
        context->DrawBox(*status->GetOnlyBox(), color, false);
    return true;
}

void CWzGsUnderlayNode::DrawDirectly(CWzGsMetafileContext* context) const
{
    // The reference is to draw itself while the model is out of use; the guard restores the
    // setting when this method ends, even by an exception.
    const auto withoutModel = SuspendGsModel(context->GetViewDrawInfo());
    const CWzImageFramesOffGuard unframed(context->GetViewDrawInfo());
    DrawUncached(context, true, true);
}

void CWzGsUnderlayNode::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsUnderlayNode", sizeof(*this), sizeof(OdGePoint2d) * (m_clip.m_Points.size() + 1));
    ReportParts(report);
}

bool CWzGsPDFUnderlayNode::DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations*, bool)
{
    const CWzViewDrawInfo& info = *context->GetViewDrawInfo();
    const auto timer =
        TimeByPurpose(info, L"CWzGsPDFUnderlayNode::DoDraw (all), plot", L"CWzGsPDFUnderlayNode::DoDraw (all), screen");
    const OdDbPdfReferencePtr reference = underlyingDrawable();
    CWzPDFCache* cache = GetPDFCache();
    // Implies that the cache exists, which DrawCachedImage relies on when it uses the pointer
    // without a test.
    const bool usesCache = cache && !info.IsPlotGeneration() && !CWzTestUtils::IsATFMode();
    // Drops the waiting requests of all references, not just of this one.
    if (cache && !usesCache)
        cache->ClearQueue();

    if (!ReadPlacement(reference))
    {
        SetGraphicsExist(info.GetWzView(), true);
        // Removing also drops other references' images, whose renewal would cause the next redraw, without end.
        if (cache && cache->Holds(underlyingDrawableId()))
            cache->Remove(underlyingDrawableId());
        return true;
    }

    // Only a pass that asks for new images may declare the old ones replaced.
    if (usesCache && !info.IsInsideSelect() && !info.IsExtentsCalculationActive() && !info.IsDrawSkipped())
    {
        // wzMakePdfParameters reads the scale and the eye transform from the context, so the
        // reference's transform has to be in place while the request is made.
        const CWzModelTransformGuard placed(context, m_transform);
        // Images are replaced only when the graphics of this view are no longer valid; otherwise
        // the cache decides by comparing requests. The question must come before SetGraphicsExist
        // changes the state.
        cache->CreateImage(wzMakePdfParameters(reference, context), !IsGraphicsValid(info.GetWzView()));
        SetGraphicsExist(info.GetWzView(), true);
    }
    if (const std::optional<bool> answer = AnswerWithoutDrawing(context, *reference))
        return *answer;

    // A simplified underlay comes here even in a plot or without a cache, because DrawFromCache
    // then draws at most the frame. What is left for the other branch is a full drawing that may
    // not use the cache.
    if (usesCache || IsSimplified(info))
        DrawFromCache(context, *reference, usesCache);
    else
    {
        const auto directTimer = TimeByPurpose(info, L"CWzGsPDFUnderlayNode::DoDraw (no cache), plot",
                                               L"CWzGsPDFUnderlayNode::DoDraw (no cache), screen");
        const CWzSaveRegenAbortState noAbort(*context);
        DrawDirectly(context);
    }
    return true;
}

void CWzGsPDFUnderlayNode::DrawFromCache(CWzGsMetafileContext* context, const OdDbUnderlayReference& reference,
                                         bool usesCache) const
{
    const CWzViewDrawInfo& info = *context->GetViewDrawInfo();
    const auto timer = TimeByPurpose(info, L"CWzGsPDFUnderlayNode::DoDraw (cache), plot",
                                     L"CWzGsPDFUnderlayNode::DoDraw (cache), screen");
    const CWzModelTransformGuard placed(context, m_transform);
    // The test for simplified drawing also keeps passes that do not use the cache away from
    // DrawCachedImage.
    if (reference.isOn() && !IsSimplified(info))
        DrawCachedImage(context, reference);
    // The frame does not depend on the image: it is drawn as well when the reference is off or no
    // image is ready.
    if (!ShowsFrame(info))
        return;
    if (CWzGsTraitsCalculator& traits = context->GetWzGsTraitsCalculator();
        usesCache && traits.IsEffectiveLinetypeContinuous())
        traits.SA_setLineType(nullptr);
    DrawUnderlayFrame(context, reference);
}

void CWzGsPDFUnderlayNode::DrawCachedImage(CWzGsMetafileContext* context, const OdDbUnderlayReference& reference) const
{
    OdGePoint3d origin;
    OdGeVector3d u, v;
    bool isFallback = false;
    // Builds the request under the same model transform as DoDraw did for CreateImage. With
    // another transform the exact image would not be recognised and only the fallback could be
    // found.
    const OdGiRasterImagePtr image =
        GetPDFCache()->GetImage(wzMakePdfParameters(&reference, context), origin, u, v, isFallback);
    // Nothing is ready yet. When the worker finishes an image, CWzPDFCacheHandler invalidates the
    // viewports, and the pass that follows finds it.
    if (!image)
        return;

    CWzGsMatrixCalculator& matrices = context->GetWzGsMatrixCalculator();
    CWzViewDrawInfo* info = context->GetViewDrawInfo();
    const bool isClipped = !m_clip.m_Points.isEmpty();
    // The clip is in the reference's coordinates, so the matrix handed over must already contain
    // m_transform, which the guard in DrawFromCache has pushed.
    if (isClipped)
        matrices.PushClipBoundary(CLIP_INFO(m_clip, matrices.GetModelToOutputMatrix()));
    // Pops exactly what was pushed, also when drawing the image throws.
    const auto restore = qScopeGuard([&] {
        if (isClipped)
            matrices.PopClipBoundary();
    });
    const CWzImageFramesOffGuard unframed(info);
    const auto withoutModel = SuspendGsModel(info);
    context->GetWzGsViewGate().geometry().rasterImageDc(origin, u, v, image, nullptr, 0, true);
}

bool CWzGsPDFUnderlayNode::UseSimplifiedDraw(const CWzGsMetafileContext* context) const
{
    // Not the same test as IsSimplified: measuring and selecting count here, dragging does not.
    // Without a context or its info the answer is false.
    const CWzViewDrawInfo* info = context ? context->GetViewDrawInfo() : nullptr;
    return info &&
           (info->IsExtentsCalculationActive() || info->IsInsideSelect() || info->HasDecoration(kWzAnyHighlight));
}

void CWzGsPDFUnderlayNode::ClearPDFImages(const CWzView*, bool)
{
    // The view is ignored: the images of this reference go for all viewports, along with its
    // waiting requests.
    if (CWzPDFCache* cache = GetPDFCache())
        cache->Remove(underlyingDrawableId());
}

bool CWzGsBIMUnderlayNode::DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations*, bool)
{
    const CWzViewDrawInfo& info = *context->GetViewDrawInfo();
    const auto timer =
        TimeByPurpose(info, L"CWzGsBIMUnderlayNode::DoDraw (all), plot", L"CWzGsBIMUnderlayNode::DoDraw (all), screen");
    const OdDbUnderlayReferencePtr reference = underlyingDrawable();
    // Set even when there turns out to be nothing to show, as the PDF node does for a reference
    // without content.
    SetGraphicsExist(info.GetWzView(), true);
    if (!ReadPlacement(reference))
        return true;
    if (const std::optional<bool> answer = AnswerWithoutDrawing(context, *reference))
        return *answer;

    // There is no cache to fall back on, so the choice is between the full content and, when
    // simplified, the bare frame or nothing.
    if (!IsSimplified(info))
        DrawDirectly(context);
    else if (ShowsFrame(info))
    {
        const CWzModelTransformGuard placed(context, m_transform);
        DrawUnderlayFrame(context, *reference);
    }
    return true;
}
