// What is drawn, and by which road: graphics nodes, plain drawables, visibility, culling and level of detail.

#include "views/context/WzGsMetafileContext.h"

#include "groupedgeometry/WzGsExtentsSize.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsLayerNode.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "kernel/WzSettings.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/gi/conveyor/OdGiClipRegion.h"
#include "views/context/WzStackGuards.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <optional>

namespace
{
/// Boxes that miss each other by this fraction of the smaller one still count as touching.
constexpr double kTouchingFraction = 1e-8;
/// In pixels: anything smaller is drawn as its box.
constexpr double kBoxSize = 2.0;
/// A circle with a radius of this many radii of the reach area is drawn by the arc of it that passes there.
constexpr double kHugeCircleInReaches = 16.0;
/// How nearly two radii of a circle must keep their length and their right angle on the screen for the circle to count
/// as round there, relative to their squared length.
constexpr double kRoundTolerance = 1e-9;
/// How many sizes of the active area geometry may reach beyond it on every side before it is cut. No cut shows so
/// far out, and there single precision and the painter's fixed point still place every pixel.
constexpr double kReachInAreaSizes = 64.0;

/// Whether two perpendicular radii of a circle, taken to the eye, are still the radii of a circle on the screen: a
/// circle seen at a slant, or in a block scaled unevenly, shows as an ellipse.
bool IsRoundImage(const OdGeVector3d& first, const OdGeVector3d& second)
{
    const OdGeVector2d a = first.convert2d();
    const OdGeVector2d b = second.convert2d();
    const double size = a.lengthSqrd();
    return std::abs(size - b.lengthSqrd()) <= kRoundTolerance * size &&
           std::abs(a.dotProduct(b)) <= kRoundTolerance * size;
}

bool IsCompound(std::uint32_t attributeFlags)
{
    return attributeFlags & OdGiDrawable::kDrawableIsCompoundObject;
}

/// The parts of such an object lie on layers of their own, so switching its layer off does not hide it.
bool HasPartsOnOwnLayers(std::uint32_t attributeFlags)
{
    const bool isDimension =
        (attributeFlags & OdGiDrawable::kDrawableIsDimension) == OdGiDrawable::kDrawableIsDimension;
    return !isDimension && (IsCompound(attributeFlags) || (attributeFlags & OdGiDrawable::kDrawableUsesNesting));
}

/// A device's initial update is run only to measure the nodes. The passes that it starts on the way, to fill a cache
/// or to find the view's extents, are no part of that: they need every node.
bool IsInitialUpdate(const CWzViewDrawInfo& info)
{
    const CWzVectorizeDevice* device = info.GetWzView() ? info.GetWzView()->GetWzVectorizeDevice() : nullptr;
    return device && device->IsInitialUpdate() && !info.IsDrawSkipped() && !info.IsExtentsCalculationActive();
}

OdGeExtents3d Transformed(OdGeExtents3d box, const OdGeMatrix3d& transform)
{
    box.transformBy(transform);
    return box;
}
} // namespace

void CWzGsMetafileContext::wz_draw(const OdGiDrawable* drawable)
{
    if (!drawable)
        return;
    CWzViewDrawInfo& info = *GetViewDrawInfo();
    if (m_nodeStatuses.empty() && !drawable->isPersistent())
        info.SetUseGsModel(false);
    if (!info.UseGsModel())
        return DrawWithoutModel(drawable);

    if (!drawable->gsNode() && drawable->isPersistent() && m_model && m_model->IsEnabled())
        m_model->CreateGsNode(drawable);
    if (CWzGsEntityNodeImpl* node = wzAsEntityNode(wzGsNodeFromObject(drawable)))
        DrawGsNode(node, m_activeNodeStatus && m_activeNodeStatus->IsCompletelyInside());
    else
        CWzViewDrawContextImpl::wz_draw(drawable);
}

