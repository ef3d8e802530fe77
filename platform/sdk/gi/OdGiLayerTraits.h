/// The traits that a layer lends to its by-layer entities.
#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/db/OdDbEnums.h"
#include "sdk/gi/OdGiDrawableTraits.h"
#include "sdk/rx/OdRxObject.h"

class OdDbStub;
class OdGiViewportDraw;

/// A layer record fills these in `setAttributes`, and answers Flags from it. In `viewportDraw` it writes the
/// overrides of the viewport into `OdGiViewportDraw::layerTraits`.
class OdGiLayerTraits : public OdRxObject, public OdGiDrawableTraits
{
public:
    ODRX_DECLARE_MEMBERS(OdGiLayerTraits);

    enum Flags : OdUInt32
    {
        kLayer0 = 0x8000,
        kFrozen = 0x10000,
        kOff = 0x20000,
        kPlottable = 0x40000,
    };

    static OdGiLayerTraits* from(OdGiDrawableTraits* traits) { return traits ? traits->asLayerTraits() : nullptr; }
    OdGiLayerTraits* asLayerTraits() final { return this; }

    virtual OdCmEntityColor color() const = 0;
    virtual OdDb::LineWeight lineweight() const = 0;
    virtual OdDbStub* linetype() const = 0;
    virtual OdDb::PlotStyleNameType plotStyleNameType() const = 0;
    virtual OdDbStub* plotStyleNameId() const = 0;
    virtual OdDbStub* materialId() const = 0;
    virtual OdCmTransparency transparency() const = 0;

    virtual void setColor(const OdCmEntityColor& color) = 0;
    virtual void setLineweight(OdDb::LineWeight lineweight) = 0;
    virtual void setLinetype(OdDbStub* linetypeId) = 0;
    virtual void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleId = nullptr) = 0;
    virtual void setMaterial(OdDbStub* materialId) = 0;
    virtual void setTransparency(const OdCmTransparency& transparency) = 0;
};

using OdGiLayerTraitsPtr = OdSmartPtr<OdGiLayerTraits>;

/// The vectorizer's record of its current layer, which `switchLayer` fills.
class OdGiLayerTraitsTaker : public OdStaticRxObject<OdGiLayerTraits>
{
public:
    OdGiLayerTraitsTaker() { reset(); }
    /// Takes the values that stand in for a missing layer: visible, foreground colour, continuous, opaque.
    void reset();

    OdUInt32 flags() const { return m_flags; }
    void setFlags(OdUInt32 flags) { m_flags = flags; }
    /// What a layer record's `viewportDraw` is given, so that its overrides arrive here.
    OdGiViewportDraw* viewportDraw() const { return m_vectorizer; }
    void setVectorizer(OdGiViewportDraw* vectorizer) { m_vectorizer = vectorizer; }

    OdCmEntityColor color() const final { return m_color; }
    OdDb::LineWeight lineweight() const final { return m_lineweight; }
    OdDbStub* linetype() const final { return m_linetype; }
    OdDb::PlotStyleNameType plotStyleNameType() const final { return m_plotStyleNameType; }
    OdDbStub* plotStyleNameId() const final { return m_plotStyleNameId; }
    OdDbStub* materialId() const final { return m_material; }
    OdCmTransparency transparency() const final { return m_transparency; }

    void setColor(const OdCmEntityColor& color) final { m_color = color; }
    void setLineweight(OdDb::LineWeight lineweight) final { m_lineweight = lineweight; }
    void setLinetype(OdDbStub* linetypeId) final { m_linetype = linetypeId; }
    void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleId = nullptr) final
    {
        m_plotStyleNameType = type;
        m_plotStyleNameId = plotStyleId;
    }
    void setMaterial(OdDbStub* materialId) final { m_material = materialId; }
    void setTransparency(const OdCmTransparency& transparency) final { m_transparency = transparency; }

private:
    OdGiViewportDraw* m_vectorizer = nullptr;
    OdDbStub* m_linetype;
    OdDbStub* m_plotStyleNameId;
    OdDbStub* m_material;
    OdCmEntityColor m_color;
    OdCmTransparency m_transparency;
    OdDb::LineWeight m_lineweight;
    OdDb::PlotStyleNameType m_plotStyleNameType;
    OdUInt32 m_flags;
};
