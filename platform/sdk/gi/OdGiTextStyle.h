/// The font, size and effects of a piece of text.
#pragma once

#include "sdk/gi/text/OdFont.h"

class OdGeVector3d;

/// A value. The fonts are looked up by name when first needed; a font that is missing is replaced by the default
/// stroke font.
class OdGiTextStyle
{
public:
    enum Flags : OdUInt16
    {
        kShape = 0x1,
        kUpsideDown = 0x2,
        kVertical = 0x4,
        kUnderlined = 0x8,
        kOverlined = 0x10,
        kShxFont = 0x20,
        kPreLoaded = 0x40,
        kBackward = 0x80,
        kShapeLoaded = 0x100,
        kStriked = 0x200,
    };

    /// Names a font by file: a stroke font such as "rowmans" or "txt.shx", or a TrueType file. Loads it.
    void setFileName(const OdString& fileName);
    /// Names an installed TrueType family. Loads it.
    void setFont(const OdString& typeface, bool bold, bool italic);
    const OdTtfDescriptor& ttfdescriptor() const { return m_descriptor; }
    OdTtfDescriptor& ttfdescriptor() { return m_descriptor; }

    /// Looks up the fonts that the descriptor and the big font's name ask for, unless they are set already. Fonts do
    /// not depend on the database.
    void loadStyleRec(const OdRxObject* database = nullptr) const;
    /// Never null.
    OdFont* getFont() const;
    void setFont(OdFont* font);
    /// Supplies the characters that the font lacks; mostly null.
    OdFont* getBigFont() const { return m_bigFont; }
    void setBigFont(OdFont* font) { m_bigFont = font; }
    const OdString& bigFontFileName() const { return m_bigFontFileName; }
    void setBigFontFileName(const OdString& fileName) { m_bigFontFileName = fileName; }

    /// The path that was stored, else that of the loaded font.
    OdString getFontFilePath(const OdRxObject* database = nullptr) const;
    OdString getBigFontFilePath(const OdRxObject* database = nullptr) const;
    void setFontFilePath(const OdString& path) { m_fontFilePath = path; }
    void setBigFontFilePath(const OdString& path) { m_bigFontFilePath = path; }

    /// The height of a capital letter.
    double textSize() const { return m_textSize; }
    void setTextSize(double size) { m_textSize = size; }
    /// The width of the letters for their height. A width of 0 is no width that a text could be read at, and stands
    /// for the font's own width, as drawing programs take it; so the text is drawn and measured alike everywhere.
    double xScale() const { return m_xScale != 0.0 ? m_xScale : 1.0; }
    void setXScale(double scale) { m_xScale = scale; }
    double obliquingAngle() const { return m_obliquingAngle; }
    void setObliquingAngle(double radians) { m_obliquingAngle = radians; }
    /// Multiplies each character's advance; 1 is the font's own spacing.
    double trackingPercent() const { return m_trackingPercent; }
    void setTrackingPercent(double factor) { m_trackingPercent = factor; }
    /// Added to each character's advance, in text heights.
    double getIntercharSpacing() const { return m_intercharSpacing; }
    void setIntercharSpacing(double spacing) { m_intercharSpacing = spacing; }

    OdUInt16 flags() const { return m_flags; }
    void setFlags(OdUInt16 flags) { m_flags = flags; }
    bool isShape() const { return m_flags & kShape; }
    void setShape(bool on) { setFlag(kShape, on); }
    bool isUpsideDown() const { return m_flags & kUpsideDown; }
    void setUpsideDown(bool on) { setFlag(kUpsideDown, on); }
    bool isVertical() const { return m_flags & kVertical; }
    void setVertical(bool on) { setFlag(kVertical, on); }
    bool isUnderlined() const { return m_flags & kUnderlined; }
    void setUnderlined(bool on) { setFlag(kUnderlined, on); }
    bool isOverlined() const { return m_flags & kOverlined; }
    void setOverlined(bool on) { setFlag(kOverlined, on); }
    bool isShxFont() const { return m_flags & kShxFont; }
    void setShxFont(bool on) { setFlag(kShxFont, on); }
    bool isPreLoaded() const { return m_flags & kPreLoaded; }
    void setPreLoaded(bool on) { setFlag(kPreLoaded, on); }
    bool isBackward() const { return m_flags & kBackward; }
    void setBackward(bool on) { setFlag(kBackward, on); }
    void setShapeLoaded(bool on) { setFlag(kShapeLoaded, on); }
    bool isStriked() const { return m_flags & kStriked; }
    void setStriked(bool on) { setFlag(kStriked, on); }

    OdInt32 getCodePage() const { return m_codePage; }
    void setCodePage(OdInt32 codePage) { m_codePage = codePage; }
    const OdString& styleName() const { return m_styleName; }
    void setStyleName(const OdString& name) { m_styleName = name; }

private:
    void setFlag(Flags flag, bool on) const { m_flags = OdUInt16(on ? m_flags | flag : m_flags & ~flag); }

    OdTtfDescriptor m_descriptor;
    mutable OdFontPtr m_font;
    mutable OdFontPtr m_bigFont;
    OdString m_fontFilePath;
    OdString m_bigFontFilePath;
    OdString m_bigFontFileName;
    double m_textSize = 1.0;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    double m_trackingPercent = 1.0;
    double m_intercharSpacing = 0.0;
    mutable OdUInt16 m_flags = kShxFont;
    OdInt32 m_codePage = 0;
    OdString m_styleName;
};

/// The slant that an obliquing angle gives the letters: the same slant within 85 degrees either way.
double odgiDrawnOblique(double oblique);
/// The axes that take glyphs of unit height to their place: u along the baseline, v along the upright strokes, at
/// the drawn slant.
void odgiCalculateTextBasis(OdGeVector3d& u, OdGeVector3d& v, const OdGeVector3d& normal, const OdGeVector3d& direction,
                            double height, double widthFactor, double oblique, bool backward, bool upsideDown);

/// Copies a style (null is the default one) with its fonts loaded and without what the text basis already holds:
/// size, width, obliquing and mirroring. Answers `prepared`.
const OdGiTextStyle* odgiPrepareTextStyle(const OdGiTextStyle* style, OdGiTextStyle& prepared);
