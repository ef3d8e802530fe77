/*
 * Draws a nested node once for each of its instances, and as mere points where the instances are
 * too small to see. RefreshExtents takes the node's box and size, and has to run before
 * GetInstanceExtents or the drawing code reads them. Draw sorts out the tiny instances, leaves the
 * others to DrawInstances, and learns from the node status whether and in which colour the points
 * should appear. A draw order belongs to the modifier of one instance or, if none is given, to the
 * item itself.
 */
#include "groupedgeometry/items/WzGsChildItem.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/WzPartOrder.h"
#include "groupedgeometry/chunks/WzSimpleDataStorage.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "kernel/WzSettings.h"
#include "views/context/WzStackGuards.h"

#include <QScopeGuard>

#include <utility>

namespace
{
/// Draws the instances that are smaller than a pixel, each at its own depth where the context has depth.
void DrawCenters(CWzGsMetafileContext* context, const OdGePoint3dArray& centers,
                 const CWzModifierTransformations& instances, std::uint32_t color)
{
    // The center at i takes its depth from instance i, so the two lists must have the same order
    // and length.
    const bool hasDepth = context->UseDrawOrderCorrector();
    for (std::size_t i = 0; i < centers.size(); ++i)
    {
        const CWzModifierDrawOrderScope order(context, hasDepth ? &instances : nullptr, i);
        context->DrawPoint(centers[i], color, false);
    }
}
} // namespace

bool CWzGsChildItem::HasInfiniteGeometry() const
{
    return m_node && m_node->HasGraphics();
}

bool CWzGsChildItem::RefreshExtents(const CWzView* view)
{
    if (!m_node)
        return false;
    if (m_size == kWzSizeUnknown || !m_node->IsSizeCalculated())
    {
        m_extents = m_node->GetExtents(view);
        // Size 0 means nothing to show. A node that is not of zero size but has no valid box keeps
        // the unknown size instead: it still counts as something to show, and the next call asks
        // the node again.
        m_size = m_node->IsZeroSize() ? 0.0 : m_extents.isValidExtents() ? wzExtentsSize(m_extents) : kWzSizeUnknown;
    }
    return m_size != 0.0;
}

bool CWzGsChildItem::GetInstanceExtents(OdGeExtents3d& extents, const CWzGsNodeModifier* modifier) const
{
    // An instance that its clip leaves without a box still counts if the node has infinite
    // geometry. An invalid box cannot be placed and is handed on below as it is.
    if (modifier && m_extents.isValidExtents())
        return modifier->PlaceExtents(m_extents, extents) || HasInfiniteGeometry();
    extents = m_extents;
    return true;
}

bool CWzGsChildItem::GetExtents(OdGeExtents3d& extents, const CWzView* view, const CWzGsNodeModifier* modifier)
{
    return RefreshExtents(view) && GetInstanceExtents(extents, modifier);
}

void CWzGsChildItem::SetDrawOrder(float value, CWzGsNodeModifier* modifier)
{
    (modifier ? modifier->drawOrder : m_drawOrder) = value;
}

float CWzGsChildItem::GetDrawOrder(const CWzGsNodeModifier* modifier) const
{
    return modifier ? modifier->drawOrder : m_drawOrder;
}

void CWzGsChildItem::CorrectDrawOrder(double offset, double scale, CWzGsNodeModifier* modifier)
{
    // The exchange raises the flag and returns its former value, so only the first call has an
    // effect; a second one would scale an order that is already scaled.
    if (!std::exchange(modifier ? modifier->isDrawOrderSet : m_isCorrected, true))
        SetDrawOrder(CWzPartOrder{offset, scale}.Apply(GetDrawOrder(modifier)), modifier);
}

void CWzGsChildItem::SetDrawOrderIndex(std::uint64_t order, CWzGsNodeModifier* modifier)
{
    // An order that has not been corrected yet is left alone.
    if (modifier ? modifier->isDrawOrderSet : m_isCorrected)
        SetDrawOrder(wzWithIntegerPart(GetDrawOrder(modifier), order), modifier);
}

