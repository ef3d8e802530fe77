#pragma once

#include "gsmodel/WzGsNodeImpl.h"
#include "sdk/db/OdCmColor.h"
#include "sdk/gi/OdGiLayerTraits.h"

#include <map>

class CWzGsMetafileContext;
class OdDbLayerTableRecord;

/// A copy of a layer's properties, so that drawing never opens the layer. The model refreshes it before a pass.
class WZRENDER_EXPORT CWzGsLayerNode final : public CWzGsNodeImpl
{
public:
    CWzGsLayerNode(CWzGsModelImpl* model, const OdDbLayerTableRecord* layer);

    /// The node of the layer that an entity names; null when there is none yet. A corrupt drawing may name another
    /// kind of object as an entity's layer, whose node is no layer's: that gives null too.
    static CWzGsLayerNode* FromStub(const OdDbStub* layer);
    /// As FromStub, making the node when the model is enabled and the stub names a layer record.
    static CWzGsLayerNode* FindOrCreate(CWzGsModelImpl* model, OdDbStub* layer);

    bool IsLayerNode() const final { return true; }

    /// Reads the record again and tells the model's reactors; a null record changes nothing.
    void InitFromLayer(const OdDbLayerTableRecord* layer);
    /// Makes this the context's current layer, with the overrides of its viewport, and answers the layer's id.
    OdDbStub* ApplyLayerTraits(CWzGsMetafileContext* context);

    bool IsOff() const { return m_mask & OdGiLayerTraits::kOff; }
    bool IsPlottable() const { return m_mask & OdGiLayerTraits::kPlottable; }
    bool IsLayerZero() const { return m_mask & OdGiLayerTraits::kLayer0; }
    bool IsDefpoints() const { return m_isDefpoints; }
    bool IsLocked() const { return m_isLocked; }
    /// In the view being drawn. The mask holds the record's own state.
    bool IsFrozen() const { return m_isFrozen; }
    void SetFrozen(bool frozen) { m_isFrozen = frozen; }
    /// OdGiLayerTraits::Flags.
    std::uint32_t GetMask() const { return m_mask; }

    const OdCmColor& GetColor() const { return m_color; }
    OdDbObjectId GetLinetypeId() const { return m_linetypeId; }
    OdDb::LineWeight GetLineWeight() const { return m_lineWeight; }
    const OdCmTransparency& GetTransparency() const { return m_transparency; }
    void SetTransparency(const OdCmTransparency& transparency) { m_transparency = transparency; }

    bool HasLayer() const override { return IsGraphicsValid(nullptr); }
    void InvalidateLayer() override;
    const OdGeExtents3d& GetExtents(const CWzView*) override { return OdGeExtents3d::kInvalid; }
    bool HasSize() const override { return false; }
    bool IsZeroSize() const override { return false; }
    bool IsSizeCalculated() const override { return false; }
    bool HasGraphics() const override { return false; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    void ApplyViewportOverrides(OdGiLayerTraitsTaker& traits, OdDbObjectId viewportId);

    bool m_isFrozen = false;
    bool m_isDefpoints = false;
    bool m_isLocked = false;
    std::uint32_t m_mask = 0;
    OdCmColor m_color;
    OdDbObjectId m_plotStyleNameId;
    OdDbObjectId m_linetypeId;
    OdDb::LineWeight m_lineWeight{};
    OdDbObjectId m_materialId;
    OdCmTransparency m_transparency;
    /// By viewport, read on first use. A null record says that the viewport overrides nothing.
    std::map<OdDbObjectId, OdGiLayerTraitsPtr> m_overrides;
};
