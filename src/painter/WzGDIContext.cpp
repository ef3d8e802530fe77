// The pass, and the pens and brushes.

#include "painter/WzGDIContext.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzSettings.h"
#include "painter/WzPainterHelpers.h"
#include "painter/WzQtPainterUtils.h"
#include "sdk/gi/conveyor/OdGiHLRemover.h"
#include "views/WzViewImpl.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <cmath>

// clang-format off
std::uint32_t CWzGDIContext::g_psLinetypeLengths[] = {
    0, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 6, 4, 6, 4, 8, 2, 2, 2, 4, 6, 8, 2, 4, 6, 4, 6, 6, 8, 8, 10};

std::uint32_t CWzGDIContext::g_psLinetypeDefs[][kMaxPlotDashes] = {
    {},
    {16, 9},
    {1, 9},
    {14, 5, 1, 5},
    {14, 36},
    {26, 24},
    {38, 12},
    {26, 75},
    {51, 49},
    {77, 24},
    {31, 19},
    {21, 5, 7, 5, 7, 5},
    {36, 4, 6, 4},
    {36, 4, 1, 4, 1, 4},
    {41, 4, 1, 4},
    {26, 4, 1, 4, 6, 4, 1, 4},
    {1, 49},
    {12, 3},
    {12, 18},
    {24, 3, 1, 3},
    {24, 3, 1, 3, 1, 3},
    {24, 3, 1, 3, 1, 3, 1, 3},
    {1, 3},
    {24, 3, 6, 3},
    {24, 3, 3, 3, 3, 3},
    {12, 3, 1, 3},
    {12, 3, 12, 3, 1, 3},
    {12, 3, 1, 2, 1, 2},
    {12, 3, 12, 3, 1, 3, 1, 3},
    {12, 3, 0, 3, 1, 3, 1, 3},
    {12, 3, 12, 3, 1, 3, 1, 3, 1, 3}};
// clang-format on

namespace
{
/// From this line type on, patterns grow with the pen instead of with the drawing's dash scale.
constexpr int kFirstPenScaledLinetype = 17;
/// Dots and the shortest gaps keep their size at every scale.
constexpr double kLongestUnscaledDash = 1.9;
/// Pixels by which what lies under the cursor is thickened, as with OpenGL.
constexpr int kTrackHighlightThickening = 2;
/// The dash and the gap of a highlighted line, in pixels whatever the pen's width: OpenGL's stipple of the highlight.
constexpr double kHighlightDashPixels = 3.0;
constexpr double kHighlightPeriodPixels = 2 * kHighlightDashPixels;

/// What highlighting may change.
struct Look
{
    std::uint32_t color;
    int width;
    Qt::PenStyle style;
    bool solidBrush = true;
    /// Dashed as a highlight, not as the plot style's line type.
    bool highlightDashes = false;
};

Qt::PenCapStyle CapOf(OdPs::LineEndStyle style)
{
    if (style == OdPs::kLesButt)
        return Qt::FlatCap;
    return style == OdPs::kLesRound || style == OdPs::kLesDiamond ? Qt::RoundCap : Qt::SquareCap;
}

Qt::PenJoinStyle JoinOf(OdPs::LineJoinStyle style)
{
    if (style == OdPs::kLjsMiter)
        return Qt::MiterJoin;
    return style == OdPs::kLjsRound || style == OdPs::kLjsDiamond ? Qt::RoundJoin : Qt::BevelJoin;
}

/// A line that is wider than a pixel is painted with the highlight's pattern instead, by the cache.
void ApplyTrackHighlight(Look& look)
{
    using enum TrackHighlightStyle;
    const TrackHighlightStyle style = WzSettings().trackHighlightStyle;
    look.solidBrush = false;
    look.color = wzLightened(look.color);
    if (style == Thickened || style == DottedAndThickened)
        look.width = std::max(look.width, 1) + kTrackHighlightThickening;
    if (look.width > 1)
        look.style = Qt::SolidLine;
    else if (style == Dotted || style == DottedAndThickened)
        look.highlightDashes = true;
}

void ApplyHighlight(const CWzGsMetafileContext& context, Look& look)
{
    const CWzViewDrawInfo& info = *context.GetViewDrawInfo();
    // The palette's background carries no alpha, and would not cover anything in a pass with transparency.
    const std::uint32_t background = info.GetBackground() | kWzOpaque;
    if (context.IsHidden())
        look.color = background;
    else if (context.IsHighlighted())
        look = {look.color, look.width, Qt::CustomDashLine, false, true};
    else if (info.HasDecoration(CWzViewDrawInfo::kNegativeHighlight))
        look = {background, look.width, Qt::CustomDashLine, false, true};
    else if (info.HasDecoration(CWzViewDrawInfo::kTrackHighlight))
        ApplyTrackHighlight(look);
}

/// Qt measures dashes in pen widths, and a hairline is a pixel wide.
QVector<double> HighlightDashes(int penWidth)
{
    const double dash = kHighlightDashPixels / std::max(penWidth, 1);
    return {dash, dash};
}

double DashScale(OdPs::LineType type, int penWidth)
{
    if (type >= kFirstPenScaledLinetype)
        return std::max(penWidth, 1);
    const CWzDocument* document = ACTIVE_DOCUMENT();
    const CWzDatabase* database = document ? document->GetWzDatabase() : nullptr;
    return database ? database->getLTSCALE() : 1.0;
}
} // namespace