/// A node that exists still spares the work of vectorising what is out of sight.
void CWzGsMetafileContext::DrawWithoutModel(const OdGiDrawable* drawable)
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    CWzGsEntityNodeImpl* node = wzAsEntityNode(wzGsNodeFromObject(drawable));
    if (node && !info.IsExtentsCalculationActive())
    {
        OdGeExtents3d box;
        if (node->IsSizeCalculated() || !node->IsSingleSegment(&box))
            box = node->GetExtents(info.GetWzView());
        if (box.isValidExtents() && !CheckExtents(box, false) && !node->HasGraphics())
            return;
    }

    // The pictures of an underlay's pages are framed by the underlay, by PDFFRAME.
    std::optional<CWzImageFramesOffGuard> unframed;
    if (drawable->isA()->isDerivedFrom(OdDbUnderlayReference::desc()))
        unframed.emplace(GetViewDrawInfo());
    // What a reference shows fades as it does when drawn from the recorded graphics of its block.
    const auto* block = wzKindOf<OdDbBlockTableRecord>(drawable);
    const QScopedValueRollback inReference(m_referencedDrawingDepth,
                                           m_referencedDrawingDepth + (block && block->isFromExternalReference()));
    try
    {
        if (node && node->UseSimplifiedDraw(this) && !info.IsDragging())
            DrawGsNode(node, m_activeNodeStatus && m_activeNodeStatus->IsCompletelyInside());
        else
            CWzViewDrawContextImpl::wz_draw(drawable);
    }
    catch (const OdError&)
    {
        // A drawable that fails costs only itself.
    }
}

bool CWzGsMetafileContext::DrawGsNode(CWzGsNode* gsNode, bool completelyInside)
{
    auto* node = static_cast<CWzGsEntityNodeImpl*>(gsNode);
    CWzGsEntityNodeImpl* parent =
        m_activeNodeStatus && m_activeNodeStatus->GetGsNode() != node ? m_activeNodeStatus->GetGsNode() : nullptr;
    if (CheckRegenAbort() || node->HasFlag(kGsNodeDetached | kGsNodeErased) || IsNodeOutOfSight(node))
        return false;

    node->UpdateLayerNode(this);
    if (!NeedDraw(node->GetTraits(), false))
        return false;
    const std::uint32_t outerMode = m_drawMode;
    const QScopedValueRollback<std::uint32_t> mode(m_drawMode, outerMode | node->GetDrawModes());
    if (m_drawMode & WzDrawMode::kNotDrawn)
        return false;

    OdGePoint3d onlyPoint;
    CWzNodeStatus status(node, false, completelyInside);
    const CWzNodeStatusStackGuard guard(this, &status);
    ReduceToPointIfTiny(node, onlyPoint);
    try
    {
        DrawNodeInMode(parent, node, outerMode);
    }
    catch (const OdError&)
    {
        // A node that fails costs only itself.
    }
    return status.IsDrawn();
}

void CWzGsMetafileContext::DrawNodesTogether(CWzGsGroupedGeometry& geometry)
{
    if (CheckRegenAbort())
        return geometry.ClearDrawLists();
    CWzNodeStatus status(nullptr, false, false);
    const CWzNodeStatusStackGuard guard(this, &status);
    geometry.DrawDrawLists(this);
}

void CWzGsMetafileContext::DrawNodesInARow(const std::vector<CWzGsEntityNodeImpl*>& nodes)
{
    for (CWzGsEntityNodeImpl* node : nodes)
    {
        if (CheckRegenAbort())
            return;
        CWzGsMetafileContext::DrawGsNode(node, false);
    }
}

bool CWzGsMetafileContext::ClaimsVectorization(const CWzGsEntityNodeImpl* node, const CWzGsGroupedGeometryItem* item)
{
    return m_vectorizingItems.try_emplace(node, item).first->second == item;
}

/// A node whose size is not known yet is never out of sight: it must be drawn once to be measured.
bool CWzGsMetafileContext::IsNodeOutOfSight(CWzGsEntityNodeImpl* node) const
{
    if (!node->IsSizeCalculated())
        return false;
    if (node->HasFlag(kGsNodeInvisible) || IsInitialUpdate(*GetViewDrawInfo()))
        return true;
    if (!WzSettings().kernelOptions.Has(KernelOption::CullNodesByExtents) || node->HasFlag(kGsNodeBlock))
        return false;
    const OdGeExtents3d& box = node->GetExtents(GetViewDrawInfo()->GetWzView());
    return box.isValidExtents() && !node->HasGraphics() &&
           !CheckExtents(Transformed(box, m_matrices.GetWorldToModelMatrix()), false);
}

