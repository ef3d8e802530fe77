// The pass, clipping, the batches, and what a view needs in order to reuse its last picture.

#include "gl/context/WzGLContext.h"

#include "gl/api/linetypes/WzGLLineTypeCache.h"
#include "gl/context/WzGLAggregators.h"
#include "gl/context/WzGLContextScopes.h"
#include "gl/context/WzGLMaterialApplier.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/caches/WzGLCacheCoreImpl.h"
#include "gl/resources/caches/WzGLImplCoreProfileCallSaver.h"
#include "gl/resources/caches/WzGLVBOCache.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzPicture.h"
#include "kernel/WzSettings.h"
#include "views/WzViewImpl.h"

#include <QScopeGuard>

namespace
{
/// Eye units between a drawable and the planes that are fitted round it.
constexpr double kFittedDepthMargin = 1.0;
constexpr int kFrontClipPlane = 0;
constexpr int kBackClipPlane = 1;
/// An axis of a clip boundary that makes at most this share of its length across the view is taken to lie along it.
constexpr double kAxisAcrossTheViewShare = 1e-9;

void SetCapability(CWzGL& api, GLenum capability, bool enable)
{
    if (enable)
        api.Enable(capability);
    else
        api.Disable(capability);
}

bool OrdersByDepth(const CWzViewDrawInfo& info)
{
    return info.GetRenderMode() == OdGsView::k2DOptimized && !info.IsPerspective() && !info.IsInsideSelect() &&
           !info.HasDebugMode(CWzViewDrawInfo::kDebugNoDrawOrder);
}

/// Where draw order is not the depth, it lifts what is drawn later in the 2D mode and the wireframe, whose fills and
/// lines of one plane follow it on every renderer. Shaded views leave their faces to depth, and a selection pass does
/// not look at depth. The front and back clips of a view cut where the geometry lies, which a lift would move.
bool LiftsByDrawOrder(const CWzViewDrawInfo& info)
{
    return !OrdersByDepth(info) && info.GetRenderMode() <= OdGsView::kWireframe && !info.IsInsideSelect() &&
           !info.HasDebugMode(CWzViewDrawInfo::kDebugNoDrawOrder) && !info.IsFrontClipped() && !info.IsBackClipped();
}

bool ClipsToViewport(const CWzViewDrawInfo& info)
{
    OdGeExtents3d area = info.GetInitialActiveAreaInViewCoordinates();
    area.transformBy(info.GetEyeToOutput());
    return !info.IsPerspective() && area.isValidExtents() &&
           !info.HasDebugMode(CWzViewDrawInfo::kDebugNoViewportClipping);
}
} // namespace

CWzGLContext::CWzGLContext(CWzGLPlatformContextImpl& platformContext, CWzGLCacheCommon* cache)
    : CWzGLContext(&platformContext)
{
    m_recordingCache = cache;
}

CWzGLContext::CWzGLContext(CWzGLPlatformContextImpl* platformContext)
    : m_platformContext(platformContext), m_materialApplier(std::make_unique<CWzGLMaterialApplier>(*this))
{
}

CWzGLContext::~CWzGLContext() = default;

void CWzGLContext::AdjustBeforeUpdate(CWzVectorizeDevice& device, CWzViewDrawInfo&, CWzView&)
{
    const auto* display = dynamic_cast<const CWzDisplayDevice*>(&device);
    if (!display)
        return;
    const CWzDisplayContext* window = display->GetDisplayContext();
    const double width = device.GetDeviceWidth();
    const double height = device.GetDeviceHeight();
    const bool hasSize = window && window->GetGLWidth() != 0 && OdNonZero(width) && OdNonZero(height);
    m_pixelScale =
        hasSize ? OdGeVector2d(window->GetGLWidth() / width, window->GetGLHeight() / height) : OdGeVector2d(1.0, 1.0);
}

void CWzGLContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    m_modelMagnitudes.reset();
    m_projectionMagnitudes = {};
    m_useHardwareTransformations = false;
    m_blurHighlightShift = float(WzSettings().blurHighlightLineweightShift);

    // Nobody ends a pass that failed to begin.
    LockSceneUpdate(true);
    auto unlock = qScopeGuard([] { LockSceneUpdate(false); });
    CWzGsMetafileContext::BeginUpdate(info);
    unlock.dismiss();

    auto abandon = qScopeGuard([this] { LeavePass(); });
    if (!info.IsDrawSkipped())
        BeginGLPass();
    abandon.dismiss();
}

