/// A font of filled outlines, read through Qt, so that they agree with the text that Qt paints itself.
#pragma once

#include "sdk/gi/text/OdFont.h"

class QFont;
class QRawFont;

class OdTrueTypeFont : public OdFont
{
public:
    ODRX_DECLARE_MEMBERS(OdTrueTypeFont);

    /// Null when no such family is installed or the file is no font, and in a process without a QGuiApplication.
    static OdFontPtr load(const OdTtfDescriptor& descriptor);

    bool isShxFont() const override { return false; }
    const OdString& faceName() const { return m_descriptor.typeface(); }
    /// The ascent and the (negative) descent in pixels, at the large size that the outlines are read at.
    double getAbove() const { return m_above; }
    double getBelow() const { return m_below; }
    /// True for a font read from a file that is not installed, which a painter could not find by name.
    bool isOutlineOnly() const { return !m_descriptor.fileName().isEmpty(); }

protected:
    std::unique_ptr<OdGiGlyph> loadGlyph(OdChar character) const override;

private:
    /// The installed font that the descriptor names, at the size that outlines are read at.
    QFont installedFont() const;
    /// A raw font belongs to the thread that made it, so none is kept.
    QRawFont openRawFont() const;

    double m_above = 0.0;
    double m_below = 0.0;
    double m_capHeight = 1.0;
};
