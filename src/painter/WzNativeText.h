#pragma once

#include "sdk/ge/OdGePoint3d.h"
#include "sdk/gi/OdGiTextStyle.h"

#include <QFont>
#include <QRawFont>

#include <map>
#include <optional>

class OdTrueTypeFont;
class QPainter;

/// One string as it leaves the conveyor: `u` and `v` take a glyph of unit height to the painter's coordinates.
struct CWzTextRun
{
    const OdGePoint3d& position;
    const OdGeVector3d& u;
    const OdGeVector3d& v;
    const OdChar* characters;
    OdInt32 length;
    bool raw;
    const OdGiTextStyle& style;
};

/// Paints TrueType text with the painter's own fonts, which is crisper than filled outlines and stays text in a PDF.
/// The characters stand where the outlines would. Fonts are kept, since making one costs more than painting a string.
class CWzNativeText
{
public:
    /// False, with nothing painted, when only outlines can show the text truly.
    bool Draw(QPainter& painter, const CWzTextRun& text);
    /// Fonts suit one paint device only.
    void ForgetFonts() { m_fonts.clear(); }

private:
    struct Font
    {
        QFont font;
        QRawFont glyphs;
        QSizeF sizeOfA;
    };

    static std::optional<Font> LoadFont(const OdTrueTypeFont& source, QPaintDevice* device);
    const Font* FindFont(const OdGiTextStyle& style, QPaintDevice* device);

    /// By family and style bits; no value for a font that the device lacks.
    std::map<std::pair<QString, OdUInt32>, std::optional<Font>> m_fonts;
};
