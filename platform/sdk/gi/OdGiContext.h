/// Answers a vectorizer's questions about the drawing and the purpose of the pass, and lays text out for it.
#pragma once

#include "sdk/db/OdDbEnums.h"
#include "sdk/gi/OdGiDrawable.h"

class OdGePoint3d;
class OdGiCommonDraw;
class OdGiTextStyle;
class OdPsPlotStyleData;

enum OdGiTextFlags : OdUInt32
{
    /// The text has no control codes.
    kOdGiRawText = 0x4,
    /// The characters are shape numbers, so only their ink counts.
    kOdGiShapeText = 0x10,
};

/// As it stands, this is the context of a pass without a drawing.
class OdGiContext : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGiContext);

    enum PStyleType
    {
        kPsNone = 0,
        kPsByColor = 1,
        kPsByName = 2,
    };

    virtual OdRxObject* database() const { return nullptr; }
    /// Null when the id is null or its object is erased.
    virtual OdGiDrawablePtr openDrawable(OdDbStub* id) const;

    virtual bool isPlotGeneration() const { return false; }
    /// Whether TrueType glyphs are filled rather than outlined.
    virtual bool fillTtf() const { return true; }
    /// Whether wide polylines are filled rather than outlined.
    virtual bool fillMode() const { return true; }
    virtual double linetypeScale() const { return 1.0; }
    virtual OdDb::LineWeight defaultLineWeight() const { return OdDb::kLnWt025; }
    virtual OdUInt32 numberOfIsolines() const { return 4; }

    /// Whether a linetype is one of the two records that stand for "as the layer has it" and "as the block has it".
    /// The id's own drawing is asked, which for an external reference is not the context's.
    static bool isLinetypeByLayer(OdDbStub* linetypeId);
    static bool isLinetypeByBlock(OdDbStub* linetypeId);
    static bool isLayerZero(OdDbStub* layerId);

    virtual PStyleType plotStyleType() const { return kPsNone; }
    /// The style of a colour index, or of a plot style name; null when there is none.
    virtual const OdPsPlotStyleData* plotStyle(int /*penNumber*/) const { return nullptr; }
    virtual const OdPsPlotStyleData* plotStyle(OdDbStub* /*nameId*/) const { return nullptr; }

    /// Draws text glyph by glyph through `draw`, along the model's x axis, offering each glyph to the Gi extension
    /// first. TrueType glyphs follow the current fill type. `flags` are OdGiTextFlags.
    void drawText(OdGiCommonDraw* draw, const OdGePoint3d& position, const OdChar* message, OdInt32 length,
                  const OdGiTextStyle* style, OdUInt32 flags = 0) const;

    /// The box of the text's ink, and optionally where the pen ends, as distances from the insertion point along the
    /// text's own two axes (see odgiCalculateTextBasis), with the style's size and width applied.
    void textExtentsBox(const OdGiTextStyle& style, const OdChar* message, OdInt32 length, OdUInt32 flags,
                        OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d* endPosition = nullptr) const;
};

using OdGiContextPtr = OdSmartPtr<OdGiContext>;

/// A context that knows the background that it is drawn on.
class OdGiDefaultContext : public OdGiContext
{
public:
    ODRX_DECLARE_MEMBERS(OdGiDefaultContext);

    /// 0x00BBGGRR.
    OdUInt32 paletteBackground() const { return m_paletteBackground; }
    void setPaletteBackground(OdUInt32 color) { m_paletteBackground = color; }

private:
    OdUInt32 m_paletteBackground = 0;
};