void CWzGLContext::BeginGLPass()
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    AttachAPI();
    m_useHardwareTransformations = info.HardwareTransformationsAllowed() && m_api->SupportsHardwareTransformations();
    m_useDrawOrderCorrector = OrdersByDepth(info);
    m_liftsByDrawOrder = LiftsByDrawOrder(info);
    m_drawOrderLift = m_liftsByDrawOrder ? DrawOrderLift(info) : std::array<double, 4>{};
    m_useViewportClipping = ClipsToViewport(info);
    m_clipsOnConveyor.clear();
    ReadHighlightSettings();

    // Rounded: the scale is the GL size over the device's, and their product must come back to the GL size exactly,
    // which truncation misses by a pixel at some window sizes when the screen's density is not a whole number.
    m_api->glViewport(0, 0, qRound(info.GetVisiblePixelWidth() * m_pixelScale.x),
                      qRound(info.GetVisiblePixelHeight() * m_pixelScale.y));
    m_api->BeginDraw(&info);
    m_api->ResetDrawAttributes();
    m_materialApplier->Apply({}, 0);
    m_aggregators = std::make_unique<CWzGLAggregators>(*this);

    LoadProjection(GetGlProjectionMatrix(&info, m_useDrawOrderCorrector, true));
    m_api->LoadModelViewMatrix(nullptr);
    SetRenderMode(info.GetRenderMode());
    SetClipPlanes();
    GetTraits().transparencyOn = info.UseTransparency();
    SetCapability(*m_api, GL_BLEND, info.UseTransparency());

    m_vboCache = GetGLPlatformContext()->GetVBOCache();
    if (m_vboCache && !IsForTrackers())
        m_vboCache->Update(this);
}

void CWzGLContext::AttachAPI()
{
    CWzGLPlatformContextImpl* platform = GetGLPlatformContext();
    m_api = platform->GetGLAPIptr();
    if (auto* recording = dynamic_cast<CWzGLCacheCoreImpl*>(m_recordingCache))
        m_api = std::make_shared<CWzGLImplCoreProfileCallSaver>(platform, recording);
    m_api->AttachDrawContext(this);
}

void CWzGLContext::ReadHighlightSettings()
{
    const CWzSettings& settings = WzSettings();
    m_api->UpdateHighlightFlags();
    SetEntityHighlightStyle(m_api->UsesShaderNegativeHighlight() ? WzEntityHighlightStyle::ColorAndGlow
                            : m_api->UsesNegativeHighlight()     ? WzEntityHighlightStyle::Color
                                                                 : WzEntityHighlightStyle::Stipple);
    if (m_api->UsesAnyNegativeHighlight())
    {
        SetTrackHighlightColor(settings.trackHighlightColor);
        SetHighlightColor(settings.highlightColor);
    }
    m_negativeHighlightColorIndex = settings.negativeHighlightColorIndex;
    m_negativeHighlightUsesPalette =
        m_negativeHighlightColorIndex > 0 && settings.bufferOptions.Has(BufferOption::NegativeHighlightFromPalette);
}

/// A 2D view needs no planes: the draw order sends what is clipped out of the depth range.
void CWzGLContext::SetClipPlanes()
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    if (renderMode() == OdGsView::k2DOptimized)
        return;
    // The planes meet the vertices after the depth split has been applied to them.
    const auto setPlane = [&](int index, double zFactor, double offset) {
        const double scaled = zFactor / m_depthMatrix(2, 2);
        const double equation[] = {0.0, 0.0, scaled, offset - scaled * m_depthMatrix(2, 3)};
        m_api->SetClipPlane(index, equation);
    };
    if (info.IsFrontClipped())
        setPlane(kFrontClipPlane, -1.0, info.GetFrontClip());
    if (info.IsBackClipped())
        setPlane(kBackClipPlane, 1.0, -info.GetBackClip());
}

