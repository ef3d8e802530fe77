#include "input/context/WzTrackerContextImpl.h"

#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "groupedgeometry/recorder/WzGiSimplifier.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "input/context/WzDrawStateScope.h"
#include "input/context/WzTrackerGsCache.h"
#include "input/manager/WzInputPointManagerImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGeomUtils.h"
#include "kernel/WzView.h"
#include "painter/WzPainterHelpers.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "views/context/WzStackGuards.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"

#include <QPainter>
#include <QScopeGuard>

#include <deque>
#include <functional>
#include <optional>

namespace
{
/// From a render engine to the kind of its tracker context.
constexpr int kTrackerKindOffset = CWzVectorizeDevice::kGLTrackerContext - CWzVectorizeDevice::kGLContext;

/// A document in several windows has a device for each; the document's is that of the window in use.
CWzDisplayDevice* DisplayDeviceOf(CWzView* view, const CWzDocument& document)
{
    if (auto* device = view ? dynamic_cast<CWzDisplayDevice*>(view->GetWzVectorizeDevice()) : nullptr)
        return device;
    return document.GetWzDisplayDevice();
}

/// The viewport that the user works in is active in every window of its document, but the pointer is in only one of
/// them: the window in use, whose device is the document's.
bool IsViewInUse(CWzView* view, const CWzDocument& document)
{
    return view && view->IsActive() && DisplayDeviceOf(view, document) == document.GetWzDisplayDevice();
}

CWzGsNodeImpl* NodeOf(const OdGiDrawable& drawable)
{
    return static_cast<CWzGsNodeImpl*>(drawable.gsNode());
}

void UpdateStencilMode(CWzGL* layer, const CWzViewDrawInfo& info)
{
    if (layer)
        layer->UpdateStencilMode(&info);
}

bool HighlightsWithShaders(const CWzGL* layer)
{
    return layer && layer->UsesShaderNegativeHighlight();
}

/// Whether the GL layer needs this decoration drawn as 2D wireframe.
bool IsWireframeHighlight(const CWzGL* layer, CWzViewDrawInfo::DrawDecoration decoration)
{
    return decoration == CWzViewDrawInfo::kNegativeHighlight && layer && !HighlightsWithShaders(layer);
}

/// Dresses one object for as long as it lives.
class DecorationScope
{
public:
    DecorationScope(CWzGsMetafileContext& context, CWzGL* layer, const OdGiContext* plotStyleContext, bool dragging,
                    CWzViewDrawInfo::DrawDecoration decoration)
        : m_plotStyles(CWzGiContextForDbDatabase::cast(plotStyleContext), true), m_layer(layer),
          m_info(*context.GetViewDrawInfo()), m_state(std::in_place, context)
    {
        m_info.SetIsDragging(dragging);
        m_info.SetUseGsModel(!dragging);
        m_info.SetDrawDecoration(decoration);
        context.InvalidateContextTraits();
    }
    ~DecorationScope()
    {
        m_state.reset();
        UpdateStencilMode(m_layer, m_info);
    }
    Q_DISABLE_COPY_MOVE(DecorationScope)

private:
    const CWzPlotStyleDisplayScope m_plotStyles;
    CWzGL* const m_layer;
    CWzViewDrawInfo& m_info;
    std::optional<CWzDrawStateScope> m_state;
};

/// Makes a node neither hidden nor highlighted, so that a part of it takes the tracker's decoration.
class ClearedDrawModesScope
{
public:
    explicit ClearedDrawModesScope(CWzGsNodeImpl& node) : m_node(node), m_modes(node.GetDrawModes())
    {
        node.ClearDrawModes();
    }
    ~ClearedDrawModesScope() { m_node.SetDrawModes(m_modes, ~m_modes); }
    Q_DISABLE_COPY_MOVE(ClearedDrawModesScope)

private:
    CWzGsNodeImpl& m_node;
    const std::uint32_t m_modes;
};

/// An entity of a block, where a reference puts it. The recorder knows nothing of the draw context's transforms.
class PlacedDrawable : public OdStaticRxObject<OdGiDrawable>
{
public:
    PlacedDrawable(const OdGiDrawable& drawable, const OdGeMatrix3d& placement)
        : m_drawable(drawable), m_placement(placement)
    {
    }

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        OdGiWorldGeometry& geometry = draw->geometry();
        geometry.pushModelTransform(m_placement);
        const auto pop = qScopeGuard([&] { geometry.popModelTransform(); });
        geometry.draw(&m_drawable);
        return true;
    }

private:
    const OdGiDrawable& m_drawable;
    const OdGeMatrix3d m_placement;
};