CWzGDIContext::CWzGDIContext()
{
    m_cache.Create(this);
}

CWzGDIContext::~CWzGDIContext()
{
    m_cache.Destroy();
}

void CWzGDIContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    const CWzViewImplPtr view = info.GetWzView();
    m_nativeText.ForgetFonts();
    m_cache.Reset();
    m_cache.SetColor(GetViewDrawInfo()->GetBackground(), Qt::SolidLine, 0, true, Qt::FlatCap, Qt::MiterJoin, nullptr,
                     false, info.UseTransparency());

    CWzViewDrawInfo pass = info;
    pass.SetUseTransparency(GetViewDrawInfo()->UseTransparency());
    CWzGsMetafileContext::BeginUpdate(pass);

    ClipToView(view, true);
    m_viewClipCount = GetWzGsMatrixCalculator().GetClippingStack().size();
    if (drawContext())
        GetWzGsViewGate().setDrawContextFlags(CWzGsViewGate::kPlinesAsPrimitives, true);
}

void CWzGDIContext::EndUpdate()
{
    CWzGsViewGate& gate = GetWzGsViewGate();
    if (const OdGiHLRemoverPtr& remover = gate.GetHLRemover(); remover && remover->enabled() && gate.isVisible())
        remover->flush();

    CWzGsMatrixCalculator& matrices = GetWzGsMatrixCalculator();
    while (matrices.GetClipCount() > 0)
        matrices.PopClipBoundary();
    gate.ClearOutputClips();
    CWzGsMetafileContext::EndUpdate();
}

void CWzGDIContext::OnTraitsModified()
{
    const CWzGsTraitsCalculator& traits = GetWzGsTraitsCalculator();
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    const OdPs::LineType lineType = traits.GetEffectiveLineStyle();
    Look look{traits.GetEffectiveColor(), traits.GetEffectivePenWidth(),
              lineType == OdPs::kLtpSolid ? Qt::SolidLine : Qt::CustomDashLine};

    m_penAdjusted = m_forceRoundCaps;
    if (look.width != 0 && (m_isPaintingTrueType || (isProcessingText() && info.IsPlotGeneration())))
    {
        look.width = 0;
        m_penAdjusted = true;
    }
    ApplyHighlight(*this, look);

    QVector<double> dashes;
    const bool isDashed = look.style == Qt::CustomDashLine || look.highlightDashes;
    if (look.highlightDashes)
        dashes = HighlightDashes(look.width);
    else if (isDashed)
    {
        GetDashPattern(lineType, dashes);
        const double scale = DashScale(lineType, look.width);
        for (double& length : dashes)
            if (length > kLongestUnscaledDash)
                length *= scale;
    }
    // Caps that reached into the gaps would close them on a wide line; Qt still paints a dot as wide as its line.
    // Text is never dashed, and keeps its caps.
    const bool isDashedByLinetype = !m_forceRoundCaps && look.width > 1 && traits.IsEffectiveLinetypeDashing();
    m_capsCutForDashes = isDashedByLinetype && !isProcessingText();
    m_penAdjusted |= isDashedByLinetype && isProcessingText();
    const Qt::PenCapStyle cap = look.highlightDashes || m_capsCutForDashes ? Qt::FlatCap
                                : m_forceRoundCaps                         ? Qt::RoundCap
                                                                           : CapOf(traits.GetEffectiveLineEndStyle());
    m_cache.SetColor(look.color, look.style, look.width, look.solidBrush, cap,
                     JoinOf(traits.GetEffectiveLineJoinStyle()), isDashed ? &dashes : nullptr, isDashed,
                     info.UseTransparency());
    m_lastPenWidth = look.width;
    m_highlightDashes = look.highlightDashes;
}

void CWzGDIContext::wz_draw(const OdGiDrawable* drawable)
{
    const QScopedValueRollback nested(m_drawableDepth, m_drawableDepth + 1);
    if (m_drawableDepth == 1)
        m_hasHighlightedFill = false;
    // Each entity, within a block too, starts its dashes afresh, and so does what its owner draws after it.
    m_dashRun.reset();
    const auto startAfresh = qScopeGuard([this] { m_dashRun.reset(); });
    CWzGsMetafileContext::wz_draw(drawable);
}