/// The active status comes to point at the caller's point.
void CWzGsMetafileContext::ReduceToPointIfTiny(CWzGsEntityNodeImpl* node, OdGePoint3d& point)
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    const double size = node->GetItemExtents();
    const bool tiny = size > 0.0 && size < GetScreenPixelSize();
    if (!tiny || info.IsInsideSelect() || m_activeNodeStatus->IsReducedToPointOrBox() || node->HasGraphics())
        return;
    point = node->GetExtents(info.GetWzView()).maxPoint();
    m_activeNodeStatus->SetOnlyPoint(&point);
}

void CWzGsMetafileContext::DrawNodeInMode(CWzGsEntityNodeImpl* parent, CWzGsEntityNodeImpl* node,
                                          std::uint32_t outerMode)
{
    const QScopedValueRollback baseOrder(m_baseDrawOrder,
                                         m_baseDrawOrder + m_currentDrawOrder / m_drawOrderDenominator);
    const QScopedValueRollback fade(m_fadeCounter, m_fadeCounter - (m_drawMode & WzDrawMode::kUnfaded ? 1 : 0));
    // A point or a box looks the same in every draw mode.
    const bool tellRenderer = m_drawMode != outerMode && !m_activeNodeStatus->IsReducedToPointOrBox();
    if (tellRenderer)
        OnDrawModeChanged(m_drawMode);
    m_renderModeDependent = true;
    const auto leave = qScopeGuard([&, nodeMode = m_drawMode] {
        m_gate.PostDraw();
        m_renderModeDependent = false;
        // The marker filter may have changed the mode while the node drew.
        if (tellRenderer || m_drawMode != nodeMode)
            OnDrawModeChanged(outerMode);
    });

    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    setRenderMode(info.GetRenderMode());
    if (info.HasDebugMode(CWzViewDrawInfo::kDebugNoTraits))
        node->Draw(this, true, true, nullptr);
    else
        OldDraw(parent, node);
}

void CWzGsMetafileContext::OldDraw(CWzGsEntityNodeImpl* parent, CWzGsEntityNodeImpl* node)
{
    // The parent goes on drawing afterwards, and its next child must inherit from it rather than from this node.
    const OdGiSubEntityTraitsData outerTraits = m_traits.GetEntityTraitsData();
    const auto restoreTraits = qScopeGuard([&] { m_traits.SetEntityTraitsData(outerTraits); });

    const CWzGiSubEntityTraitsData* parentTraits = parent ? parent->GetTraits() : nullptr;
    const bool nested = (parentTraits && IsCompound(parentTraits->GetAttributeFlags())) ||
                        (m_activeNodeStatus && IsCompound(m_activeNodeStatus->GetFlagsOfSetAttributes()));
    if (!nested)
    {
        if (TakeNodeTraits(node))
            node->Draw(this, true, true, nullptr);
        return;
    }

    // The traits of the compound object, current until now, become what "by block" means for the node.
    OdGiSubEntityTraitsData* outerByBlock = m_traits.GetByBlockTraitsData();
    OdGiSubEntityTraitsData byBlock = outerTraits;
    m_traits.AffectTraits(outerByBlock, byBlock);
    const bool wasInsideCompound = m_gate.controlFlags() & CWzGsViewGate::kDrawingCompoundContents;
    const auto restore = qScopeGuard([&] {
        m_gate.setControlFlags(CWzGsViewGate::kDrawingCompoundContents, wasInsideCompound);
        m_traits.SetByBlockTraitsData(outerByBlock);
    });
    m_traits.SetByBlockTraitsData(&byBlock);

    if (!TakeNodeTraits(node))
        return;
    m_gate.setControlFlags(CWzGsViewGate::kDrawingCompoundContents, true);
    node->Draw(this, true, true, nullptr);
}

/// Makes the node's traits current, and answers whether it is to be drawn with them.
bool CWzGsMetafileContext::TakeNodeTraits(CWzGsEntityNodeImpl* node)
{
    m_traits.SetAttributes(node);
    bool needDraw = NeedDraw(node->GetTraits(), true);
    if (!needDraw && !node->IsSizeCalculated())
    {
        m_activeNodeStatus->SetDrawForExtents(true);
        needDraw = true;
    }
    UpdateNeedDraw(needDraw);
    return needDraw;
}

