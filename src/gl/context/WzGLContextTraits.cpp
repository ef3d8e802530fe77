// The effective traits as GL state, and the state in which faces are filled.

#include "gl/context/WzGLContextScopes.h"
#include "gl/context/WzGLMaterialApplier.h"
#include "kernel/WzSettings.h"

#include <algorithm>

namespace
{
// Styles beside those of the plot styles.
constexpr int kHighlightLineStyle = -1;
constexpr int kNegativeHighlightLineStyle = -2;
constexpr int kSelectionFillStyle = -1;
constexpr std::size_t kSelectionPatternRow = 8;

/// Pixels by which what lies under the cursor is thickened.
constexpr int kTrackHighlightThickening = 2;
/// A square point as wide as its line would stand out at the corners.
constexpr float kLineWidthPerPointSize = 1.4f;

/// Repeats eight lines of eight pixels.
constexpr CWzGLStippleMask Tiled(const std::array<std::uint8_t, 8>& unit)
{
    constexpr std::size_t kBytesPerLine = 4;
    CWzGLStippleMask mask{};
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = unit[i / kBytesPerLine % unit.size()];
    return mask;
}

struct Pen
{
    std::uint32_t color;
    int width;
    int lineStyle;
    int fillStyle;
};

/// The look of a highlight where the layer colours it instead of stippling it.
void ApplyColouredHighlight(const CWzGLContext& context, Pen& pen)
{
    const CWzGL& api = *context.GetGLAPI();
    if (api.UsesShaderNegativeHighlight())
        pen.width = int(float(pen.width) + context.GetBlurHighlightLWShift());
    if (!api.IsDirectHighlight())
        pen.color = context.IsNegativeHighlighted() ? context.GetHighlightColor() : context.GetTrackHighlightColor();
}

void ApplyTrackHighlight(Pen& pen)
{
    const TrackHighlightStyle style = WzSettings().trackHighlightStyle;
    pen.fillStyle = kSelectionFillStyle;
    if (style == TrackHighlightStyle::Dotted || style == TrackHighlightStyle::DottedAndThickened)
        pen.lineStyle = kHighlightLineStyle;
    if (style == TrackHighlightStyle::Thickened || style == TrackHighlightStyle::DottedAndThickened)
        pen.width += kTrackHighlightThickening;
}

Pen DecoratedPen(const CWzGLContext& context)
{
    const CWzGsTraitsCalculator& traits = context.GetWzGsTraitsCalculator();
    const CWzViewDrawInfo& info = *context.GetViewDrawInfo();
    Pen pen{traits.GetEffectiveColor(), std::max(traits.GetEffectivePenWidth(), 1), traits.GetEffectiveLineStyle(),
            traits.GetEffectiveFillStyle()};

    const bool negative = context.IsNegativeHighlighted();
    const bool tracked = context.IsTrackHighlighted();
    if (context.IsHidden())
        pen.color = info.GetBackground();
    else if ((negative || tracked) && context.GetGLAPI()->UsesAnyNegativeHighlight())
        ApplyColouredHighlight(context, pen);
    else if (negative && context.GetNegativeHighlightColorIndex() > 0)
        pen.color = info.GetColor(context.GetNegativeHighlightColorIndex());
    else if (tracked && !negative)
        ApplyTrackHighlight(pen);
    else if (context.IsHighlighted())
        pen.lineStyle = kHighlightLineStyle;
    return pen;
}
} // namespace

const std::array<CWzGLContext::LineStipple, 32> CWzGLContext::s_LineTypeDefs{{
    {0, 0xFFFF}, {1, 0x03FF}, {1, 0x0003}, {1, 0x1FF1}, {3, 0x000F}, {3, 0x00FF}, {3, 0x0FFF}, {6, 0x000F},
    {6, 0x00FF}, {6, 0x0FFF}, {3, 0x03FF}, {3, 0x333F}, {3, 0x6FFF}, {3, 0x24FF}, {3, 0x27FF}, {4, 0x5D7F},
    {3, 0x0001}, {4, 0x77BB}, {1, 0x00FF}, {1, 0x5FFF}, {1, 0x57FF}, {1, 0x55FF}, {1, 0x0001}, {3, 0x6FFF},
    {4, 0x6DFF}, {1, 0x5FFF}, {1, 0xFDFA}, {1, 0x57FF}, {1, 0x57DF}, {1, 0x55FF}, {1, 0x55EF}, {0, 0x0000},
}};

