// The pass, and the stacks of what is being drawn.

#include "views/context/WzGsMetafileContext.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzInputPointManager.h"
#include "kernel/WzResources.h"
#include "kernel/WzSettings.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "views/context/WzStackGuards.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSurfaceFormat>

#include <optional>
#include <utility>

namespace
{
/// Deeper than drawings nest, so that drawing allocates nothing for its stacks.
constexpr std::size_t kUsualStackDepth = 64;

// The depth range is shared out so that highlights lie above everything that they decorate.
constexpr double kNormalBaseDrawOrder = 0.1;
constexpr double kHighlightBaseDrawOrder = 0.6;
// Depth is order / 2.5 + base, so orders from 0 to 1 fill 0.1 to 0.5 for normal drawing and 0.6 to
// 1.0 for highlights. A smaller denominator or closer bases would let the two bands overlap.
constexpr double kDrawOrderDenominator = 2.5;

/// The pick box around the cursor, in the eye coordinates of the pass.
std::optional<OdGeExtents3d> PickBoxArea(const CWzViewDrawInfo& info)
{
    const CWzDocument* document = ACTIVE_DOCUMENT();
    const CWzView* view = document ? document->GetActiveWzView() : nullptr;
    if (!view || !document->GetWzInputPointManager())
        return std::nullopt;

    // Turns the pick box size from screen into eye units. A vector ignores the view's translation,
    // and taking its length makes the result independent of the view's rotation.
    const double reach =
        (view->getEyeToScreenMatrix().inverse() * OdGeVector3d(WzSettings().pickBox, 0.0, 0.0)).length();
    const OdGePoint3d center = info.GetWorldToEyeMatrix() * document->GetWzInputPointManager()->GetPrimaryPoint();
    constexpr double kDepth = CWzViewDrawInfo::kUnboundedDepth;
    // Only x and y limit the area; the depth runs to the unbounded value both ways, so nothing is
    // culled for its distance from the viewer.
    return OdGeExtents3d({center.x - reach, center.y - reach, -kDepth}, {center.x + reach, center.y + reach, kDepth});
}
} // namespace

CWzGsMetafileContext::CWzGsMetafileContext()
{
    m_nodeStatuses.reserve(kUsualStackDepth);
    m_subRecords.reserve(kUsualStackDepth);
    m_geometries.reserve(kUsualStackDepth);
    m_gate.SetWzViewDrawContext(this);
    m_traits.StartVectorization(this, &m_gate);
}

CWzGsMetafileContext::~CWzGsMetafileContext() = default;

void CWzGsMetafileContext::AdjustBeforeUpdate(CWzVectorizeDevice& device, CWzViewDrawInfo& info, CWzView& view)
{
    device.AdjustBeforeUpdate(*this, info, view);
}

void CWzGsMetafileContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    // A pass begun inside a running vectorization keeps the levels, because the transforms of the
    // outer one are still pushed.
    if (!InsideVectorization())
    {
        // Pixel sizes of an earlier pass do not survive a zoom.
        m_transformLevels.clear();
        m_transformDepth = 0;
    }
    // Setting up the gate may already ask for matrices; they are taken again once it has its camera.
    m_matrices.StartVectorization(this, &m_gate);
    CWzViewDrawContextImpl::BeginUpdate(info);
    m_matrices.StartVectorization(this, &m_gate);

    // Without a database the model of the previous pass stays in place.
    if (CWzDatabase* database = info.GetWzDatabase())
        m_model = static_cast<CWzGsModelImpl*>(database->GetGsModel());
    m_fadeCounter = info.IsFadeMode() ? 1 : 0;
    // Assigned directly rather than through SetDrawMode, so OnDrawModeChanged is not called at the
    // start of a pass.
    m_drawMode = 0;
    m_drawPolygonsAsLines = m_renderModeDependent = false;
    m_currentDrawOrder = 0.0;
    // The setters for base and denominator are public, so both are put back here; otherwise a
    // value set during one pass would shift the depths of the next.
    m_baseDrawOrder = kNormalBaseDrawOrder;
    m_drawOrderDenominator = kDrawOrderDenominator;
    InitExtents();
    UpdatePixelSize();
    SetActiveArea(InitialActiveArea());

    // What is switched off still counts towards the extents.
    m_gate.setControlFlags(CWzGsViewGate::kDrawLayerOff, info.IsExtentsCalculationActive());
    // Makes the first UpdateTraits of the pass see a change, so that a renderer builds its pens
    // afresh even if the traits equal those of the last pass.
    InvalidateContextTraits();
    // Reading the flag also clears it, which limits SetLayerNodesCurrent to one pass; the next one
    // updates the layer nodes again unless it is told anew.
    if (!std::exchange(m_areLayerNodesCurrent, false))
        CWzGsModelImpl::UpdateLayerNodes(info);

    if (info.HasDebugMode(CWzViewDrawInfo::kDebugNoLinetyper) || info.IsDrawSkipped() ||
        (info.IsRapidMode() && info.UseLinetyper()))
        m_gate.GetLinetyper()->disable();
    EnableGeProtection(true);
    ReadHighlightStyle();
}

