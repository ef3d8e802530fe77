/*
 * Walks a text character by character and hands each glyph with its place to a callback; measuring
 * is the same walk with a callback that collects a box. The pen starts at the origin and
 * everything is at unit height, so scaling is left to the caller.
 */
#include "sdk/gi/text/OdGiTextLayout.h"

#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "sdk/gi/text/OdTextIterator.h"

namespace
{
/// From one baseline of a vertical text down to the next.
constexpr double kVerticalAdvance = 1.5;
constexpr OdChar kMissingCharacter = L'?';

// Tries the main font, then the big font, then the main font's question mark. A shape gets no
// substitute, and the layout skips a null glyph without moving the pen.
OdGiGlyph* findGlyph(const OdGiTextStyle& style, OdChar character, bool isShape)
{
    const OdFont* font = style.getFont();
    OdGiGlyph* glyph = font->glyph(character);
    if (!glyph && style.getBigFont())
        glyph = style.getBigFont()->glyph(character);
    return glyph || isShape ? glyph : font->glyph(kMissingCharacter);
}

OdUInt16 decorationsOf(const OdCharacterProperties& properties)
{
    using Shx = CWzShxTextGeometry;
    return OdUInt16((properties.bUnderlined ? Shx::kUnderline : 0) | (properties.bOverlined ? Shx::kOverline : 0) |
                    (properties.bStriked ? Shx::kStrikeThrough : 0));
}
} // namespace

OdGePoint2d odgiLayOutText(const OdGiTextStyle& style, const OdChar* message, OdInt32 length, OdUInt32 flags,
                           const std::function<void(const OdGiPlacedGlyph&)>& take)
{
    const bool isShape = flags & kOdGiShapeText;
    OdTextIterator text(message, length, isShape || (flags & kOdGiRawText), isShape ? nullptr : &style);
    OdGePoint2d pen;
    while (const OdChar character = text.nextChar())
    {
        OdGiGlyph* glyph = findGlyph(style, character, isShape);
        if (!glyph)
            continue;
        // Tracking stretches the glyph's own advance but not the extra spacing: 0.8 at a tracking
        // of 1.5 with a spacing of 0.1 gives 1.3.
        const double advance = glyph->advance * style.trackingPercent() + style.getIntercharSpacing();
        const bool isVertical = style.isVertical() && !isShape;
        // A vertical text hangs centred below its insertion point.
        const OdGePoint2d origin = isVertical ? pen - OdGeVector2d(glyph->advance / 2, 1.0) : pen;
        take({*glyph, origin, advance, decorationsOf(text.currProperties())});
        // Vertical steps are the same for all glyphs. With an advance of 0.8, the first glyph
        // starts at (-0.4, -1), the pen moves to (0, -1.5), and an equal second glyph starts at
        // (-0.4, -2.5).
        pen += isVertical ? OdGeVector2d(0.0, -kVerticalAdvance) : OdGeVector2d(advance, 0.0);
    }
    return pen;
}

OdGeExtents2d odgiMeasureText(const OdGiTextStyle& style, const OdChar* message, OdInt32 length, OdUInt32 flags,
                              OdGePoint2d* penEnd)
{
    OdGeExtents2d box;
    const OdGePoint2d end = odgiLayOutText(style, message, length, flags, [&](const OdGiPlacedGlyph& placed) {
        const OdGeVector2d offset = placed.origin.asVector();
        // A blank has no ink and adds nothing to the box, though it has moved the pen.
        if (const OdGeExtents2d& ink = placed.glyph.ink; ink.isValidExtents())
            box.addPoint(ink.minPoint() + offset).addPoint(ink.maxPoint() + offset);
        // Decorations count even where there is no ink, so an underlined space still gives a box.
        placed.forEachDecoration([&](std::span<const OdGePoint3d> line) {
            box.addPoint(line[0].convert2d() + offset).addPoint(line[1].convert2d() + offset);
        });
    });
    if (penEnd)
        *penEnd = end;
    return box;
}
