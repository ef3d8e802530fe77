/*
 * Breaks the contents into lines, places them around the location and draws them over an optional
 * fill. Drawing and measuring both go through layOut with the same kind of style, so the extents
 * follow what is drawn.
 */
#include "sdk/db/entities/text/OdDbMText.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/db/entities/text/OdMTextLayout.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity, "MTEXT")

namespace
{
/// Both in text heights.
constexpr double kLineSpacing = 5.0 / 3.0;
constexpr double kFillMargin = 0.5;
constexpr int kAttachmentsInRow = 3;
} // namespace

// All coordinates are relative to the location, along the text's own axes, with the factor already
// applied.
struct OdDbMText::Layout
{
    std::vector<std::pair<OdGePoint2d, OdString>> lines;
    OdGeExtents2d ink;
    /// The column, with a margin.
    OdGeExtents2d fill;
};

OdGiTextStyle OdDbMText::paragraphStyle(double factor) const
{
    OdGiTextStyle style = giStyle(factor);
    style.setVertical(false);
    return style;
}

OdDbMText::Layout OdDbMText::layOut(const OdGiTextStyle& style, double factor) const
{
    const auto lines =
        OdMTextLayout::breakLines(OdMTextLayout::plainText(m_contents), m_width * factor, [&](const QString& text) {
            double advance = 0.0;
            measure(style, text, &advance);
            return advance;
        });
    const double letterHeight = style.textSize();
    // A word too long for the column widens the box beyond it. There is at least one line even for
    // empty contents, so the maximum always has something to work on.
    const double width = std::max(m_width * factor, std::ranges::max(lines, {}, &OdMTextLayout::Line::width).width);
    // Three lines of height 3 take 3 * (1 + 2 * 5/3) = 13.
    const double height = letterHeight * (1 + kLineSpacing * double(lines.size() - 1));
    // Attachments count row by row from 1: kMiddleRight is 6, so 5 % 3 / 2.0 puts the whole width
    // to the left, and 5 / 3 cut to 1, then halved, puts half the height above.
    const double shareToLeft = (m_attachment - kTopLeft) % kAttachmentsInRow / 2.0;
    const double shareAbove = int((m_attachment - kTopLeft) / kAttachmentsInRow) / 2.0;

    Layout layout;
    // With those three lines attached at the middle, the baselines are 6.5 - 3 = 3.5, then -1.5
    // and -6.5, the last one on the lower edge of the box.
    double baseline = height * shareAbove - letterHeight;
    for (const OdMTextLayout::Line& line : lines)
    {
        // Each line is shifted by its own width, which aligns it left, centred or right.
        const OdGePoint2d start(-line.width * shareToLeft, baseline);
        layout.lines.emplace_back(start, line.text);
        if (const OdGeExtents2d ink = measure(style, line.text); ink.isValidExtents())
            layout.ink.addExt({ink.minPoint() + start.asVector(), ink.maxPoint() + start.asVector()});
        baseline -= letterHeight * kLineSpacing;
    }
    const OdGePoint2d lowerLeft(-width * shareToLeft, height * (shareAbove - 1));
    const OdGeVector2d margin = OdGeVector2d(kFillMargin, kFillMargin) * letterHeight;
    layout.fill.comparingSet(lowerLeft - margin, lowerLeft + OdGeVector2d(width, height) + margin);
    return layout;
}

void OdDbMText::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    const OdGiTextStyle style = paragraphStyle(factor);
    const Layout layout = layOut(style, factor);
    // Without ink nothing is drawn, not even the background fill; getGeomExtents keeps the same
    // condition.
    if (!layout.ink.isValidExtents())
        return;

    beginPiece(draw);
    // Fill, field backdrop and letters go out in this order so that the letters end up on top.
    if (m_backgroundFill)
        OdDbDrawHelpers::fillMask(*draw, cornersOf(layout.fill),
                                  m_useBackgroundColor ? OdDbDrawHelpers::backgroundColor(*draw)
                                                       : m_fillColor.entityColor());
    if (showsFieldBackdrop(draw))
        drawFieldBackdrop(draw, layout.ink);
    for (const auto& [start, text] : layout.lines)
        drawLine(draw, style, start, text);
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& extents) const
{
    const double factor = currentFactor();
    Layout layout = layOut(paragraphStyle(factor), factor);
    if (m_backgroundFill && layout.ink.isValidExtents())
        layout.ink.addExt(layout.fill);
    return extentsOf(layout.ink, extents);
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& xform)
{
    // Taken before the base class changes the frame, because xAxis() would then already be the new
    // direction. Scaling by 2 turns a column of 10 into 20, while a width of 0 stays 0 and still
    // wraps nothing.
    const double stretch = (xform * m_frame.xAxis()).length();
    const OdResult result = OdDbTextBase::transformBy(xform);
    if (result == eOk)
        m_width *= stretch;
    return result;
}
