/*
 * Holds a layer's state and properties beside a sparse map of viewport overrides. A getter that
 * takes a viewport looks up that viewport's entry and falls back to the layer's value for each
 * property that is not set there. The matching setters create the entry on demand, so the map
 * holds only viewports that were written to. Because the fallback is read at each call, a later
 * change to the layer shows at once in viewports that do not override that property.
 */
#pragma once

#include "sdk/db/tables/OdDbSymbolTable.h"

#include <map>
#include <optional>

/// A layer: whether its entities show, and the properties of those that go by layer. A paper-space viewport may
/// override some of them; the getters that take a viewport answer the layer's own value where it does not.
///
/// As a drawable it fills layer traits: its own values in setAttributes, a viewport's in viewportDraw.
class OdDbLayerTableRecord : public OdDbSymbolTableRecord
{
public:
    ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord);

    bool isOff() const { return m_off; }
    // True turns the layer off, not on.
    void setIsOff(bool on) { modify(m_off, on); }
    bool isFrozen() const { return m_frozen; }
    void setIsFrozen(bool on) { modify(m_frozen, on); }
    bool isLocked() const { return m_locked; }
    void setIsLocked(bool on) { modify(m_locked, on); }
    bool isPlottable() const { return m_plottable; }
    // Appending the layer can clear this flag, depending on its name, so a value set before that
    // may not last.
    void setIsPlottable(bool on) { modify(m_plottable, on); }
    /// Frozen in viewports that are created from now on.
    bool VPDFLT() const { return m_vpdflt; }
    void setVPDFLT(bool on) { modify(m_vpdflt, on); }

    const OdCmColor& color() const { return m_color; }
    void setColor(const OdCmColor& value) { modify(m_color, value); }
    // Wraps the index as an entity colour and goes through setColor.
    void setColorIndex(int index) { setColor(OdCmEntityColor::fromIndex(index)); }
    /// Continuous unless set.
    OdDbObjectId linetypeObjectId() const { return m_linetypeObjectId; }
    void setLinetypeObjectId(OdDbObjectId value) { modify(m_linetypeObjectId, value); }
    OdDb::LineWeight lineWeight() const { return m_lineWeight; }
    void setLineWeight(OdDb::LineWeight value) { modify(m_lineWeight, value); }
    OdDbObjectId plotStyleNameId() const { return m_plotStyleNameId; }
    void setPlotStyleName(OdDbObjectId value) { modify(m_plotStyleNameId, value); }
    // Has no counterpart that takes a viewport.
    OdDbObjectId materialId() const { return m_materialId; }
    void setMaterialId(OdDbObjectId value) { modify(m_materialId, value); }
    OdCmTransparency transparency() const { return m_transparency; }
    void setTransparency(OdCmTransparency value) { modify(m_transparency, value); }

    // Viewport overrides

    bool hasOverrides(OdDbObjectId viewportId) const { return m_overrides.contains(viewportId); }
    // If the layer is red and a viewport overrides only the lineweight, this still answers red
    // there.
    OdCmColor color(OdDbObjectId viewportId) const { return overrides(viewportId).color.value_or(m_color); }
    // Writes only the override and leaves the layer's own colour alone. A null viewport throws
    // eNullObjectId, as in the other setters that take one.
    void setColor(const OdCmColor& color, OdDbObjectId viewportId) { editOverrides(viewportId).color = color; }
    OdDbObjectId linetypeObjectId(OdDbObjectId viewportId) const
    {
        // An override that holds a null id still counts as set and is returned as null; only an
        // empty optional falls back.
        return overrides(viewportId).linetypeId.value_or(m_linetypeObjectId);
    }
    void setLinetypeObjectId(OdDbObjectId id, OdDbObjectId viewportId) { editOverrides(viewportId).linetypeId = id; }
    OdDb::LineWeight lineWeight(OdDbObjectId viewportId) const
    {
        return overrides(viewportId).lineWeight.value_or(m_lineWeight);
    }
    void setLineWeight(OdDb::LineWeight weight, OdDbObjectId viewportId)
    {
        editOverrides(viewportId).lineWeight = weight;
    }
    OdDbObjectId plotStyleNameId(OdDbObjectId viewportId) const
    {
        return overrides(viewportId).plotStyleId.value_or(m_plotStyleNameId);
    }
    void setPlotStyleName(OdDbObjectId id, OdDbObjectId viewportId) { editOverrides(viewportId).plotStyleId = id; }
    OdCmTransparency transparency(OdDbObjectId viewportId) const
    {
        return overrides(viewportId).transparency.value_or(m_transparency);
    }
    void setTransparency(OdCmTransparency transparency, OdDbObjectId viewportId)
    {
        editOverrides(viewportId).transparency = transparency;
    }

protected:
    std::uint32_t subSetAttributes(OdGiDrawableTraits* traits) const override;
    void subViewportDraw(OdGiViewportDraw* draw) const override;
    // Fills in what depends on the database or on the final name at the time of appending.
    void subAppended() override;
    // Answers eNotApplicable for layer zero and for the current layer.
    OdResult subErase(bool erasing) override;

private:
    // An empty optional means that the property goes by layer, which differs from an override that
    // happens to equal the layer's present value: that one stays when the layer changes.
    struct Overrides
    {
        std::optional<OdCmColor> color;
        std::optional<OdDbObjectId> linetypeId;
        std::optional<OdDb::LineWeight> lineWeight;
        std::optional<OdDbObjectId> plotStyleId;
        std::optional<OdCmTransparency> transparency;
    };

    // Never null and never inserts; an unknown viewport gets an empty set.
    const Overrides& overrides(OdDbObjectId viewportId) const;
    // Inserts an empty entry if there is none, after checking the id and write access. From then
    // on hasOverrides is true for that viewport.
    Overrides& editOverrides(OdDbObjectId viewportId);

    // Keyed by viewport id, never null. Entries are added only through editOverrides.
    std::map<OdDbObjectId, Overrides> m_overrides;
    OdCmColor m_color = OdCmEntityColor::fromIndex(OdCmEntityColor::kACIforeground);
    // Null until set or until the layer is appended, which puts the database's continuous linetype
    // here.
    OdDbObjectId m_linetypeObjectId;
    OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
    OdDbObjectId m_plotStyleNameId;
    OdDbObjectId m_materialId;
    OdCmTransparency m_transparency{OdCmTransparency::kOpaque};
    bool m_off = false;
    bool m_frozen = false;
    bool m_locked = false;
    bool m_plottable = true;
    bool m_vpdflt = false;
};
using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
