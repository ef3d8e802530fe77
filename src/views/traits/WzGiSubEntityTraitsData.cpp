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

/// Ids order by handle, which keeps the order of a cache's items the same from run to run.
std::strong_ordering CompareIds(OdDbStub* a, OdDbStub* b)
{
    return a == b ? std::strong_ordering::equal : OdDbObjectId(a) <=> OdDbObjectId(b);
}

struct Id
{
    std::strong_ordering operator<=>(const Id& other) const { return CompareIds(stub, other.stub); }
    bool operator==(const Id&) const = default;

    OdDbStub* stub;
};

auto OrderOf(const OdGiSubEntityTraitsData& t)
{
    return std::tuple(t.trueColor(), Id{t.layer()}, Id{t.lineType()}, t.fillType(), t.lineWeight(),
                      Key(t.lineTypeScale()), Key(t.thickness()), t.plotStyleNameType(), Id{t.plotStyleNameId()},
                      Id{t.material()}, t.transparency(), t.drawFlags());
}

auto OrderOf(const CWzGiSubEntityTraitsData& t)
{
    const CWzPolylineLinetypeRequest& request = t.GetLinetypeRequest();
    return std::tuple(t.GetColor(), Id{t.GetLayer()}, Id{t.GetLineType()}, t.GetFillType(), t.GetLineWeight(),
                      Key(request.scale), Key(t.GetThickness()), t.GetPlotStyleNameType(), Id{t.GetPlotStyleNameId()},
                      Id{t.GetMaterial()}, t.GetTransparency(), t.GetDrawFlags(), request.thin, request.curved,
                      request.closed, t.GetByBlockTraits() != nullptr);
}
} // namespace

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

void CWzGiSubEntityTraitsData::SetPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    m_plotStyleNameId = id;
    Record(kPlotStyleName, m_plotStyleNameType, type);
}

void CWzGiSubEntityTraitsData::SetMapper(const OdGiMapper* mapper)
{
    m_mapper = mapper ? std::make_shared<const OdGiMapper>(*mapper) : nullptr;
    m_changeMask |= kMapper;
}

void CWzGiSubEntityTraitsData::SetByBlockTraits(const OdGiSubEntityTraitsData* traits)
{
    m_byBlockTraits = traits ? std::make_shared<const OdGiSubEntityTraitsData>(*traits) : nullptr;
}

void CWzGiSubEntityTraitsData::SetLayer(OdDbStub* layer, CWzGsModelImpl* model)
{
    Record(kLayer, m_layer, layer);
    m_layerNode = static_cast<CWzGsLayerNode*>(wzGsNodeFromStub(layer));
    if (m_layerNode && m_layerNode->underlyingDrawableId() != layer)
    {
        // The node was made for another record: it says nothing about this layer.
        m_layerNode->CleanData(nullptr, true);
        m_layerNode = nullptr;
    }
    if (!m_layerNode && layer && layer->object() && model && model->IsEnabled())
        m_layerNode = static_cast<CWzGsLayerNode*>(model->CreateGsNode(layer->object()));
}

bool CWzGiSubEntityTraitsData::IsLayerNodeValid() const
{
    return !m_layerNode || (m_layerNode->IsGraphicsValid(nullptr) && m_layerNode->underlyingDrawableId() == m_layer);
}

std::strong_ordering CWzGiSubEntityTraitsData::Compare(const CWzGiSubEntityTraitsData& other) const
{
    if (this == &other)
        return std::strong_ordering::equal;
    if (const auto order = OrderOf(*this) <=> OrderOf(other); order != 0)
        return order;
    if (m_byBlockTraits)
        if (const auto order = OrderOf(*m_byBlockTraits) <=> OrderOf(*other.m_byBlockTraits); order != 0)
            return order;
    // Geometry that shows only for selection or highlighting must not be filed with what always shows.
    return std::tie(m_selectionGeom, m_selectionFlags) <=> std::tie(other.m_selectionGeom, other.m_selectionFlags);
}
