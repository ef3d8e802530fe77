#include "painter/WzNativeText.h"

#include "painter/WzPainterHelpers.h"
#include "sdk/gi/text/OdGiTextLayout.h"
#include "sdk/gi/text/OdTextIterator.h"
#include "sdk/gi/text/OdTrueTypeFont.h"

#include <QFontInfo>
#include <QPainterPath>

namespace
{
constexpr double kPointsPerInch = 72.0;
constexpr double kPixel = 1.0;

/// The painter's y points down, so text that is not mirrored turns about the negative z axis.
bool FacesTheReader(const CWzTextRun& text)
{
    return text.u.crossProduct(text.v).normal().isCodirectionalTo(-OdGeVector3d::kZAxis);
}

/// Both the painter's font and the outlines must have each character: where the outlines lack one they show the mark
/// of a missing character, which the painter's font cannot, and it claims some characters that have no glyph.
bool HasAllCharacters(const QRawFont& glyphs, const CWzTextRun& text)
{
    const OdFont& outlines = *text.style.getFont();
    OdTextIterator characters(text.characters, text.length, text.raw, &text.style);
    while (const OdChar character = characters.nextChar())
        if (!glyphs.supportsCharacter(uint(character)) || !outlines.glyph(character))
            return false;
    return true;
}

/// Calls `take` with each character, its properties, and where it starts and ends along the baseline.
void ForEachCharacter(const CWzTextRun& text, auto take)
{
    const OdGiTextStyle& style = text.style;
    OdTextIterator characters(text.characters, text.length, text.raw, &style);
    double start = 0.0;
    while (const OdChar character = characters.nextChar())
    {
        const double end =
            start + style.getFont()->advance(character) * style.trackingPercent() + style.getIntercharSpacing();
        take(character, characters.currProperties(), start, end);
        start = end;
    }
}

/// In the painter's own coordinates, so that the pen keeps its width.
void DrawDecorations(QPainter& painter, const CWzTextRun& text)
{
    ForEachCharacter(text, [&](OdChar, const OdCharacterProperties& properties, double start, double end) {
        using namespace OdGiTextMetrics;
        for (const auto& [isOn, height] : {std::pair(properties.bUnderlined, kUnderline),
                                           {properties.bOverlined, kOverline},
                                           {properties.bStriked, kStrikeThrough}})
            if (const OdGePoint3d origin = text.position + text.v * height; isOn)
                painter.drawLine(wzToQPoint(origin + text.u * start), wzToQPoint(origin + text.u * end));
    });
}
} // namespace

std::optional<CWzNativeText::Font> CWzNativeText::LoadFont(const OdTrueTypeFont& source, QPaintDevice* device)
{
    QFont font(QFont(source.faceName()), device);
    font.setBold(source.descriptor().isBold());
    font.setItalic(source.descriptor().isItalic());
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF((source.getAbove() - source.getBelow()) * kPointsPerInch / device->logicalDpiY());

    const QRawFont glyphs = QRawFont::fromFont(font);
    if (QFontInfo(font).family() != source.faceName() || !glyphs.isValid() || !glyphs.supportsCharacter(QChar('A')))
        return std::nullopt;
    const QSizeF sizeOfA = glyphs.pathForGlyph(glyphs.glyphIndexesForString("A").value(0)).boundingRect().size();
    return sizeOfA.height() < kPixel ? std::nullopt : std::optional(Font{font, glyphs, sizeOfA});
}

const CWzNativeText::Font* CWzNativeText::FindFont(const OdGiTextStyle& style, QPaintDevice* device)
{
    const auto* source = dynamic_cast<const OdTrueTypeFont*>(style.getFont());
    if (!source || source->isOutlineOnly() || source->faceName().isEmpty())
        return nullptr;
    constexpr OdUInt32 kStyleBits = OdTtfDescriptor::kBold | OdTtfDescriptor::kItalic;
    const OdUInt32 loadedBits = source->descriptor().getTtfFlags() & kStyleBits;
    if (style.ttfdescriptor().getTtfFlags() & kStyleBits & ~loadedBits)
        return nullptr;

    const auto [entry, isNew] = m_fonts.try_emplace({source->faceName(), loadedBits});
    if (isNew)
        entry->second = LoadFont(*source, device);
    return entry->second ? &*entry->second : nullptr;
}

bool CWzNativeText::Draw(QPainter& painter, const CWzTextRun& text)
{
    const Font* font = FacesTheReader(text) ? FindFont(text.style, painter.device()) : nullptr;
    if (!font || !HasAllCharacters(font->glyphs, text))
        return false;

    // One matrix holds the rotation, the slant, the width factor and the size.
    const double capHeight = font->sizeOfA.height();
    const OdGeVector3d right = text.u / capHeight;
    const OdGeVector3d down = -text.v / capHeight;
    const QTransform placement(right.x, right.y, down.x, down.y, text.position.x, text.position.y);
    if (const QRectF shown = placement.mapRect(QRectF({}, font->sizeOfA));
        shown.width() < kPixel && shown.height() < kPixel)
        return false;

    DrawDecorations(painter, text);
    const CWzPainterStateSaver saver(painter);
    painter.setFont(font->font);
    painter.setTransform(placement, true);
    ForEachCharacter(text, [&](OdChar character, const OdCharacterProperties&, double start, double) {
        painter.drawText(QPointF(start * capHeight, 0.0), QString::fromWCharArray(&character, 1));
    });
    return true;
}
