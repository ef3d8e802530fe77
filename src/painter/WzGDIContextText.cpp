// The choice between the painter's own text and outlines.

#include "painter/WzGDIContext.h"
#include "painter/WzPainterHelpers.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/text/IWzTextEngine.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
constexpr double kAngleTolerance = 1e-10;

/// The last is Qt's former high-quality hint, which some paint engines still read.
constexpr QPainter::RenderHints kTextHints =
    QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform | QPainter::RenderHint(0x8);

/// This printer driver garbles slanted and mirrored text.
bool PrinterWouldGarble(const QPainter& painter, const CWzTextRun& text)
{
    const QPrinter* printer = wzPrinterOf(painter);
    return printer && !OdEqual(text.u.angleTo(text.v, -OdGeVector3d::kZAxis), OdaPI2, kAngleTolerance) &&
           printer->printerName().contains("DocuWorks", Qt::CaseInsensitive);
}
} // namespace

/// TrueType letters take no line weight, and neither do the lines that the text draws under and over them.
class CWzGDIContext::TrueTypeScope
{
public:
    TrueTypeScope(CWzGDIContext& context, const OdGiTextStyle* style)
        : m_context(context), m_painting(context.m_isPaintingTrueType,
                                         context.m_isPaintingTrueType || (style && !style->getFont()->isShxFont()))
    {
        if (context.m_isPaintingTrueType && context.m_lastPenWidth != 0)
            context.InvalidateContextTraits();
    }
    /// What follows takes its own pen again.
    ~TrueTypeScope()
    {
        if (m_context.m_penAdjusted)
            m_context.InvalidateContextTraits();
    }
    Q_DISABLE_COPY_MOVE(TrueTypeScope)

private:
    CWzGDIContext& m_context;
    const QScopedValueRollback<bool> m_painting;
};

void CWzGDIContext::DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style)
{
    const TrueTypeScope trueType(*this, style);
    CWzGsMetafileContext::DrawTextW(position, normal, direction, text, length, raw, style);
}

void CWzGDIContext::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* style,
                             const OdGeVector3d* extrusion)
{
    if (!m_painter || !text || !style || length == 0 || length < -1)
        return;
    if (GetViewDrawInfo()->GetQTEXTMODE())
        return DrawQuickText(position, u, v, text, length, raw, *style, extrusion);

    // Strokes stay as crisp as the lines around them.
    const bool isTrueType = !style->getFont()->isShxFont();
    const bool smooth = m_useTextAntialiasing && !GetViewDrawInfo()->IsPlotGeneration() && isTrueType;
    const QPainter::RenderHints addedHints = smooth ? kTextHints & ~m_painter->renderHints() : QPainter::RenderHints();
    if (addedHints)
        m_painter->setRenderHints(addedHints, true);
    const auto restore = qScopeGuard([&] {
        if (addedHints)
            m_painter->setRenderHints(addedHints, false);
        m_forceRoundCaps = false;
        if (m_penAdjusted)
            InvalidateContextTraits();
    });

    const TrueTypeScope weightless(*this, style);

    const CWzTextRun run{position, u, v, text, length, raw, *style};
    // The choice reads the brush of this text's traits.
    UpdateTraits();
    if (!NeedsOutlineText(run, extrusion))
    {
        m_forceRoundCaps = true;
        SaveVisiblePoint();
        if (m_nativeText.Draw(*m_painter, run))
            return;
    }
    DrawOutlineText(run, extrusion);
}

bool CWzGDIContext::NeedsOutlineText(const CWzTextRun& text, const OdGeVector3d* extrusion) const
{
    const OdGiTextStyle& style = text.style;
    const IWzTextEngine* engine = IWzTextEngine::Instance();
    // The painter's own text takes the pen, which cannot show the pattern of a highlight that the outlines are filled
    // with.
    const bool isPatterned = m_painter->brush().style() != Qt::SolidPattern;
    return !m_useTTFOutput || isPatterned || GetViewDrawInfo()->IsExtentsCalculationActive() || extrusion ||
           style.isShxFont() || style.getBigFont() || style.isVertical() || !drawContext()->giContext().fillTtf() ||
           PrinterWouldGarble(*m_painter, text) ||
           (engine && engine->CheckNativeText(text.characters, text.length) < 0);
}

void CWzGDIContext::DrawOutlineText(const CWzTextRun& text, const OdGeVector3d* extrusion)
{
    // A plotted outline gets a hairline, or the lineweight would clog the letters; and strokes keep the caps that the
    // dashes of a linetype cut off.
    if ((!text.style.isShxFont() && GetViewDrawInfo()->IsPlotGeneration() && m_lastPenWidth != 0) || m_capsCutForDashes)
        InvalidateContextTraits();
    OdGiGeometrySimplifier::textProc(text.position, text.u, text.v, text.characters, text.length, text.raw, &text.style,
                                     extrusion);
}