/// One of the references on the path to a nested entity: it hands its properties to what it holds, as it does when it
/// is drawn itself, so that what lies on layer 0 takes its layer and what is coloured by block its colour.
class LendingReference : public OdStaticRxObject<OdGiDrawable>
{
public:
    LendingReference(const OdDbEntity& reference, const OdGiDrawable& held) : m_reference(reference), m_held(held) {}

protected:
    OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override
    {
        return m_reference.setAttributes(traits) | kDrawableIsCompoundObject;
    }
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        draw->geometry().draw(&m_held);
        return true;
    }

private:
    const OdDbEntity& m_reference;
    const OdGiDrawable& m_held;
};

/// Draws the innermost drawable of a path through the references before it, outermost first.
void DrawThroughReferences(const OdDbObjectIdArray& path, const OdGiDrawable& innermost,
                           const std::function<void(const OdGiDrawable&)>& draw)
{
    std::vector<OdDbEntityPtr> references;
    for (std::size_t index = 0; index + 1 < path.size(); ++index)
        if (const OdDbEntityPtr reference = OdDbEntity::cast(path[index].openObject()))
            references.push_back(reference);
    std::deque<LendingReference> levels;
    const OdGiDrawable* held = &innermost;
    for (auto reference = references.rbegin(); reference != references.rend(); ++reference)
        held = &levels.emplace_back(**reference, *held);
    draw(*held);
}
} // namespace

CWzTrackerContextImpl::CWzTrackerContextImpl(bool allowRegenAbort, CWzView* view, CWzDocument* document,
                                             bool createDrawContext, QPainter* painter)
    : m_painter(painter), m_view(view), m_isForActiveView(IsViewInUse(view, *document)), m_document(document),
      m_device(DisplayDeviceOf(view, *document)),
      m_manager(static_cast<CWzInputPointManagerImpl*>(document->GetWzInputPointManager()))
{
    if (!createDrawContext)
        return;

    const CWzDisplayDevice& device = *m_device;
    const int kind =
        painter ? CWzVectorizeDevice::kPainterTrackerContext : device.GetCurrentRenderEngine() + kTrackerKindOffset;
    m_drawContext.reset(static_cast<CWzGsMetafileContext*>(device.CreateDrawContext(kind, painter, 0)));
    if (!m_drawContext)
        return;
    BeginPass(allowRegenAbort);

    // Only the OpenGL composition replays the cache: what went into it from a painter's pass would never show.
    if (!painter && m_manager && WzSettings().graphicsOptions.Has(GraphicsOption::TrackerCache))
        m_recorder = std::make_unique<CWzGiSimplifier>(m_drawContext.get(), 1.0);
}

CWzTrackerContextImpl::~CWzTrackerContextImpl()
{
    // A tracker that threw may have left a bracket open.
    while (!m_brackets.empty())
        EndMultiObjectDraw();
    m_recorder.reset();
    if (m_drawContext)
        m_drawContext->EndUpdate();
}

void CWzTrackerContextImpl::BeginPass(bool allowRegenAbort)
{
    m_drawContext->AllowRegenAbort(allowRegenAbort);
    m_drawContext->ResetRegenAbort(false, WzSettings().regenAbortDelay);

    CWzDisplayDevice& device = *m_device;
    CWzViewDrawInfo info;
    info.InitializeDatabase(m_document->GetWzDatabase());
    info.InitializeFromWzView(m_view);
    info.AllowHardwareTransformations(true);
    info.SetUseLineWeights(device.GetWzDatabase()->getLWDISPLAY());
    info.SetFadeMode(false);
    if (m_view)
        m_drawContext->AdjustBeforeUpdate(device, info, *m_view);
    m_drawContext->BeginUpdate(info);
}

double CWzTrackerContextImpl::GetWidth() const
{
    return m_device->GetDeviceWidth();
}

double CWzTrackerContextImpl::GetHeight() const
{
    return m_device->GetDeviceHeight();
}

std::uint32_t CWzTrackerContextImpl::GetBackground() const
{
    return m_device->GetBackground();
}

std::uint32_t CWzTrackerContextImpl::GetForeground() const
{
    return m_device->GetForeground();
}