void CWzGLContext::EndUpdate()
{
    const auto leave = qScopeGuard([this] { LeavePass(); });
    if (!m_api)
        return;

    FlushAggregators();
    m_api->SetLineWidth(1.0f);
    m_api->SetPointSize(1.0f);
    // Draw hooks work in world coordinates.
    m_api->LoadModelViewMatrix(wzToGLOrder(GetWzGsMatrixCalculator().GetWorldToOutputMatrix()).data());
    if (!IsForTrackers())
    {
        CallDrawHook();
        m_api->ResetProgramState();
    }
}

void CWzGLContext::CallDrawHook()
{
    CWzView* view = GetViewDrawInfo()->GetWzView();
    if (auto* display = dynamic_cast<CWzDisplayDevice*>(view ? view->GetWzVectorizeDevice() : nullptr))
        display->DrawHook(view);
}

void CWzGLContext::LeavePass()
{
    if (const std::shared_ptr<CWzGLImplCommon> api = std::exchange(m_api, nullptr))
    {
        api->EndDraw();
        api->Disable(GL_POLYGON_OFFSET_FILL);
        api->GetShaderManager()->UseNoProgram();
        api->DetachDrawContext(this);
    }
    m_materialApplier->Release();
    LockSceneUpdate(false);
    CWzGsMetafileContext::EndUpdate();
}

void CWzGLContext::ClearBackground(std::uint32_t color)
{
    if (CanDraw())
        m_api->ClearBackground(color);
}

void CWzGLContext::EnableDepth(bool enable)
{
    if (enable != IsDepthEnabled())
        FlushAggregators();
    CWzGsMetafileContext::EnableDepth(enable);
    if (m_api)
        SetCapability(*m_api, GL_DEPTH_TEST, enable);
}

void CWzGLContext::EnableColor(bool enable)
{
    if (enable != IsColorEnabled())
        FlushAggregators();
    CWzGsMetafileContext::EnableColor(enable);
    if (m_api)
        m_api->SetColorWrites(enable);
}

/// Gives one drawable near and far planes of its own, and the rest of the pass those of the pass.
class CWzGLContext::FittedProjectionScope
{
public:
    FittedProjectionScope(CWzGLContext& context, const OdGiDrawable& drawable)
        : m_context(context), m_projection(context.m_projection), m_depthMatrix(context.m_depthMatrix)
    {
        context.FlushAggregators();
        context.LoadProjection(context.GetFittedProjection(drawable));
    }
    ~FittedProjectionScope()
    {
        // What the drawable has batched is drawn within its own planes.
        m_context.FlushAggregators();
        m_context.m_depthMatrix = m_depthMatrix;
        m_context.LoadProjection(m_projection);
    }
    Q_DISABLE_COPY_MOVE(FittedProjectionScope)

private:
    CWzGLContext& m_context;
    const OdGeMatrix3d m_projection;
    const OdGeMatrix3d m_depthMatrix;
};

void CWzGLContext::DrawObjectExt(const OdGiDrawable* drawable)
{
    std::optional<FittedProjectionScope> fitted;
    if (m_api && drawable && !m_useDrawOrderCorrector)
        fitted.emplace(*this, *drawable);
    CWzGsMetafileContext::DrawObjectExt(drawable);
    FlushAggregators();
}

OdGeMatrix3d CWzGLContext::GetFittedProjection(const OdGiDrawable& drawable)
{
    const CWzViewDrawInfo* info = GetViewDrawInfo();
    CWzGsEntityNodeImpl* node = wzAsEntityNode(wzGsNodeFromObject(&drawable));
    OdGeExtents3d box = node ? node->GetExtents(info->GetWzView()) : OdGeExtents3d();
    if (!box.isValidExtents())
        return GetGlProjectionMatrix(info, false, true);

    box.transformBy(info->GetWorldToEyeMatrix());
    double nearest = box.maxPoint().z + kFittedDepthMargin;
    if (m_liftsByDrawOrder)
        nearest += RoomForTheLift(*info, nearest);
    OdGeMatrix3d projection =
        CWzViewDrawInfo::GetAdjustedProjectionMatrix(info, nearest, box.minPoint().z - kFittedDepthMargin);
    SplitDepth(projection, *info);
    return projection;
}