void CWzGDIContext::DrawGroupedData(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                                    const OdGeExtents3d* extents, CWzModifierTransformations* modifiers)
{
    // A cached polyline comes whole, and the next one may belong to another entity.
    const QScopedValueRollback whole(m_runsDashesOn, false);
    m_dashRun.reset();
    CWzGsMetafileContext::DrawGroupedData(data, range, useDrawList, extents, modifiers);
}

void CWzGDIContext::DrawAnchoredHighlightDashes(const QPointF* points, int count)
{
    const QPen given = m_painter->pen();
    // Only a negative highlight goes to a picture of its own, over the views.
    if (m_hasHighlightedFill && IsNegativeHighlighted() && wzPaintsOverlayPicture(*m_painter))
    {
        // The views show through where the outline lies, and its dashes go over that.
        const CWzPainterCutOutScope cutOut(*m_painter);
        QPen solid = given;
        solid.setStyle(Qt::SolidLine);
        m_painter->setPen(solid);
        m_painter->drawPolyline(points, count);
        m_painter->setPen(given);
    }
    const double unit = std::max(given.widthF(), 1.0);
    QPen pen = given;
    for (int i = 0; i + 1 < count; ++i)
    {
        // Each way along a line starts from the same end, and its pattern from where the screen's pattern is there.
        QLineF segment(points[i], points[i + 1]);
        const QPointF span = segment.p2() - segment.p1();
        if (span.x() < 0.0 || (span.x() == 0.0 && span.y() < 0.0))
            segment = QLineF(segment.p2(), segment.p1());
        const double length = segment.length();
        if (length == 0.0)
            continue;
        const QPointF direction = (segment.p2() - segment.p1()) / length;
        const double phase = std::fmod(QPointF::dotProduct(segment.p1(), direction), kHighlightPeriodPixels);
        pen.setDashOffset((phase < 0.0 ? phase + kHighlightPeriodPixels : phase) / unit);
        m_painter->setPen(pen);
        m_painter->drawLine(segment);
    }
    m_painter->setPen(given);
}

void CWzGDIContext::GetDashPattern(const OdPs::LineType& type, QVector<double>& dashes) const
{
    dashes.clear();
    if (const auto row = std::size_t(type); row < kPlotLinetypeCount)
        std::copy_n(g_psLinetypeDefs[row], g_psLinetypeLengths[row], std::back_inserter(dashes));
}

void CWzGDIContext::ClipToView(CWzView* view, bool contextToo)
{
    // A view knows its outline in device pixels, and a clip stays where it was set when the painter moves back.
    const bool isShifted = m_painter && !m_outputOrigin.isNull();
    if (isShifted)
        m_painter->translate(-m_outputOrigin);
    WzQtPainterUtils::SetClip(view, contextToo ? this : nullptr, m_painter, WzQtPainterUtils::kClipAll);
    if (isShifted)
        m_painter->translate(m_outputOrigin);
}

void CWzGDIContext::ClipToBlockBoundaries()
{
    const std::vector<CLIP_INFO>& clips = GetWzGsMatrixCalculator().GetClippingStack();
    for (std::size_t i = m_viewClipCount; i < clips.size(); ++i)
    {
        const OdGeMatrix3d toOutput = clips[i].GetBoundaryToOutput();
        QPainterPath region;
        for (OdGePoint2dArray piece : clips[i].GetConvexPolygons())
        {
            for (OdGePoint2d& point : piece)
                point = (toOutput * OdGePoint3d(point, 0.0)).convert2d();
            region.addPath(WzQtPainterUtils::ClosedPath(piece));
        }
        if (!region.isEmpty())
            m_painter->setClipPath(region, Qt::IntersectClip);
    }
}

OdGeMatrix3d CWzGDIContext::GetGDIProjectionMatrix(const CWzViewDrawInfo* info)
{
    OdGeMatrix3d matrix;
    if (info)
    {
        matrix(0, 0) = 1.0 / info->GetFieldWidth();
        matrix(1, 1) = 1.0 / info->GetFieldHeight();
        matrix(2, 2) = -1.0;
        matrix(2, 3) = 1.0;
    }
    return matrix;
}

OdGeMatrix3d CWzGDIContext::GetGDIViewportMatrix(const CWzViewDrawInfo* info)
{
    OdGeMatrix3d matrix;
    if (info)
    {
        matrix(0, 0) = info->GetPixelWidth();
        matrix(1, 1) = info->GetPixelHeight();
        matrix(2, 2) = 0.0;
        matrix(0, 3) = info->GetPixelWidth() / 2;
        matrix(1, 3) = info->GetPixelHeight() / 2;
    }
    return matrix;
}