CWzInputPointManager* CWzTrackerContextImpl::GetWzInputPointManager()
{
    return m_manager;
}

OdGiWorldGeometry* CWzTrackerContextImpl::GetGiGeometry()
{
    if (m_recorder)
        return m_recorder.get();
    return m_drawContext ? m_drawContext->GetGiGeometry() : nullptr;
}

void CWzTrackerContextImpl::CacheMe(const CWzTracker* tracker, bool cacheMe, int callOrder)
{
    m_manager->CacheMe(tracker, cacheMe, callOrder);
}

void CWzTrackerContextImpl::AllowRegenAbort(bool allow)
{
    if (m_drawContext)
        m_drawContext->AllowRegenAbort(allow);
}

bool CWzTrackerContextImpl::CheckRegenAbort() const
{
    return m_drawContext && m_drawContext->CheckRegenAbort();
}

void CWzTrackerContextImpl::DrawDrawable(const OdDbFullSubentPath& path, bool dragging, DrawDecoration decoration)
{
    const OdDbObjectIdArray& ids = path.objectIds();
    const OdDbEntityPtr entity = m_drawContext && !ids.isEmpty() ? OdDbEntity::cast(ids.last().openObject()) : nullptr;
    if (!entity)
        return;

    OdGsMarkerArray markers;
    const bool isPart = path.subentId().type() != OdDb::kNullSubentType && !DrawInfo().IsDrawSkipped();
    if (isPart && entity->getGsMarkersAtSubentPath(path, markers) != eOk)
        markers.clear();
    const bool isNested = ids.size() > 1;
    if (!isNested && CacheAsNode(*entity, markers, dragging, decoration))
        return;

    CWzGL* layer = GLLayer();
    const DecorationScope decorated(*m_drawContext, layer, m_device->userGiContext(), dragging, decoration);
    std::optional<CWzModelTransformGuard> transform;
    if (isNested && !m_recorder)
        transform.emplace(m_drawContext.get(), CWzGeomUtils::GetTransform(path));

    std::optional<ClearedDrawModesScope> plainNode;
    if (!markers.isEmpty() && NodeOf(*entity))
    {
        m_drawContext->UpdateTraits();
        plainNode.emplace(*NodeOf(*entity));
        m_drawContext->SetHighlightMarkers(markers);
    }

    if (IsWireframeHighlight(layer, decoration))
    {
        wzSetRenderMode(*m_drawContext, OdGsView::k2DOptimized);
        m_drawContext->EnableDrawOrderCorrections(true);
    }
    UpdateStencilMode(layer, DrawInfo());

    if (!isNested)
    {
        if (m_recorder)
            Record(*entity, decoration);
        else
            m_drawContext->DrawObject(entity);
        return;
    }
    if (!m_recorder)
        return DrawThroughReferences(ids, *entity,
                                     [&](const OdGiDrawable& drawable) { m_drawContext->DrawObject(&drawable); });
    const PlacedDrawable placed(*entity, CWzGeomUtils::GetTransform(path));
    DrawThroughReferences(ids, placed, [&](const OdGiDrawable& drawable) { Record(drawable, decoration); });
}

void CWzTrackerContextImpl::DrawDrawable(const OdGiDrawable* drawable, bool dragging, DrawDecoration decoration)
{
    if (!drawable || !m_drawContext || CacheAsNode(*drawable, {}, dragging, decoration))
        return;

    CWzGL* layer = GLLayer();
    const bool hasPlotStyle = drawable->isKindOf(OdDbEntity::desc());
    const DecorationScope decorated(*m_drawContext, layer, hasPlotStyle ? m_device->userGiContext() : nullptr, dragging,
                                    decoration);
    if (IsWireframeHighlight(layer, decoration) || DrawInfo().HasDecoration(CWzViewDrawInfo::kDrawAs2d))
        wzDrawAs2d(*m_drawContext);
    if (HighlightsWithShaders(layer) && DrawInfo().GetRenderMode() == OdGsView::kHiddenLine)
        m_drawContext->EnableDepth(false);
    UpdateStencilMode(layer, DrawInfo());

    if (m_recorder)
        return Record(*drawable, decoration);
    // A painter has no depth to put the parts of an entity in order, and its cached graphics hold them by the kind of
    // primitive; drawn afresh, an outline comes after the fill that it lies over, as in the views.
    if (m_painter)
        DrawInfo().SetUseGsModel(false);
    if (DrawInfo().HasDecoration(CWzViewDrawInfo::kNoDepthTest))
        m_drawContext->EnableDepth(false);
    std::optional<CWzPainterCutOutScope> cutOut;
    if (decoration == CWzViewDrawInfo::kOverHighlights)
    {
        // Where it lies, a picture of its own shows the views instead of the highlights below it, and one with depth
        // leaves them out. Drawn straight over the views, it is drawn again as it looks.
        if (!m_painter)
            m_drawContext->EnableColor(false);
        else if (wzPaintsOverlayPicture(*m_painter))
            cutOut.emplace(*m_painter);
    }
    m_drawContext->DrawObjectExt(drawable);
}

