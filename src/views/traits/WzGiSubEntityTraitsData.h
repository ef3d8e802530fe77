#pragma once

#include "common/WzExport.h"
#include "sdk/gi/OdGiSubEntityTraits.h"
#include "views/traits/WzStableIdKey.h"

#include <compare>
#include <cstdint>
#include <memory>

class CWzGsLayerNode;
class CWzGsModelImpl;

/// What a linetype cache must know about the polyline that it dashes.
struct CWzPolylineLinetypeRequest
{
    double scale = 1.0; ///< The linetype scale of the traits.
    bool thin = false;  ///< The polyline has no width.
    bool curved = false;
    bool closed = false;
};

/// The recorded traits of an entity or a primitive: a plain value, pooled by the graphics model and used as the key
/// under which the cache groups geometry. The change mask says which traits were recorded; every setter adds its bit.
class WZRENDER_EXPORT CWzGiSubEntityTraitsData
{
public:
    /// The bits of the change mask.
    enum Trait : std::uint32_t
    {
        kTrueColor = 0x1,
        kColorIndex = 0x2,
        kPlotStyleName = 0x4,
        kLayer = 0x8,
        kLineType = 0x10,
        kFillType = 0x20,
        kLineWeight = 0x40,
        kLineTypeScale = 0x80,
        kThickness = 0x100,
        kGsMarker = 0x200,
        kMaterial = 0x400,
        kFillPlane = 0x800,
        kMapper = 0x1000,
        kVisualStyle = 0x2000,
        kTransparency = 0x4000,
        kDrawFlags = 0x8000,
        kSelectionGeom = 0x10000,
        kShadowFlags = 0x20000,
        kSectionable = 0x40000,
        kSelectionFlags = 0x80000
    };

    CWzGiSubEntityTraitsData();

    /// Replaces the record by the given traits. The model, which may be null, supplies the layer's node.
    void SetFromTraits(const OdGiSubEntityTraits& traits, CWzGsModelImpl* model, std::uint32_t attributeFlags);
    void SetFromTraitsData(const OdGiSubEntityTraitsData& traits, CWzGsModelImpl* model, std::uint32_t attributeFlags);

    std::uint32_t GetChangeMask() const { return m_changeMask; }
    bool Has(Trait trait) const { return m_changeMask & trait; }

    const OdCmEntityColor& GetColor() const { return m_color; }
    OdDbStub* GetLayer() const { return m_layer; }
    OdDbStub* GetLineType() const { return m_lineType; }
    OdGiFillType GetFillType() const { return m_fillType; }
    OdDb::LineWeight GetLineWeight() const { return m_lineWeight; }
    double GetLineTypeScale() const { return m_linetypeRequest.scale; }
    double GetThickness() const { return m_thickness; }
    OdDb::PlotStyleNameType GetPlotStyleNameType() const { return m_plotStyleNameType; }
    OdDbStub* GetPlotStyleNameId() const { return m_plotStyleNameId; }
    OdDbStub* GetMaterial() const { return m_material; }
    /// Null when the record has none.
    const OdGiMapper* GetMapper() const { return m_mapper.get(); }
    OdDbStub* GetVisualStyle() const { return m_visualStyle; }
    const OdCmTransparency& GetTransparency() const { return m_transparency; }
    std::uint32_t GetDrawFlags() const { return m_drawFlags; }
    bool IsSelectionGeom() const { return m_selectionGeom; }
    OdGiSubEntityTraits::ShadowFlags GetShadowFlags() const { return m_shadowFlags; }
    OdGiSubEntityTraits::SelectionFlags GetSelectionFlags() const { return m_selectionFlags; }
    bool IsSectionable() const { return m_sectionable; }
    /// The zero vector stands for none.
    const OdGeVector3d& GetFillPlane() const { return m_fillPlane; }
    OdGsMarker GetGsMarker() const { return m_gsMarker; }

