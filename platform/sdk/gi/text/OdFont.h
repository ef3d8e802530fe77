/// Fonts: sources of glyphs, shared by the whole process through OdFontTable and safe to read from any thread.
#pragma once

#include "sdk/rx/OdRxObject.h"

#include <array>
#include <mutex>
#include <unordered_map>

struct OdGiGlyph;

/// Names a font, by file or by TrueType family.
class OdTtfDescriptor
{
public:
    static constexpr OdUInt32 kItalic = 1U << 24;
    static constexpr OdUInt32 kBold = 1U << 25;

    const OdString& fileName() const { return m_fileName; }
    void setFileName(const OdString& fileName) { m_fileName = fileName; }
    const OdString& typeface() const { return m_typeface; }
    void setTypeFace(const OdString& typeface) { m_typeface = typeface; }
    OdUInt32 getTtfFlags() const { return m_flags; }
    void setTtfFlags(OdUInt32 flags) { m_flags = flags; }
    bool isBold() const { return m_flags & kBold; }
    bool isItalic() const { return m_flags & kItalic; }

private:
    OdString m_fileName;
    OdString m_typeface;
    OdUInt32 m_flags = 0;
};

/// Glyphs and positions are in units of the capital height, from the start of the baseline.
class OdFont : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdFont);
    OdFont();
    ~OdFont() override;

    /// What was really loaded, which may be less than what was asked for.
    const OdTtfDescriptor& descriptor() const { return m_descriptor; }
    /// Whether the glyphs are strokes rather than outlines.
    virtual bool isShxFont() const = 0;

    double getHeight() const { return 1.0; }

    /// Null when the font lacks the character. Made on first use; lives as long as the font.
    OdGiGlyph* glyph(OdChar character) const;
    /// How far the character moves the pen; 0 when the font lacks it.
    double advance(OdChar character) const;
    /// Empties the cache slots of the glyphs.
    void releaseGlyphCaches();

protected:
    virtual std::unique_ptr<OdGiGlyph> loadGlyph(OdChar character) const = 0;

    OdTtfDescriptor m_descriptor;

private:
    mutable std::mutex m_mutex;
    mutable std::unordered_map<OdChar, std::unique_ptr<OdGiGlyph>> m_glyphs;
    /// The Latin-1 glyphs once more, so that most text is laid out without the lock.
    mutable std::array<std::atomic<OdGiGlyph*>, 256> m_commonGlyphs{};
};

using OdFontPtr = OdSmartPtr<OdFont>;
