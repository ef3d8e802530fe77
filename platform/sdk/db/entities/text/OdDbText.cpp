/*
 * Supplies the measuring and drawing that single-line and multi-line text share, and the
 * single-line text itself. A style is first built at the wanted size, then used both to measure a
 * flat box in the text's plane and to draw the letters. The frame turns flat boxes and line starts
 * into world positions. Because sizes come from the style, the frame's scale must not be applied a
 * second time.
 */
#include "sdk/db/entities/text/OdDbText.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbText, OdDbEntity, "TEXT")

namespace
{
constexpr OdCmEntityColor kFieldBackdrop(192, 192, 192);
} // namespace

OdDbObjectId OdDbTextBase::textStyle() const
{
    // With neither a style nor a database the null id itself is returned.
    return m_style.isNull() && settingsDatabase() ? settingsDatabase()->getTextStyleStandardId() : m_style;
}

OdGiTextStyle OdDbTextBase::giStyle(double factor) const
{
    OdGiTextStyle style;
    // If the id leads to no style record, the default style is kept.
    if (const auto record = OdDbTextStyleTableRecord::cast(textStyle().openObject()))
        style = record->giStyle();
    // The size is set after the record's style is copied, since the copy would overwrite it, and
    // the style is loaded once it is complete.
    style.setTextSize(m_frame.scale * factor);
    style.loadStyleRec();
    return style;
}

bool OdDbTextBase::isDrawable(const OdGiTextStyle& style)
{
    return style.textSize() > 0;
}

OdGeExtents2d OdDbTextBase::measure(const OdGiTextStyle& style, const OdString& text, double* advance)
{
    static const OdStaticRxObject<OdGiContext> context;
    const std::wstring characters = text.toStdWString();
    OdGePoint3d min;
    OdGePoint3d max;
    OdGePoint3d end;
    context.textExtentsBox(style, characters.c_str(), OdInt32(characters.size()), 0, min, max, &end);
    // The advance is handed out before the early return because blanks have no ink but still move
    // the pen, which line breaking relies on.
    if (advance)
        *advance = end.x;
    // Only ink counts: blanks have none, but a character that the font lacks shows as the mark that stands for it.
    if (!isDrawable(style) || min == max)
        return {};

    // The box comes along the axes of the letters, which the style may slant and mirror, a negative width as well.
    OdGeVector3d u;
    OdGeVector3d v;
    odgiCalculateTextBasis(u, v, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, style.xScale(), style.obliquingAngle(),
                           style.isBackward(), style.isUpsideDown());
    // The vectors are normalised because only their directions, slanted or mirrored, are needed;
    // the box already has the size of the letters.
    const OdGeMatrix3d basis = OdGeMatrix3d().setCoordSystem({}, u.normal(), v.normal(), OdGeVector3d::kZAxis);
    return OdDbDrawHelpers::extentsOf(OdDbDrawHelpers::placeContour({min.convert2d(), max.convert2d()}, basis))
        .convert2d();
}

OdGePoint3dArray OdDbTextBase::cornersOf(const OdGeExtents2d& box) const
{
    if (!box.isValidExtents())
        return {};
    // The frame's scale is left out, as the box was measured at full letter height; with a height
    // of 3 it would otherwise grow threefold again.
    const OdDbPlaneFrame unscaled{m_frame.origin, m_frame.normal, m_frame.rotation};
    return OdDbDrawHelpers::placeContour({box.minPoint(), box.maxPoint()}, unscaled.toWorld());
}

OdResult OdDbTextBase::extentsOf(const OdGeExtents2d& box, OdGeExtents3d& extents) const
{
    // An empty box has no corners, so the status is worked out from extents without any points.
    extents = OdDbDrawHelpers::extentsOf(cornersOf(box));
    return statusOf(extents);
}

void OdDbTextBase::drawLine(OdGiWorldDraw* draw, const OdGiTextStyle& style, const OdGePoint2d& start,
                            const OdString& text) const
{
    if (text.isEmpty() || !isDrawable(style))
        return;
    const std::wstring characters = text.toStdWString();
    const OdGeVector3d x = m_frame.xAxis();
    // The normal crossed with x gives the text's upward axis. For an unrotated text at (10, 10)
    // facing along Z, a start of (2, 3) lands at (12, 13).
    const OdGePoint3d position = m_frame.origin + x * start.x + m_frame.normal.crossProduct(x) * start.y;
    beginPiece(draw).text(position, m_frame.normal, x, characters.c_str(), OdInt32(characters.size()), false, &style);
}

bool OdDbTextBase::showsFieldBackdrop(const OdGiWorldDraw* draw) const
{
    // The database is tested before its setting is read, so a text without one gets no backdrop.
    return m_hasFields && settingsDatabase() && settingsDatabase()->getFIELDDISPLAY() &&
           !draw->context()->isPlotGeneration();
}

void OdDbTextBase::drawFieldBackdrop(OdGiWorldDraw* draw, const OdGeExtents2d& box) const
{
    beginPiece(draw);
    if (box.isValidExtents())
        OdDbDrawHelpers::fillMask(*draw, cornersOf(box), kFieldBackdrop);
}

OdResult OdDbTextBase::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The frame has a single scale for all directions, so a matrix that it cannot take is reported
    // as an error.
    return m_frame.transformBy(xform) ? eOk : eCannotScaleNonUniformly;
}

void OdDbTextBase::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    // The insertion point is the one snap point offered here, whatever the attachment of a
    // multi-line text.
    if (query.mode == OdDb::kOsModeIns)
        points.append(m_frame.origin);
}

OdGiTextStyle OdDbText::shapedStyle(double factor) const
{
    OdGiTextStyle style = giStyle(factor);
    // The width factor multiplies and the slant adds: a style 0.8 wide with a factor of 1.5 gives
    // 1.2, and slants of 0.1 and 0.2 give 0.3.
    style.setXScale(style.xScale() * m_widthFactor);
    style.setObliquingAngle(style.obliquingAngle() + m_oblique);
    return style;
}

void OdDbText::drawString(OdGiWorldDraw* draw, double factor, const OdString& text) const
{
    const OdGiTextStyle style = shapedStyle(factor);
    // The backdrop comes before the line, which would otherwise be covered by it.
    if (showsFieldBackdrop(draw))
        drawFieldBackdrop(draw, measure(style, text));
    drawLine(draw, style, {}, text);
}

OdResult OdDbText::measureString(const OdString& text, OdGeExtents3d& extents) const
{
    // Uses the same shaped style as drawString, at the current factor, so width factor and slant
    // count in the extents too.
    return extentsOf(measure(shapedStyle(currentFactor()), text), extents);
}

void OdDbText::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    drawString(draw, factor, m_text);
}

OdResult OdDbText::getGeomExtents(OdGeExtents3d& extents) const
{
    return measureString(m_text, extents);
}