    void SetTrueColor(const OdCmEntityColor& color);
    void SetColor(std::uint16_t index);
    /// Also finds the layer's node, and has an enabled model create it when there is none.
    void SetLayer(OdDbStub* layer, CWzGsModelImpl* model);
    void SetLineType(OdDbStub* linetype);
    void SetFillType(OdGiFillType type) { Record(kFillType, m_fillType, type); }
    void SetLineWeight(OdDb::LineWeight weight) { Record(kLineWeight, m_lineWeight, weight); }
    void SetLineTypeScale(double scale) { Record(kLineTypeScale, m_linetypeRequest.scale, scale); }
    void SetThickness(double thickness) { Record(kThickness, m_thickness, thickness); }
    void SetPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id);
    void SetMaterial(OdDbStub* material);
    void SetMapper(const OdGiMapper* mapper);
    void SetVisualStyle(OdDbStub* style) { Record(kVisualStyle, m_visualStyle, style); }
    void SetTransparency(const OdCmTransparency& transparency) { Record(kTransparency, m_transparency, transparency); }
    void SetDrawFlags(std::uint32_t flags) { Record(kDrawFlags, m_drawFlags, flags); }
    void SetSelectionGeom(bool on) { Record(kSelectionGeom, m_selectionGeom, on); }
    void SetShadowFlags(OdGiSubEntityTraits::ShadowFlags flags) { Record(kShadowFlags, m_shadowFlags, flags); }
    void SetSelectionFlags(OdGiSubEntityTraits::SelectionFlags flags)
    {
        Record(kSelectionFlags, m_selectionFlags, flags);
    }
    void SetSectionable(bool on) { Record(kSectionable, m_sectionable, on); }
    void SetFillPlane(const OdGeVector3d* normal)
    {
        Record(kFillPlane, m_fillPlane, normal ? *normal : OdGeVector3d());
    }
    void SetGsMarker(OdGsMarker marker) { Record(kGsMarker, m_gsMarker, marker); }

    /// Null when the record has no layer.
    CWzGsLayerNode* GetLayerNode() const { return m_layer ? m_layerNode : nullptr; }
    bool IsLayerNodeValid() const;

    /// What the drawable answered from setAttributes when the record was made.
    std::uint32_t GetAttributeFlags() const { return m_attributeFlags; }
    void SetAttributeFlags(std::uint32_t flags) { m_attributeFlags = flags; }

    const CWzPolylineLinetypeRequest& GetLinetypeRequest() const { return m_linetypeRequest; }
    void SetPolylineStyle(bool thin, bool curved, bool closed)
    {
        m_linetypeRequest = {m_linetypeRequest.scale, thin, curved, closed};
    }

    /// The extension block: the traits of the enclosing compound object, which resolve what is by block while the
    /// recorded geometry draws. Null when the record has none.
    const OdGiSubEntityTraitsData* GetByBlockTraits() const { return m_byBlock ? &m_byBlock->traits : nullptr; }
    void SetByBlockTraits(const OdGiSubEntityTraitsData* traits);

    /// Orders records by what they look like. The attribute flags and the change mask take no part. Ids order by
    /// their stable keys, so that the items of a cache are drawn in the same order from run to run.
    std::strong_ordering Compare(const CWzGiSubEntityTraitsData& other) const;
    bool operator<(const CWzGiSubEntityTraitsData& other) const { return Compare(other) < 0; }

private:
    /// The stable keys of the ids that a record compares, in the order in which it compares them.
    struct IdKeys
    {
        std::strong_ordering operator<=>(const IdKeys&) const = default;

        CWzStableIdKey layer, lineType, plotStyleName, material;
    };
    /// Lent traits with the keys of their ids, taken when they were lent.
    struct ByBlock
    {
        OdGiSubEntityTraitsData traits;
        IdKeys keys;
    };

    template <class T>
    void Record(Trait trait, T& field, const T& value)
    {
        field = value;
        m_changeMask |= trait;
    }

    /// The fields that Compare orders by, the traits that the record lends excepted.
    auto OrderOf() const;

    template <class Traits>
    void CopyTraits(const Traits& traits, CWzGsModelImpl* model, std::uint32_t attributeFlags);

    OdCmEntityColor m_color;
    OdDbStub* m_layer = nullptr;
    IdKeys m_idKeys;
    CWzGsLayerNode* m_layerNode = nullptr;
    OdDbStub* m_lineType = nullptr;
    OdGiFillType m_fillType = kOdGiFillNever;
    OdDb::LineWeight m_lineWeight{};
    double m_thickness = 0.0;
    OdDb::PlotStyleNameType m_plotStyleNameType = OdDb::kPlotStyleNameIsDictDefault;
    OdDbStub* m_plotStyleNameId = nullptr;
    OdDbStub* m_material = nullptr;
    OdDbStub* m_visualStyle = nullptr;
    OdCmTransparency m_transparency;
    std::uint32_t m_drawFlags = 0;
    bool m_selectionGeom = false;
    bool m_sectionable = false;
    OdGiSubEntityTraits::ShadowFlags m_shadowFlags{};
    OdGiSubEntityTraits::SelectionFlags m_selectionFlags{};
    OdGeVector3d m_fillPlane;
    OdGsMarker m_gsMarker = 0;
    std::uint32_t m_attributeFlags = 0;
    std::uint32_t m_changeMask = 0;
    CWzPolylineLinetypeRequest m_linetypeRequest;
    // Never edited in place, so copies of the record can share them.
    std::shared_ptr<const OdGiMapper> m_mapper;
    std::shared_ptr<const ByBlock> m_byBlock;
};