bool CWzGsChildItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers)
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    // RefreshExtents is false without a node, so the code below can rely on m_node.
    if (!modifiers || !RefreshExtents(info->GetWzView()))
        return false;
    // Declared before the guard, which holds its address and therefore has to be destroyed first.
    CWzNodeStatus status(m_node, false, false);
    const CWzNodeStatusStackGuard guard(context, &status);
    modifiers->SetDrawOrderScale(context->GetDrawOrderDenominator());

    OdGePoint3dArray centers;
    CWzModifierTransformations tiny({}, modifiers->GetBaseTransform());
    tiny.SetDrawOrderScale(modifiers->GetDrawOrderScale());
    // During selection no list of centers is passed, so it stays empty and the function returns
    // right after DrawInstances.
    if (m_extents.isValidExtents() && !info->IsExtentsCalculationActive() && !HasInfiniteGeometry())
        wzCalculateModifiedExtents(modifiers->GetModifiers(), context, m_extents,
                                   info->IsInsideSelect() ? nullptr : &centers, &tiny.GetModifiers());

    const bool drawn = DrawInstances(context, *modifiers);
    if (centers.isEmpty())
        return drawn;
    // If every instance was tiny, the node may not have been drawn at all and the status has no
    // colour yet. A pass that only checks visibility then fills it in.
    if (!status.IsDrawn())
        CheckVisibility(context);
    if (status.IsDrawn())
        DrawCenters(context, centers, tiny, status.GetLastUsedColor());
    return drawn;
}

bool CWzGsChildItem::DrawInstances(CWzGsMetafileContext* context, CWzModifierTransformations& modifiers) const
{
    const CWzDrawOrderStateSaver saver(context);
    if (CanDrawInstancesAtOnce(context, modifiers.GetCount()))
        return m_node->DoDraw(context, &modifiers);

    bool drawn = false;
    // The node is drawn anew for each instance. The traits of the owner item are set again after
    // each pass, so that the next one does not start with what the node left behind.
    wzForEachInstance(context, modifiers, [&] {
        drawn |= m_node->DoDraw(context);
        context->GetWzGsTraitsCalculator().SetAttributes(*GetOwnerChunk()->GetOwnerItem()->GetTraits());
    });
    return drawn;
}

bool CWzGsChildItem::CanDrawInstancesAtOnce(const CWzGsMetafileContext* context, std::size_t count) const
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    // A single instance goes through the loop in DrawInstances, whatever the node is.
    return count > 1 && m_node->IsContainer() && !info->IsInsideSelect() && !info->IsExtentsCalculationActive() &&
           !info->HasDecoration(CWzViewDrawInfo::kTrackHighlight) &&
           !WzSettings().kernelOptions.Has(KernelOption::NoInstancedDraw);
}

bool CWzGsChildItem::CheckVisibility(CWzGsMetafileContext* context) const
{
    // The former state is captured before the check is switched on, and comes back on every way
    // out, exceptions included.
    const auto restore =
        qScopeGuard([context, wasOn = context->IsVisibilityCheck()] { context->SetVisibilityCheck(wasOn); });
    context->SetVisibilityCheck(true);
    return m_node->DoDraw(context);
}

bool CWzGsChildItem::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    return Write(stream, IdOf(m_node), m_drawOrderScale) && CWzGsSimpleItem::Serialize(stream);
}

bool CWzGsChildItem::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t nodeId = 0;
    if (!Read(stream, nodeId, m_drawOrderScale) || !CWzGsSimpleItem::Deserialize(stream))
        return false;
    // Set only after everything has been read, so a failed read leaves the former node in place.
    m_node = FromId<CWzGsEntityNodeImpl>(nodeId);
    return true;
}

void CWzGsChildItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsChildItem", sizeof(*this));
}
