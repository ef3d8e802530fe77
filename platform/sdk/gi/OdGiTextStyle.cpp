/*
 * Finds a text style's fonts through the font table, and turns size, slant and mirroring into the
 * axes that place glyphs. Setting a font by name looks it up at once; otherwise `loadStyleRec`
 * fills the mutable font pointers when a getter first needs them. `odgiPrepareTextStyle` strips
 * from a copy the effects that `odgiCalculateTextBasis` puts into the axes, so that none is
 * applied twice.
 */
#include "sdk/gi/OdGiTextStyle.h"

#include "sdk/ge/OdGeVector3d.h"
#include "sdk/gi/text/OdFontTable.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The steepest slant that drawings hold, 85 degrees either way. A slant read beyond it, from the text's own angle
/// and its style's together or from a damaged file, would lay the upright strokes along the baseline and out to
/// where numbers end.
constexpr double kSteepestOblique = 85.0 * OdaPI / 180.0;
} // namespace

void OdGiTextStyle::setFileName(const OdString& fileName)
{
    m_descriptor = {};
    m_descriptor.setFileName(fileName);
    setFont(OdFontTable::getFont(m_descriptor));
}

void OdGiTextStyle::setFont(const OdString& typeface, bool bold, bool italic)
{
    m_descriptor = {};
    m_descriptor.setTypeFace(typeface);
    m_descriptor.setTtfFlags((bold ? OdTtfDescriptor::kBold : 0) | (italic ? OdTtfDescriptor::kItalic : 0));
    setFont(OdFontTable::getFont(m_descriptor));
}

void OdGiTextStyle::setFont(OdFont* font)
{
    m_font = font;
    // A null font leaves the flag as it was; the next `loadStyleRec` then looks the font up from
    // the descriptor and sets the flag.
    if (font)
        setFlag(kShxFont, font->isShxFont());
}

void OdGiTextStyle::loadStyleRec(const OdRxObject*) const
{
    if (!m_font)
    {
        m_font = OdFontTable::getFont(m_descriptor);
        setFlag(kShxFont, m_font->isShxFont());
    }
    if (!m_bigFont && !m_bigFontFileName.isEmpty())
    {
        OdTtfDescriptor bigFont;
        bigFont.setFileName(m_bigFontFileName);
        m_bigFont = OdFontTable::getFont(bigFont);
    }
}

OdFont* OdGiTextStyle::getFont() const
{
    loadStyleRec();
    return m_font;
}

OdString OdGiTextStyle::getFontFilePath(const OdRxObject*) const
{
    return m_fontFilePath.isEmpty() ? getFont()->descriptor().fileName() : m_fontFilePath;
}

OdString OdGiTextStyle::getBigFontFilePath(const OdRxObject*) const
{
    loadStyleRec();
    return m_bigFontFilePath.isEmpty() && m_bigFont ? m_bigFont->descriptor().fileName() : m_bigFontFilePath;
}

double odgiDrawnOblique(double oblique)
{
    // A slant that is no number leaves the strokes upright.
    if (!std::isfinite(oblique))
        return 0.0;
    // Slants repeat every half turn, so 170 degrees becomes -10, while 88 stays in range and is
    // clamped to 85.
    return std::clamp(std::remainder(oblique, OdaPI), -kSteepestOblique, kSteepestOblique);
}

void odgiCalculateTextBasis(OdGeVector3d& u, OdGeVector3d& v, const OdGeVector3d& normal, const OdGeVector3d& direction,
                            double height, double widthFactor, double oblique, bool backward, bool upsideDown)
{
    const OdGeVector3d along = direction.normal() * (backward ? -height : height);
    const OdGeVector3d up = normal.crossProduct(direction).normal() * (upsideDown ? -height : height);
    u = along * widthFactor;
    // The slant is taken from `along` before the width factor, so widening the letters does not
    // change it: height 2 at 45 degrees shifts the top by 2 for any width. Backward text leans the
    // other way, as `along` is already reversed.
    v = up + along * std::tan(odgiDrawnOblique(oblique));
}

const OdGiTextStyle* odgiPrepareTextStyle(const OdGiTextStyle* style, OdGiTextStyle& prepared)
{
    prepared = style ? *style : OdGiTextStyle();
    // The fonts are loaded into the copy, so the caller's style is left untouched.
    prepared.loadStyleRec();
    prepared.setTextSize(1.0);
    prepared.setXScale(1.0);
    prepared.setObliquingAngle(0.0);
    prepared.setBackward(false);
    prepared.setUpsideDown(false);
    return &prepared;
}