bool CWzGsMetafileContext::NeedDraw(const CWzGiSubEntityTraitsData* traits, bool resolveLayer)
{
    if (!traits || (m_activeNodeStatus && m_activeNodeStatus->IsDrawForExtents()))
        return true;

    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    const bool highlighted = (m_drawMode & WzDrawMode::kHighlighted) || info.HasDecoration(kWzAnyHighlight);
    const bool shaded = info.GetRenderMode() > OdGsView::kHiddenLine;
    if (traits->IsSelectionGeom() && !info.IsInsideSelect() && !(highlighted && shaded))
        return false;
    if (highlighted && (traits->GetDrawFlags() & OdGiSubEntityTraits::kExcludeFromHighlighting))
        return false;
    if (!highlighted && (traits->GetSelectionFlags() & OdGiSubEntityTraits::kHighlightingGeometry))
        return false;
    if ((traits->GetAttributeFlags() & OdGiDrawable::kDrawableIsInvisible) &&
        !(m_gate.controlFlags() & CWzGsViewGate::kDrawInvisibleEnts))
        return false;

    const CWzGsLayerNode* layer = traits->GetLayerNode();
    if (layer && layer->IsLayerZero())
    {
        if (!resolveLayer)
            return true;
        if (const OdGiSubEntityTraitsData* byBlock = m_traits.GetByBlockTraitsData())
            layer = FindOrCreateLayerNode(byBlock->layer());
    }
    return !layer || IsLayerShown(*layer, traits->GetAttributeFlags());
}

const CWzGsLayerNode* CWzGsMetafileContext::FindOrCreateLayerNode(OdDbStub* layer) const
{
    return CWzGsLayerNode::FindOrCreate(m_model, layer);
}

bool CWzGsMetafileContext::IsLayerShown(const CWzGsLayerNode& layer, std::uint32_t attributeFlags) const
{
    const std::uint32_t controlFlags = m_gate.controlFlags();
    if (GetViewDrawInfo()->IsPlotGeneration() && !layer.IsPlottable())
        return false;
    if (layer.IsFrozen() && !(controlFlags & CWzGsViewGate::kDrawLayerFrozen))
        return false;
    return (controlFlags & CWzGsViewGate::kDrawLayerOff) || HasPartsOnOwnLayers(attributeFlags) || !layer.IsOff();
}

bool CWzGsMetafileContext::DrawDrawable(std::uint32_t, const OdGiDrawable* drawable, bool worldDraw, bool viewportDraw)
{
    if (CheckRegenAbort())
        return false;

    const auto repairStacks =
        qScopeGuard([this, transforms = m_matrices.GetTransformsCount(), clips = m_matrices.GetClipCount()] {
            while (m_matrices.GetTransformsCount() > transforms)
                m_matrices.PopModelTransform();
            while (m_matrices.GetClipCount() > clips)
                m_matrices.PopClipBoundary();
        });
    bool complete = false;
    try
    {
        complete = worldDraw && wz_worldDraw(drawable);
        if (viewportDraw && !complete && !(m_gate.controlFlags() & CWzGsViewGate::kSuppressViewportDraw))
            wz_viewportDraw(drawable);
    }
    catch (const OdError&)
    {
        // A drawable that fails costs only itself.
    }
    return complete;
}

bool CWzGsMetafileContext::CheckExtents(const OdGeExtents3d& box, bool inOutputSpace) const
{
    if (!m_isCulling)
        return true;
    if (m_matrices.IsEmptyClippingArea())
        return false;
    if (!box.isValidExtents())
        return true;

    const OdGeExtents3d eye =
        Transformed(box, inOutputSpace ? m_matrices.GetOutputToEyeMatrix() : m_matrices.GetModelToEyeMatrix());
    const OdGeExtents3d& area = m_activeArea;
    const double gap = std::max({area.minPoint().x - eye.maxPoint().x, area.minPoint().y - eye.maxPoint().y,
                                 eye.minPoint().x - area.maxPoint().x, eye.minPoint().y - area.maxPoint().y});
    const double tolerance =
        std::max(kTouchingReach, kTouchingFraction * std::min(area.diagonal().length(), eye.diagonal().length()));
    return !(gap > tolerance);
}