const std::array<CWzGLStippleMask, 9> CWzGLContext::s_FillStyleDefs{
    Tiled({0x00, 0x00, 0x00, 0x00, 0xF0, 0x90, 0x90, 0xF0}), // checkerboard
    Tiled({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF}), // crosshatch
    Tiled({0xC0, 0xC0, 0x21, 0x12, 0x0C, 0x0C, 0x12, 0x21}), // diamonds
    Tiled({0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), // horizontal bars
    Tiled({0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}), // slant left
    Tiled({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}), // slant right
    Tiled({0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), // square dots
    Tiled({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}), // vertical bars
    Tiled({0x22, 0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55}), // selection
};

CWzGLTraits& CWzGLContext::GetTraits() const
{
    return m_api->GetTraits();
}

void CWzGLContext::OnTraitsModified()
{
    if (!CanDraw())
        return;
    const CWzGsTraitsCalculator& traits = GetWzGsTraitsCalculator();
    const Pen pen = DecoratedPen(*this);
    if (IsShaded())
        m_materialApplier->Apply(traits.GetEffectiveMaterial(), pen.color);
    m_api->SetColor(pen.color);
    SetLinetype(pen.lineStyle);
    SetLineweight(float(pen.width));
    SetFillStyle(pen.fillStyle);
    if (GetViewDrawInfo()->GetRenderMode() == OdGsView::kHiddenLine)
        GetTraits().fillAlways = (traits.GetEffectiveDrawFlags() & OdGiSubEntityTraits::kDrawPolygonFill) &&
                                 traits.GetEffectiveFillType() == kOdGiFillAlways;
}

void CWzGLContext::OnDrawModeChanged(std::uint32_t mode)
{
    if (!m_api)
        return;
    const bool negative = IsNegativeHighlighted();
    const bool highlighted =
        (mode & WzDrawMode::kHighlighted) || GetViewDrawInfo()->HasDecoration(CWzViewDrawInfo::kHighlighted);
    if (!negative && !highlighted)
    {
        if (!IsTrackHighlighted())
            SetLinetype(OdPs::kLtpSolid);
    }
    else if (!m_api->UsesAnyNegativeHighlight())
    {
        SetLinetype(negative ? kNegativeHighlightLineStyle : kHighlightLineStyle);
    }
}

void CWzGLContext::SetLinetype(int lineStyle)
{
    // Each lights the pixels that the other leaves dark.
    static constexpr LineStipple kHighlight{3, 0x5555};
    static constexpr LineStipple kNegativeHighlight{3, 0xAAAA};

    const bool isPlotStyleDash = lineStyle > OdPs::kLtpSolid && lineStyle <= OdPs::kLtpLastPattern;
    m_plotStyleStipple = isPlotStyleDash ? &s_LineTypeDefs[lineStyle] : nullptr;
    if (isPlotStyleDash)
        SetLineStipple(m_plotStyleStipple);
    else if (lineStyle == kHighlightLineStyle)
        SetLineStipple(&kHighlight);
    else
        SetLineStipple(lineStyle == kNegativeHighlightLineStyle ? &kNegativeHighlight : nullptr);
}

/// Null for solid lines. What is batched keeps the stipple that it came with.
void CWzGLContext::SetLineStipple(const LineStipple* stipple)
{
    const CWzGLTraits& now = GetTraits();
    if (stipple ? now.lineStippleOn && now.lineStippleFactor == stipple->factor &&
                      now.lineStipplePattern == stipple->pattern
                : !now.lineStippleOn)
        return;
    FlushAggregators();
    if (stipple)
        m_api->SetLineStipple(stipple->factor, stipple->pattern);
    else
        m_api->DisableLineStipple();
}

/// The plot style's dashes, while the layer stipples with them: a highlight puts its own stipple in their place.
const CWzGLContext::LineStipple* CWzGLContext::WideLineDashes() const
{
    const CWzGLTraits& traits = GetTraits();
    const LineStipple* dashes = m_plotStyleStipple;
    const bool areCurrent = dashes && traits.lineStippleOn && traits.lineStippleFactor == dashes->factor &&
                            traits.lineStipplePattern == dashes->pattern;
    return areCurrent ? dashes : nullptr;
}

void CWzGLContext::SetFillStyle(int fillStyle)
{
    const bool isPattern = fillStyle >= OdPs::kFsCheckerboard && fillStyle <= OdPs::kFsVerticalBars;
    if (fillStyle == kSelectionFillStyle)
        m_api->SetPolygonStipple(GetSelectionPattern());
    else if (isPattern && !m_isProcessingTTF)
        m_api->SetPolygonStipple(s_FillStyleDefs[fillStyle - OdPs::kFsCheckerboard].data());
    else
        m_api->DisablePolygonStipple();
}

void CWzGLContext::SetLineweight(float pixels)
{
    if (m_isProcessingTTF)
        pixels = 1.0f;
    if (const float width = std::max(1.0f, pixels); width != GetTraits().lineWidth)
    {
        FlushAggregators();
        m_api->SetLineWidth(width);
    }
    if (const float size = std::max(1.0f, pixels / kLineWidthPerPointSize); size != GetTraits().pointSize)
        m_api->SetPointSize(size);
}

const std::uint8_t* CWzGLContext::GetSelectionPattern() const
{
    return s_FillStyleDefs[kSelectionPatternRow].data();
}

std::uint32_t CWzGLContext::GetNegativeHighlightColor() const
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    return wzOpaque(m_negativeHighlightUsesPalette ? info.GetColor(m_negativeHighlightColorIndex)
                                                   : info.GetBackground());
}

bool CWzGLContext::IsNegativeHighlightedRendered() const
{
    return m_api && !m_api->IsDirectHighlight() && IsNegativeHighlighted();
}

bool CWzGLContext::IsTrackHighlightedRendered() const
{
    return m_api && !m_api->IsDirectHighlight() && IsTrackHighlighted();
}

bool CWzGLContext::IsGradientFill() const
{
    return GetWzGsTraitsCalculator().GetEffectiveDrawFlags() & OdGiSubEntityTraits::kDrawGradientFill;
}

bool CWzGLContext::IsMaskFill() const
{
    return GetWzGsTraitsCalculator().GetEffectiveDrawFlags() & OdGiSubEntityTraits::kDrawMaskFill;
}

WzGLFillDepth CWzGLContext::FillDepthWithoutDrawOrder(const CWzViewDrawInfo& info) const
{
    using enum WzGLFillDepth;
    if (m_useDrawOrderCorrector)
        return InPlace;
    // The lift orders fills among themselves and over the lines of their plane drawn before them; at one order, the
    // lines and glyphs stay over the fill, as a text over its mask.
    if (m_liftsByDrawOrder)
        return m_isProcessingTTF && !IsMaskFill() ? InPlace : BehindLines;
    // Without a draw order, a mask would hide its own text as often as not.
    if (IsMaskFill())
        return BehindEdges;
    // Where edges draw over faces, the pass's own offset keeps the faces of solids in place; the flat fills of a
    // wireframe go behind the masks of their plane, as masks drawn after them would cover them, while glyphs keep
    // their place before their masks.
    const bool flatFill = info.GetRenderMode() <= OdGsView::kWireframe && !m_isProcessingTTF;
    return flatFill ? BehindMasks : InPlace;
}

void CWzGLContext::BeginFaces()
{
    CWzGLTraits& traits = GetTraits();
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    const WzGLFillDepth depth = FillDepthWithoutDrawOrder(info);
    m_beforeFaces = {*m_api->GetCurrentColor(), traits.lightingOn, traits.smoothShading,
                     depth != WzGLFillDepth::InPlace};
    if (m_beforeFaces.fillPushedBack)
        m_api->SetMaskOffset(depth);

    const bool glows = m_api->UsesShaderNegativeHighlight() && !m_api->IsDirectHighlight() && IsEmphasized();
    if (info.GetRenderMode() == OdGsView::kHiddenLine && !m_isProcessingTTF && !traits.fillAlways && !glows)
    {
        m_api->SetColorKeepAlpha(IsForTrackers() ? info.GetBackground() : wzOpaque(info.GetBackground()));
        traits.colourChangesAllowed = false;
    }

    // A gradient brings its own colours, and glyphs and masks stand flat in theirs.
    const bool gradient = IsGradientFill();
    if (traits.lightingOn && (gradient || m_isProcessingTTF || IsMaskFill()))
        m_api->DisableLighting();
    if (gradient)
        m_api->SetSmoothShading();
}

void CWzGLContext::EndFaces()
{
    CWzGLTraits& traits = GetTraits();
    if (m_beforeFaces.fillPushedBack)
        m_api->SetMaskOffset(WzGLFillDepth::InPlace);
    if (m_beforeFaces.lit && !traits.lightingOn)
        m_api->EnableLighting();
    if (!m_beforeFaces.smooth && traits.smoothShading)
        m_api->SetFlatShading();
    if (!std::exchange(traits.colourChangesAllowed, true))
        m_api->SetColorKeepAlpha(m_beforeFaces.color);
}
