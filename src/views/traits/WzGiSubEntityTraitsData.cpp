#include "views/traits/WzGiSubEntityTraitsData.h"

#include "gsmodel/WzGsLayerNode.h"
#include "gsmodel/WzGsModelImpl.h"
#include "sdk/db/OdDbObject.h"

#include <bit>
#include <tuple>

namespace
{
/// A total order for any double, so that a NaN in a drawing cannot upset a sorted container.
std::uint64_t Key(double value)
{
    return std::bit_cast<std::uint64_t>(value + 0.0);
}

/// The ids of lent traits take part in the order through keys taken with them, never through their stubs.
auto LentOrderOf(const OdGiSubEntityTraitsData& t)
{
    return std::tuple(t.trueColor(), t.fillType(), t.lineWeight(), Key(t.lineTypeScale()), Key(t.thickness()),
                      t.plotStyleNameType(), t.transparency(), t.drawFlags());
}
} // namespace

auto CWzGiSubEntityTraitsData::OrderOf() const
{
    const CWzPolylineLinetypeRequest& request = m_linetypeRequest;
    return std::tuple(m_color, m_idKeys.layer, m_idKeys.lineType, m_fillType, m_lineWeight, Key(request.scale),
                      Key(m_thickness), m_plotStyleNameType, m_idKeys.plotStyleName, m_idKeys.material, m_transparency,
                      m_drawFlags, request.thin, request.curved, request.closed, m_byBlock != nullptr);
}

CWzGiSubEntityTraitsData::CWzGiSubEntityTraitsData() : m_color(0, 0, 0) {}

template <class Traits>
void CWzGiSubEntityTraitsData::CopyTraits(const Traits& traits, CWzGsModelImpl* model, std::uint32_t attributeFlags)
{
    m_changeMask = 0;
    SetTrueColor(traits.trueColor());
    SetPlotStyleName(traits.plotStyleNameType(), traits.plotStyleNameId());
    SetLayer(traits.layer(), model);
    SetLineType(traits.lineType());
    SetFillType(traits.fillType());
    SetLineWeight(traits.lineWeight());
    SetLineTypeScale(traits.lineTypeScale());
    SetThickness(traits.thickness());
    SetMaterial(traits.material());
    SetTransparency(traits.transparency());
    SetDrawFlags(traits.drawFlags());
    SetSelectionGeom(traits.selectionGeom());
    SetSelectionFlags(traits.selectionFlags());
    m_attributeFlags = attributeFlags;
}

void CWzGiSubEntityTraitsData::SetFromTraits(const OdGiSubEntityTraits& traits, CWzGsModelImpl* model,
                                             std::uint32_t attributeFlags)
{
    CopyTraits(traits, model, attributeFlags);
}

void CWzGiSubEntityTraitsData::SetFromTraitsData(const OdGiSubEntityTraitsData& traits, CWzGsModelImpl* model,
                                                 std::uint32_t attributeFlags)
{
    CopyTraits(traits, model, attributeFlags);
}

// The two forms of colour share one field, so only the later one stays recorded.
void CWzGiSubEntityTraitsData::SetTrueColor(const OdCmEntityColor& color)
{
    m_changeMask &= ~kColorIndex;
    Record(kTrueColor, m_color, color);
}

void CWzGiSubEntityTraitsData::SetColor(std::uint16_t index)
{
    Record(kColorIndex, m_color, OdCmEntityColor::fromIndex(index));
}

void CWzGiSubEntityTraitsData::SetLineType(OdDbStub* linetype)
{
    m_idKeys.lineType = CWzStableIdKey::Of(linetype);
    Record(kLineType, m_lineType, linetype);
}

void CWzGiSubEntityTraitsData::SetMaterial(OdDbStub* material)
{
    m_idKeys.material = CWzStableIdKey::Of(material);
    Record(kMaterial, m_material, material);
}

void CWzGiSubEntityTraitsData::SetPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    m_plotStyleNameId = id;
    m_idKeys.plotStyleName = CWzStableIdKey::Of(id);
    Record(kPlotStyleName, m_plotStyleNameType, type);
}

void CWzGiSubEntityTraitsData::SetMapper(const OdGiMapper* mapper)
{
    m_mapper = mapper ? std::make_shared<const OdGiMapper>(*mapper) : nullptr;
    m_changeMask |= kMapper;
}

void CWzGiSubEntityTraitsData::SetByBlockTraits(const OdGiSubEntityTraitsData* traits)
{
    m_byBlock = traits ? std::make_shared<const ByBlock>(ByBlock{
                             *traits,
                             {CWzStableIdKey::Of(traits->layer()), CWzStableIdKey::Of(traits->lineType()),
                              CWzStableIdKey::Of(traits->plotStyleNameId()), CWzStableIdKey::Of(traits->material())}})
                       : nullptr;
}

void CWzGiSubEntityTraitsData::SetLayer(OdDbStub* layer, CWzGsModelImpl* model)
{
    Record(kLayer, m_layer, layer);
    m_idKeys.layer = CWzStableIdKey::Of(layer);
    m_layerNode = CWzGsLayerNode::FromStub(layer);
    if (m_layerNode && m_layerNode->underlyingDrawableId() != layer)
    {
        // The node was made for another record: it says nothing about this layer.
        m_layerNode->CleanData(nullptr, true);
        m_layerNode = nullptr;
    }
    if (!m_layerNode)
        m_layerNode = CWzGsLayerNode::FindOrCreate(model, layer);
}

bool CWzGiSubEntityTraitsData::IsLayerNodeValid() const
{
    return !m_layerNode || (m_layerNode->IsGraphicsValid(nullptr) && m_layerNode->underlyingDrawableId() == m_layer);
}

std::strong_ordering CWzGiSubEntityTraitsData::Compare(const CWzGiSubEntityTraitsData& other) const
{
    if (this == &other)
        return std::strong_ordering::equal;
    if (const auto order = OrderOf() <=> other.OrderOf(); order != 0)
        return order;
    if (m_byBlock)
    {
        const ByBlock& mine = *m_byBlock;
        const ByBlock& theirs = *other.m_byBlock;
        if (const auto order = mine.keys <=> theirs.keys; order != 0)
            return order;
        if (const auto order = LentOrderOf(mine.traits) <=> LentOrderOf(theirs.traits); order != 0)
            return order;
    }
    // Geometry that shows only for selection or highlighting must not be filed with what always shows.
    return std::tie(m_selectionGeom, m_selectionFlags) <=> std::tie(other.m_selectionGeom, other.m_selectionFlags);
}