// The pick box replaces the view's area only if the option is on and there is an active view with
// an input point manager; otherwise the area comes from the draw info.
OdGeExtents3d CWzGsMetafileContext::InitialActiveArea() const
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    if (WzSettings().kernelOptions.Has(KernelOption::PickBoxActiveArea))
        if (const auto area = PickBoxArea(info))
            return *area;
    return info.GetInitialActiveAreaInViewCoordinates();
}

void CWzGsMetafileContext::ReadHighlightStyle()
{
    const CWzSettings& settings = WzSettings();
    const bool colored = settings.highlightStyle != HighlightStyle::Classic && GetWzResources()->IsProduct();
    m_highlightStyle = colored ? WzEntityHighlightStyle::Color : WzEntityHighlightStyle::Stipple;
    // In the stipple style the two colours keep their former values, so they mean something only
    // while the style is Color.
    if (colored)
    {
        m_trackHighlightColor = settings.trackHighlightColor;
        m_highlightColor = settings.highlightColor;
    }
}

void CWzGsMetafileContext::EndUpdate()
{
    EnableGeProtection(false);
    // Enables the linetyper whether or not BeginUpdate disabled it, so that the switch does not
    // outlast the pass.
    m_gate.GetLinetyper()->enable();
    CWzViewDrawContextImpl::EndUpdate();
}

void CWzGsMetafileContext::DrawObject(const OdGiDrawable* drawable)
{
    if (!drawable)
        return;

    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    const bool isAmongHighlights = info.HasDecoration(kWzAnyHighlight | CWzViewDrawInfo::kOverHighlights);
    // Raises the base to 0.6 for this drawable and what it nests. The rollback restores the old
    // base on every way out, so the next drawable does not inherit the highlight band.
    const QScopedValueRollback baseOrder(m_baseDrawOrder,
                                         isAmongHighlights ? kHighlightBaseDrawOrder : m_baseDrawOrder);
    // A counter rather than a flag: a faded drawable in a fading pass counts 2, and falls back to
    // 1 afterwards, so the pass goes on fading.
    const QScopedValueRollback fade(m_fadeCounter,
                                    m_fadeCounter + (info.HasDecoration(CWzViewDrawInfo::kFaded) ? 1 : 0));
    // What the marker filter decides for this drawable's last part must not reach the next drawable.
    const auto endFilter = qScopeGuard([this, mode = m_drawMode, skipped = info.IsDrawSkipped()] {
        GetViewDrawInfo()->SetDrawSkipped(skipped);
        SetDrawMode(mode);
    });
    m_currentDrawOrder = 0.0;

    // The stack holds only a pointer to this local status. The guard is declared after it and
    // therefore destroyed first, so the pointer is popped before the status goes away.
    CWzNodeStatus status(wzAsEntityNode(wzGsNodeFromObject(drawable)), false, false);
    const CWzNodeStatusStackGuard guard(this, &status);
    wz_draw(drawable);
}

bool CWzGsMetafileContext::CanUsePrimitiveRestart() const
{
    return !WzSettings().kernelOptions.Has(KernelOption::NoPrimitiveRestart) &&
           QSurfaceFormat::defaultFormat().profile() == QSurfaceFormat::CoreProfile &&
           CWzGLDriverInfo::canUseCoreProfile();
}

void CWzGsMetafileContext::UpdateTraits()
{
    // The result is dropped; the call is made for its effect on the gate, before the flag is read.
    m_gate.effectiveTraits();
    // The flag is cleared before OnTraitsModified runs, so an invalidation made in there is kept
    // for the next call.
    if (std::exchange(m_traitsInvalid, false) && !IsDrawSkipped())
        OnTraitsModified();
}

void CWzGsMetafileContext::SaveVisiblePoint()
{
    // Must come first, since the colour noted below is the effective one.
    UpdateTraits();
    if (m_activeNodeStatus)
        m_activeNodeStatus->SetDrawn(m_traits.GetEffectiveColor());
}

void CWzGsMetafileContext::SetDrawMode(std::uint32_t mode)
{
    // The new mode is already stored when the hook runs, so an override may call IsHidden or
    // IsHighlighted. Setting the same mode again does nothing.
    if (std::exchange(m_drawMode, mode) != mode)
        OnDrawModeChanged(mode);
}

bool CWzGsMetafileContext::IsHidden() const
{
    return (m_drawMode & WzDrawMode::kHidden) || GetViewDrawInfo()->HasDecoration(CWzViewDrawInfo::kHidden);
}

