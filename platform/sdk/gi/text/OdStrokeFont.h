/// A font of pen strokes, read from a Hershey font file.
#pragma once

#include "sdk/gi/text/OdFont.h"

#include <QByteArray>

class OdStrokeFont : public OdFont
{
public:
    /// The name is a path, the name of an installed Hershey font, or a drafting font that has a look-alike among
    /// them; the extension does not matter. Null when there is no such font.
    static OdFontPtr load(const OdString& fileName);
    /// Has no glyphs when no Hershey fonts are installed.
    static OdFontPtr loadDefault();

    bool isShxFont() const override { return true; }

protected:
    std::unique_ptr<OdGiGlyph> loadGlyph(OdChar character) const override;

private:
    std::unique_ptr<OdGiGlyph> loadAscii(OdChar character) const;

    /// The coordinate letters of each glyph, from the space onwards.
    std::vector<QByteArray> m_records;
};