void CWzTrackerContextImpl::StartMultiObjectDraw(const OdDbObjectId& ownerId, DrawDecoration decoration)
{
    if (!m_drawContext)
        return;

    const OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(ownerId.openObject());
    const CWzGsEntityNodeImpl* ownerNode = owner ? wzAsEntityNode(NodeOf(*owner)) : nullptr;
    CWzGsGroupedGeometry* geometry = ownerNode ? ownerNode->GetGroupedGeometry() : nullptr;
    if (geometry)
        m_drawContext->PushGsGeometry(geometry, nullptr);

    CWzViewDrawInfo& info = DrawInfo();
    m_brackets.push_back(
        {info.GetRenderMode(), info.GetDrawDecoration(), m_drawContext->UseDrawOrderCorrector(), geometry != nullptr});
    info.SetDrawDecoration(decoration);
    CWzGL* layer = GLLayer();
    if (decoration == CWzViewDrawInfo::kNegativeHighlight && !HighlightsWithShaders(layer))
        wzDrawAs2d(*m_drawContext);
    UpdateStencilMode(layer, info);
}

void CWzTrackerContextImpl::EndMultiObjectDraw()
{
    if (m_brackets.empty())
        return;
    const CWzMultiObjectDrawState before = m_brackets.back();
    m_brackets.pop_back();
    if (m_brackets.empty())
        m_bracketCache = nullptr;

    m_drawContext->FlushAggregators();
    if (before.ownerGeometryPushed)
        m_drawContext->PopGsGeometry(nullptr);
    DrawInfo().SetDrawDecoration(before.decoration);
    wzSetRenderMode(*m_drawContext, before.renderMode);
    m_drawContext->EnableDrawOrderCorrections(before.drawOrderCorrections);
    UpdateStencilMode(GLLayer(), DrawInfo());
}

CWzViewDrawInfo& CWzTrackerContextImpl::DrawInfo() const
{
    return *m_drawContext->GetViewDrawInfo();
}

CWzGL* CWzTrackerContextImpl::GLLayer() const
{
    // A GL window's picture can be composed with a painter too, and its GL context is not current then.
    CWzDisplayContext* window = m_painter ? nullptr : m_device->GetDisplayContext();
    auto* platform = window ? static_cast<CWzGLPlatformContextImpl*>(window->GetGLPlatformContext()) : nullptr;
    return platform ? platform->GetGLAPI() : nullptr;
}

CWzTrackerGsCache& CWzTrackerContextImpl::Cache() const
{
    if (m_brackets.empty())
        return *m_manager->GetTrackerCache(m_view);
    if (!m_bracketCache)
        m_bracketCache = m_manager->GetTrackerCache(m_view);
    return *m_bracketCache;
}

TrackerBehaviour CWzTrackerContextImpl::CacheHalf() const
{
    const CWzTrackerStatus* status = m_manager->GetCurrentTrackerStatus();
    return status && status->cacheMe ? StaticTrackers : DynamicTrackers;
}

bool CWzTrackerContextImpl::CacheAsNode(const OdGiDrawable& drawable, const OdGsMarkerArray& markers, bool dragging,
                                        DrawDecoration decoration)
{
    if (!m_recorder || !NodeOf(drawable) || dragging || !DrawInfo().UseGsModel())
        return false;
    Cache().CacheNode(NodeOf(drawable), markers, decoration, CacheHalf());
    return true;
}

void CWzTrackerContextImpl::Record(const OdGiDrawable& drawable, DrawDecoration decoration)
{
    if (CWzGsGroupedGeometry* geometry = Cache().GetGroupedGeometry(decoration, CacheHalf(), true))
        m_recorder->DrawDrawable(m_document->GetWzDatabase(), geometry, &drawable);
}