bool CWzGsMetafileContext::IsHighlighted() const
{
    return (m_drawMode & WzDrawMode::kHighlighted) || GetViewDrawInfo()->HasDecoration(CWzViewDrawInfo::kHighlighted);
}

bool CWzGsMetafileContext::IsNegativeHighlighted() const
{
    return GetViewDrawInfo()->HasDecoration(CWzViewDrawInfo::kNegativeHighlight);
}

bool CWzGsMetafileContext::IsTrackHighlighted() const
{
    return GetViewDrawInfo()->HasDecoration(CWzViewDrawInfo::kTrackHighlight);
}

void CWzGsMetafileContext::SetHighlightMarkers(const OdGsMarkerArray& markers)
{
    // Two copies with two uses: PushNodeStatus takes the first marker in the caller's order, while
    // PassesMarkerFilter needs a sorted list for its binary search. Given 7, 3, the node gets
    // marker 7 and the search runs over 3, 7.
    m_sortedMarkers = m_highlightedMarkers = markers;
    std::ranges::sort(m_sortedMarkers);
}

void CWzGsMetafileContext::PushNodeStatus(CWzNodeStatus* status)
{
    if (const CWzNodeStatus* parent = m_activeNodeStatus)
    {
        // A nested status can gain these two properties from its parent but not lose its own. An
        // outermost status is left as its creator set it.
        status->SetDrawForExtents(status->IsDrawForExtents() || parent->IsDrawForExtents());
        status->SetCompletelyInside(status->IsCompletelyInside() || parent->IsCompletelyInside());
        status->SetFlagsOfSetAttributes(parent->GetFlagsOfSetAttributes());
        status->SetOnlyPoint(parent->GetOnlyPoint());
        status->SetOnlyBox(nullptr);
    }
    m_traits.SA_setGsMarker(m_highlightedMarkers.empty() ? kNoMarker : m_highlightedMarkers.front());
    m_nodeStatuses.push_back(status);
    m_activeNodeStatus = status;
}

void CWzGsMetafileContext::PopNodeStatus()
{
    // Refers to the status itself, not to the stack's element, so it stays valid after pop_back.
    const CWzNodeStatus& popped = *m_nodeStatuses.back();
    m_nodeStatuses.pop_back();
    m_activeNodeStatus = m_nodeStatuses.empty() ? nullptr : m_nodeStatuses.back();

    // Reports to all enclosing statuses, not just the parent. Flags are only ever switched on
    // here, so an outer status can end with points both inside and outside.
    for (CWzNodeStatus* outer : m_nodeStatuses)
    {
        if (popped.IsDrawn())
            outer->SetDrawn(popped.GetLastUsedColor());
        if (popped.IsOnePointInside())
            outer->SetOnePointInside(true);
        if (popped.IsOnePointOutside())
            outer->SetOnePointOutside(true);
    }
}

void CWzGsMetafileContext::PushGsGeometry(CWzGsGroupedGeometry* geometry, CWzModifierTransformations* modifiers)
{
    // Pushing the geometry that is already on top adds an entry but no transform, as its matrix is
    // in force. The entry is still needed to keep pushes and pops paired.
    const bool alreadyInside = GetActiveGeometry() == geometry;
    m_geometries.push_back(geometry);
    if (alreadyInside)
        return;
    m_matrices.PushModelTransform(geometry->GetGeometryToModelMatrix());
    if (modifiers)
        modifiers->PushTransform(geometry->GetGeometryToModelMatrix());
}

void CWzGsMetafileContext::PopGsGeometry(CWzModifierTransformations* modifiers)
{
    const CWzGsGroupedGeometry* geometry = m_geometries.back();
    m_geometries.pop_back();
    // Mirrors the push: for A, A the first pop still finds A on top and leaves the transform, and
    // the second removes it. The caller must pass the same modifiers to both, or their transform
    // stack gets out of step.
    if (GetActiveGeometry() == geometry)
        return;
    m_matrices.PopModelTransform();
    if (modifiers)
        modifiers->PopTransform();
}

bool CWzGsMetafileContext::IsCompletelyInsideSupported(CWzGsGroupedGeometry* geometry) const
{
    // Applied from right to left: eye to the current model space, on through the geometry's
    // matrix, then to the 2D space of the boxes.
    const OdGeMatrix3d eyeTo2d =
        geometry->GetModelTo2dMatrix() * geometry->GetGeometryToModelMatrix() * m_matrices.GetEyeToModelMatrix();
    // Only the axes are compared, so a mere shift passes, while a rotation, a mirroring or a scale
    // fails: doubling gives an x axis of (2, 0, 0).
    return eyeTo2d.getCsXAxis() == OdGeVector3d::kXAxis && eyeTo2d.getCsYAxis() == OdGeVector3d::kYAxis &&
           eyeTo2d.getCsZAxis() == OdGeVector3d::kZAxis;
}