/// Trackers are drawn without draw order, but a node among them needs its own.
class CWzGLContext::NodeOrderScope
{
public:
    /// `usedHardware` is whether GL transformed vertices before the node's own choice.
    NodeOrderScope(CWzGLContext& context, bool usedHardware)
        : m_context(context), m_usedHardware(usedHardware),
          m_lendsOrder(context.CanDraw() && context.IsForTrackers() && context.renderMode() == OdGsView::k2DOptimized &&
                       !context.m_useDrawOrderCorrector)
    {
        if (m_lendsOrder)
            context.EnableDrawOrderCorrections(true);
    }
    ~NodeOrderScope()
    {
        m_context.m_useHardwareTransformations = m_usedHardware && !m_context.m_isDepthSplit;
        if (m_lendsOrder)
            m_context.EnableDrawOrderCorrections(false);
    }
    Q_DISABLE_COPY_MOVE(NodeOrderScope)

private:
    CWzGLContext& m_context;
    const bool m_usedHardware;
    const bool m_lendsOrder;
};

/// GL transforms the node's vertices unless the pass forbids it or the node lies too far out for its precision.
void CWzGLContext::ChooseTransformationsFor(CWzGsNode& node, bool usedHardware)
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    if (!info.HardwareTransformationsAllowed())
        DisableHardwareTransformations();
    else if (usedHardware && !static_cast<CWzGsEntityNodeImpl&>(node).HasFlag(kGsNodeBlock))
        if (const OdGeExtents3d& extents = node.GetExtents(info.GetWzView()); extents.isValidExtents())
            UpdateUseHardwareTransformations(&extents, nullptr, false);
}

bool CWzGLContext::DrawGsNode(CWzGsNode* node, bool completelyInside)
{
    const bool usedHardware = m_useHardwareTransformations;
    ChooseTransformationsFor(*node, usedHardware);
    const NodeOrderScope order(*this, usedHardware);
    return CWzGsMetafileContext::DrawGsNode(node, completelyInside);
}

void CWzGLContext::DrawNodesTogether(CWzGsGroupedGeometry& geometry)
{
    const bool usedHardware = m_useHardwareTransformations;
    if (!GetViewDrawInfo()->HardwareTransformationsAllowed())
        DisableHardwareTransformations();
    const NodeOrderScope order(*this, usedHardware);
    // The highlighted strips of the entities are drawn layer by layer once all of them are known.
    ++m_stripBatchDepth;
    const auto drawStrips = qScopeGuard([this] {
        if (--m_stripBatchDepth == 0)
            DrawStripBatch();
    });
    CWzGsMetafileContext::DrawNodesTogether(geometry);
}

void CWzGLContext::DrawNodesInARow(const std::vector<CWzGsEntityNodeImpl*>& nodes)
{
    const bool usedHardware = m_useHardwareTransformations;
    const NodeOrderScope order(*this, usedHardware);
    for (CWzGsEntityNodeImpl* node : nodes)
    {
        if (CheckRegenAbort())
            return;
        ChooseTransformationsFor(*node, usedHardware);
        CWzGsMetafileContext::DrawGsNode(node, false);
        m_useHardwareTransformations = usedHardware && !m_isDepthSplit;
    }
}

CWzViewImpl* CWzGLContext::GetWzViewImpl() const
{
    return dynamic_cast<CWzViewImpl*>(GetViewDrawInfo()->GetWzView());
}

CWzGsLineTypeCache* CWzGLContext::GetGsLineTypeCache() const
{
    return m_api ? m_api->GetLineTypeCache() : nullptr;
}

bool CWzGLContext::IsRealCoreprofile() const
{
    return m_api && m_api->IsCoreProfile() &&
           WzSettings().frameBufferOptions.Has(FrameBufferOption::UseFrameBufferObjects);
}

void CWzGLContext::SetClipPath(const OdGePoint2dArray& points)
{
    if (m_api)
        m_api->SetClipPath(points);
}