bool CWzGsMetafileContext::IsWhollyInActiveArea(const OdGeExtents3d& box) const
{
    if (m_matrices.IsEmptyClippingArea() || !box.isValidExtents())
        return false;
    const OdGeExtents3d eye = Transformed(box, m_matrices.GetModelToEyeMatrix());
    return m_activeArea.convert2d().contains(eye.convert2d());
}

OdGeExtents2d CWzGsMetafileContext::ReachArea() const
{
    const OdGeExtents2d area = m_activeArea.convert2d();
    const OdGeVector2d size = area.diagonal();
    const double margin = kReachInAreaSizes * std::max(size.x, size.y);
    if (GetViewDrawInfo()->IsPerspective() || !area.isValidExtents() || !(margin > 0.0))
        return {};
    return {area.minPoint() - OdGeVector2d(margin, margin), area.maxPoint() + OdGeVector2d(margin, margin)};
}

bool CWzGsMetafileContext::ReachesFar(const OdGeExtents3d& box, bool inOutputSpace) const
{
    const OdGeExtents2d reach = ReachArea();
    const OdGeMatrix3d& toEye = inOutputSpace ? m_matrices.GetOutputToEyeMatrix() : m_matrices.GetModelToEyeMatrix();
    return reach.isValidExtents() && box.isValidExtents() && !reach.contains(Transformed(box, toEye).convert2d());
}

bool CWzGsMetafileContext::ReachesFar(const OdGeExtents3d* extents, const CWzModifierTransformations* modifiers) const
{
    if (!extents)
        return false;
    // A list without instances draws the record once, where it is, as no list does.
    if (!wzHasInstances(modifiers))
        return ReachesFar(*extents, false);
    return std::ranges::any_of(modifiers->GetModifiers(), [&](const CWzGsNodeModifierList::Entry& instance) {
        if (!instance)
            return false;
        OdGeExtents3d placed = *extents;
        placed.transformBy(modifiers->GetInstanceTransform(*instance));
        return ReachesFar(placed, true);
    });
}

bool CWzGsMetafileContext::ClipToReach(OdGePoint3d& start, OdGePoint3d& end, bool inOutputSpace) const
{
    const OdGeExtents2d reach = ReachArea();
    if (!reach.isValidExtents())
        return true;
    const OdGeMatrix3d& toEye = inOutputSpace ? m_matrices.GetOutputToEyeMatrix() : m_matrices.GetModelToEyeMatrix();
    const OdGePoint3d eye[] = {toEye * start, toEye * end};
    OdGePoint3d kept[] = {eye[0], eye[1]};
    if (reach.contains(kept[0].convert2d()) && reach.contains(kept[1].convert2d()))
        return true;
    if (!odgiClipSegment(kept[0], kept[1], reach))
        return false;

    const OdGeMatrix3d& fromEye = inOutputSpace ? m_matrices.GetEyeToOutputMatrix() : m_matrices.GetEyeToModelMatrix();
    const auto moved = [](const OdGePoint3d& a, const OdGePoint3d& b) {
        return a.x != b.x || a.y != b.y || a.z != b.z;
    };
    if (moved(kept[0], eye[0]))
        start = fromEye * kept[0];
    if (moved(kept[1], eye[1]))
        end = fromEye * kept[1];
    return true;
}

