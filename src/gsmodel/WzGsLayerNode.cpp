/*
 * Keeps a copy of a layer's properties, so that drawing need not read the layer record each time.
 * InitFromLayer fills the copy, and ApplyLayerTraits writes it into the context's layer traits and
 * then lets the viewport's overrides replace parts of it. Those overrides are worked out on the
 * first request for a viewport and kept until InvalidateLayer.
 */
#include "gsmodel/WzGsLayerNode.h"

#include "common/WzMemoryReport.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "sdk/db/OdDbNames.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/traits/WzGiLayerTraits.h"

namespace
{
// Flags and vectorizer are not carried over, so a copy onto the context's traits leaves those two
// as ApplyLayerTraits set them.
void CopyLayerTraits(const OdGiLayerTraits& from, OdGiLayerTraits& to)
{
    to.setColor(from.color());
    to.setPlotStyleName(from.plotStyleNameType(), from.plotStyleNameId());
    to.setLinetype(from.linetype());
    to.setLineweight(from.lineweight());
    to.setMaterial(from.materialId());
    to.setTransparency(from.transparency());
}
} // namespace

CWzGsLayerNode* CWzGsLayerNode::FromStub(const OdDbStub* layer)
{
    CWzGsNodeImpl* node = wzGsNodeFromStub(layer);
    // A stub may lead to a node of another kind, so the cast depends on this test.
    return node && node->IsLayerNode() ? static_cast<CWzGsLayerNode*>(node) : nullptr;
}

CWzGsLayerNode* CWzGsLayerNode::FindOrCreate(CWzGsModelImpl* model, OdDbStub* layer)
{
    if (CWzGsLayerNode* node = FromStub(layer))
        return node;
    // An erased record still tells how the entities left on it look.
    const auto* record = layer ? wzKindOf<OdDbLayerTableRecord>(layer->object()) : nullptr;
    // The result is null for a null stub, for an object that is no layer record, and for a missing
    // or disabled model.
    return record && model && model->IsEnabled() ? static_cast<CWzGsLayerNode*>(model->CreateGsNode(record)) : nullptr;
}

CWzGsLayerNode::CWzGsLayerNode(CWzGsModelImpl* model, const OdDbLayerTableRecord* layer) : CWzGsNodeImpl(model, layer)
{
    InitFromLayer(layer);
}

void CWzGsLayerNode::InitFromLayer(const OdDbLayerTableRecord* layer)
{
    // A null layer leaves the fields as they were and announces nothing.
    if (!layer)
        return;
    const auto bitIf = [](bool on, OdGiLayerTraits::Flags bit) { return on ? std::uint32_t(bit) : 0; };
    // Layer names are compared without regard to case. A plottable layer that is switched off, but
    // neither frozen nor layer 0, gets kOff and kPlottable.
    m_mask = bitIf(layer->getName().iCompare(layerZeroNameStr) == 0, OdGiLayerTraits::kLayer0) |
             bitIf(layer->isFrozen(), OdGiLayerTraits::kFrozen) | bitIf(layer->isOff(), OdGiLayerTraits::kOff) |
             bitIf(layer->isPlottable(), OdGiLayerTraits::kPlottable);
    m_isFrozen = layer->isFrozen();
    m_isDefpoints = layer->getName().iCompare(layerDefpointsNameStr) == 0;
    m_isLocked = layer->isLocked();
    m_color = layer->color();
    m_plotStyleNameId = layer->plotStyleNameId();
    m_linetypeId = layer->linetypeObjectId();
    m_lineWeight = layer->lineWeight();
    m_materialId = layer->materialId();
    m_transparency = layer->transparency();

    SetGraphicsExist(nullptr, true);
    // Fired last, so that whoever reacts finds the new values in place.
    GetModelImpl()->Fire_GsLayerChanged(this);
}

OdDbStub* CWzGsLayerNode::ApplyLayerTraits(CWzGsMetafileContext* context)
{
    OdGiLayerTraitsTaker& traits = context->GetWzGsTraitsCalculator().GetLayerTraits();
    traits.setColor(m_color);
    traits.setPlotStyleName(OdDb::kPlotStyleNameById, m_plotStyleNameId);
    traits.setLinetype(m_linetypeId);
    traits.setLineweight(m_lineWeight);
    traits.setMaterial(m_materialId);
    traits.setTransparency(m_transparency);
    traits.setFlags(m_mask);
    traits.setVectorizer(&context->GetWzGsViewGate());

    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    // The layer's own values must be in place by now, because a viewport without overrides adds
    // nothing to them.
    if (!info->IsModelLayout() && !info->GetViewportId().isNull())
        ApplyViewportOverrides(traits, info->GetViewportId());
    return underlyingDrawableId();
}

void CWzGsLayerNode::ApplyViewportOverrides(OdGiLayerTraitsTaker& traits, OdDbObjectId viewportId)
{
    // An entry with a null pointer records that the viewport has no overrides, which saves opening
    // the layer again to find that out.
    if (const auto known = m_overrides.find(viewportId); known != m_overrides.end())
    {
        if (known->second)
            CopyLayerTraits(*known->second, traits);
        return;
    }

    OdGiLayerTraitsPtr overrides;
    if (const OdDbLayerTableRecordPtr layer = underlyingDrawable(); layer && layer->hasOverrides(viewportId))
    {
        // The layer writes over the values that ApplyLayerTraits has set, and the copy is taken
        // afterwards. It therefore holds the full set of properties, not only those that differ.
        layer->viewportDraw(traits.viewportDraw());
        overrides = CWzGiLayerTraits::createObject();
        CopyLayerTraits(traits, *overrides);
    }
    m_overrides[viewportId] = overrides;
}

void CWzGsLayerNode::InvalidateLayer()
{
    Invalidate(nullptr);
    // An entry is not refreshed once made, so the map has to be emptied for a changed override to
    // show.
    m_overrides.clear();
}

void CWzGsLayerNode::CalculateMemoryData(CWzMemoryReport& report) const
{
    constexpr std::size_t kRecordBytes = 56;
    // Null entries cost a map node but no record: three viewports, one of them with overrides,
    // count as four nodes and one record.
    const auto records = std::ranges::count_if(m_overrides, [](const auto& entry) { return !entry.second.isNull(); });
    wzReportInstance(report, "CWzGsLayerNode", sizeof(*this),
                     kWzMapNodeBytes * (m_overrides.size() + 1) + kRecordBytes * records);
}