/// Only a parallel view looking along the axis of a boundary sees the prism it keeps as the outline of the boundary.
bool CWzGLContext::IsSeenAlongItsAxis(const OdGeMatrix3d& boundaryToOutput) const
{
    if (GetViewDrawInfo()->IsPerspective())
        return false;
    const OdGeVector3d axis =
        GetWzGsMatrixCalculator().GetOutputToEyeMatrix() * boundaryToOutput * OdGeVector3d::kZAxis;
    return OdGeVector2d(axis.x, axis.y).length() <= kAxisAcrossTheViewShare * axis.length();
}

bool CWzGLContext::IsCutOnConveyor(const CWzModifierTransformations* modifiers) const
{
    if (IsCutOnConveyor())
        return true;
    if (!modifiers || !modifiers->HasClipping())
        return false;
    for (std::size_t i = 0; i < modifiers->GetCount(); ++i)
    {
        const CWzGsNodeModifier* instance = modifiers->GetModifier(i);
        const CLIP_INFO* clip = instance ? instance->GetClip() : nullptr;
        if (clip &&
            !IsSeenAlongItsAxis(modifiers->GetBaseTransform() * instance->GetTransform() * clip->GetBoundaryToModel()))
            return true;
    }
    return false;
}

void CWzGLContext::PushClipBoundary(const OdGiClipBoundary* boundary)
{
    if (!m_api)
        return;
    const CLIP_INFO& clip = GetWzGsMatrixCalculator().GetClippingStack().back();
    // The tiles of an image pass by the conveyor, and lie in the plane of their own clip, which the stencil cuts
    // exactly from any side.
    const bool onConveyor = !m_isImageProcessing && !IsSeenAlongItsAxis(clip.GetBoundaryToOutput());
    m_clipsOnConveyor.push_back(onConveyor);
    if (onConveyor)
        CWzGsMetafileContext::PushClipBoundary(boundary);
    else
        m_api->PushClipBoundary(&clip);
}

void CWzGLContext::PopClipBoundary()
{
    if (m_clipsOnConveyor.empty())
        return;
    const bool onConveyor = m_clipsOnConveyor.back();
    m_clipsOnConveyor.pop_back();
    if (onConveyor)
        CWzGsMetafileContext::PopClipBoundary();
    else if (m_api)
        m_api->PopClipBoundary(&GetWzGsMatrixCalculator().GetClippingStack().back());
}

void CWzGLContext::FlushAggregators()
{
    DrawStripBatch();
    DrawGlyphBatch();
    if (m_api && m_aggregators)
        m_aggregators->DrawAll();
}

void CWzGLContext::FlushAggregatorsIfNeed()
{
    if (m_api && m_aggregators)
        std::ranges::for_each(m_aggregators->All(), &CWzAggregator::FlushIfFull);
}

void CWzGLContext::FlushEnabled(bool enable)
{
    if (m_aggregators)
        for (CWzAggregator* batch : m_aggregators->All())
            batch->EnableFlush(enable);
}

void CWzGLContext::ClearPaintBuffer(std::uint32_t color)
{
    if (CWzGLBuffer* buffer = GetGLPlatformContext()->GetPaintBuffer())
    {
        buffer->MakeCurrent();
        buffer->Clear(color);
    }
}

void CWzGLContext::EnableScissorTest(bool enable)
{
    FlushAggregators();
    SetCapability(*GetGLPlatformContext()->GetGLAPI(), GL_SCISSOR_TEST, enable);
}

void CWzGLContext::SetScissorBox(int x, int y, int width, int height)
{
    GetGLPlatformContext()->GetGLAPI()->glScissor(x, y, width, height);
}

void CWzGLContext::ComposePicture(CWzPicture& picture, const QRect& target, const QPoint& offset, double)
{
    FlushAggregators();
    // A fixed-function layer would compose with the program that the last primitive left in use.
    if (m_api)
        m_api->GetShaderManager()->DisableDrawOrder();
    CWzGLBuffer* buffer = GetGLPlatformContext()->GetPaintBuffer();
    if (const CWzGLTiledTexture* texture = picture.GetGLTexture(GetGLPlatformContext()); buffer && texture)
        buffer->Compose(*texture, target, offset);
}

void CWzGLContext::ClearRecording(CWzPicture& picture)
{
    if (CWzGLCache* recording = picture.GetGLCache(GetGLPlatformContext()))
        recording->Clear();
}