CWzGsMetafileContext::HugeCircle CWzGsMetafileContext::FindNearArc(const OdGePoint3d& center, double radius,
                                                                   const OdGeVector3d& normal,
                                                                   OdGeVector3d& startVector, double& sweep) const
{
    const OdGeExtents2d reach = ReachArea();
    const OdGeMatrix3d& toEye = m_matrices.GetModelToEyeMatrix();
    // Only a circle that faces the eye, in a block scaled evenly, stays round there; a filled one keeps its whole
    // outline.
    const OdGeVector3d across = normal.perpVector().normal() * radius;
    const OdGeVector3d eyeAcross = toEye * across;
    const OdGeVector3d eyeAlong = toEye * normal.normal().crossProduct(across);
    if (!reach.isValidExtents() || !IsRoundImage(eyeAcross, eyeAlong) ||
        m_gate.effectiveTraits().fillType() == kOdGiFillAlways)
        return HugeCircle::NotHuge;

    const double eyeRadius = eyeAcross.length();
    const double reachRadius = reach.diagonal().length() / 2;
    if (!(eyeRadius > kHugeCircleInReaches * reachRadius))
        return HugeCircle::NotHuge;

    // Where the circle meets the disc round the reach: the law of cosines in the form that keeps its precision when
    // the circle's radius and the distance to its center are alike and large.
    const OdGePoint3d eyeCenter = toEye * center;
    const OdGeVector2d toReach = reach.center() - eyeCenter.convert2d();
    const double distance = toReach.length();
    const double miss = eyeRadius - distance;
    if (!(std::abs(miss) < reachRadius))
        return HugeCircle::Unseen;
    const double halfAngle =
        2 * std::asin(std::sqrt((reachRadius * reachRadius - miss * miss) / (4 * eyeRadius * distance)));

    // Counter-clockwise about the normal, which the eye may see from behind, or mirrored by the block.
    const bool isCounterClockwise = eyeAcross.x * eyeAlong.y - eyeAcross.y * eyeAlong.x > 0;
    const double startAngle = isCounterClockwise ? -halfAngle : halfAngle;
    const OdGeVector2d start = (toReach / distance).rotateBy(startAngle);
    startVector = m_matrices.GetEyeToModelMatrix() * OdGeVector3d(start.x, start.y, 0.0);
    sweep = 2 * halfAngle;
    return HugeCircle::NearArc;
}

bool CWzGsMetafileContext::CheckSmallObjects(const OdGeExtents3d* box, const OdGeMatrix3d* toOutput)
{
    if (!box)
        return false;
    const bool inOutputSpace = toOutput != nullptr;
    const OdGeExtents3d placed = inOutputSpace ? Transformed(*box, *toOutput) : *box;
    if (!CheckExtents(placed, inOutputSpace))
        return true;

    const double size = wzExtentsSize(placed);
    const double pixel = inOutputSpace ? m_resolution.outputPixelSize : m_resolution.modelPixelSize;
    if (size < pixel)
        DrawPoint(placed.center(), m_traits.GetEffectiveColor(), inOutputSpace);
    else if (size < kBoxSize * pixel)
        DrawBox(placed, m_traits.GetEffectiveColor(), inOutputSpace);
    else
        return false;
    return m_activeNodeStatus && m_activeNodeStatus->IsDrawn();
}

std::uint32_t CWzGsMetafileContext::wz_setAttributes(const OdGiDrawable* drawable)
{
    if (!drawable)
        return 0;
    // While a node records its traits it is the drawable that must be asked.
    CWzGsEntityNodeImpl* node =
        GetViewDrawInfo()->UseGsModel() && !m_writableTraits ? wzAsEntityNode(wzGsNodeFromObject(drawable)) : nullptr;
    if (!node)
        return CWzViewDrawContextImpl::wz_setAttributes(drawable);
    node->UpdateLayerNode(this);
    m_traits.SetAttributes(node);
    return 0;
}

OdDbStub* CWzGsMetafileContext::wz_switchLayer(OdDbStub* layer) const
{
    // The SDK asks from const queries, but switching layers is what brings its cached traits up to date.
    if (CWzGsLayerNode* node = CWzGsLayerNode::FromStub(layer))
        return node->ApplyLayerTraits(const_cast<CWzGsMetafileContext*>(this));
    return CWzViewDrawContextImpl::wz_switchLayer(layer);
}

void CWzGsMetafileContext::wz_affectTraits(const OdGiSubEntityTraitsData* source,
                                           OdGiSubEntityTraitsData& destination) const
{
    if (GetViewDrawInfo()->HasDebugMode(CWzViewDrawInfo::kDebugNoTraits))
        return;
    CWzViewDrawContextImpl::wz_affectTraits(source, destination);
    const_cast<CWzGsMetafileContext*>(this)->InvalidateContextTraits();
}
