#pragma once

#include <compare>
#include <cstdint>

/// A colour in one word: the method in the top byte, and below it either a palette index or red, green and blue
/// (red in bits 16 to 23).
class OdCmEntityColor
{
public:
    enum ColorMethod : std::uint8_t
    {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3,
        kByPen = 0xC4,
        kForeground = 0xC5,
        kNone = 0xC8
    };

    /// The palette indices that have a name or a special meaning.
    enum ACIcolorMethod
    {
        kACIbyBlock = 0,
        kACIRed = 1,
        kACIYellow = 2,
        kACIGreen = 3,
        kACICyan = 4,
        kACIBlue = 5,
        kACIMagenta = 6,
        kACIWhite = 7,
        kACIforeground = 7,
        kACImaximum = 255,
        kACIbyLayer = 256,
        kACInone = 257
    };

    constexpr OdCmEntityColor() = default;
    constexpr OdCmEntityColor(ColorMethod method) { setColorMethod(method); }
    constexpr OdCmEntityColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { setRGB(red, green, blue); }
    static constexpr OdCmEntityColor fromIndex(int index)
    {
        OdCmEntityColor color;
        color.setColorIndex(index);
        return color;
    }

    /// The whole word.
    constexpr std::uint32_t color() const { return m_word; }
    constexpr void setColor(std::uint32_t word) { m_word = word; }

    constexpr ColorMethod colorMethod() const { return ColorMethod(m_word >> kMethodShift); }
    constexpr void setColorMethod(ColorMethod method)
    {
        const bool keepsValue = method == kByColor || method == kByACI || method == kByPen;
        set(method, keepsValue ? m_word & kValueMask : 0);
    }
    constexpr bool isByLayer() const { return colorMethod() == kByLayer; }
    constexpr bool isByBlock() const { return colorMethod() == kByBlock; }
    constexpr bool isByColor() const { return colorMethod() == kByColor; }
    constexpr bool isByACI() const { return colorMethod() == kByACI; }
    constexpr bool isForeground() const { return colorMethod() == kForeground; }

    /// The palette index; for a true colour, that of the nearest entry.
    constexpr std::int16_t colorIndex() const
    {
        switch (colorMethod())
        {
        case kByLayer:
            return kACIbyLayer;
        case kByBlock:
            return kACIbyBlock;
        case kForeground:
            return kACIforeground;
        case kByColor:
            return lookUpACI(red(), green(), blue());
        case kByACI:
        case kByPen:
            return std::int16_t(m_word & kChannelMask);
        default:
            return kACInone;
        }
    }
    constexpr void setColorIndex(int index)
    {
        if (index == kACIbyBlock)
            set(kByBlock, 0);
        else if (index == kACIbyLayer)
            set(kByLayer, 0);
        else if (index > 0 && index <= kACImaximum)
            set(kByACI, std::uint32_t(index));
        else
            set(kNone, 0);
    }

    /// The channels; an indexed colour answers with its entry of the standard palette.
    constexpr std::uint8_t red() const { return std::uint8_t(rgb() >> kRedShift); }
    constexpr std::uint8_t green() const { return std::uint8_t(rgb() >> kGreenShift); }
    constexpr std::uint8_t blue() const { return std::uint8_t(rgb()); }
    constexpr void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        set(kByColor, std::uint32_t(red) << kRedShift | std::uint32_t(green) << kGreenShift | blue);
    }

    /// The standard palette's entry as 0x00RRGGBB.
    static std::uint32_t lookUpRGB(std::uint8_t index);
    /// The index (1 to 255) of the standard palette's entry that is nearest to a colour.
    static std::uint8_t lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    constexpr auto operator<=>(const OdCmEntityColor&) const = default;

private:
    static constexpr int kMethodShift = 24;
    static constexpr int kRedShift = 16;
    static constexpr int kGreenShift = 8;
    static constexpr std::uint32_t kValueMask = 0xFFFFFF;
    static constexpr std::uint32_t kChannelMask = 0xFF;

    constexpr void set(ColorMethod method, std::uint32_t value)
    {
        m_word = std::uint32_t(method) << kMethodShift | value;
    }
    constexpr std::uint32_t rgb() const
    {
        return isByACI() || isForeground() ? lookUpRGB(std::uint8_t(colorIndex())) : m_word & kValueMask;
    }

    std::uint32_t m_word = std::uint32_t(kByLayer) << kMethodShift;
};

/// The colour of a database object, as opposed to that of a drawn primitive. Drawings keep no colour books, so
/// it holds nothing beyond the word.
class OdCmColor : public OdCmEntityColor
{
public:
    using OdCmEntityColor::OdCmEntityColor;
    constexpr OdCmColor() = default;
    constexpr OdCmColor(const OdCmEntityColor& color) : OdCmEntityColor(color) {}

    constexpr OdCmEntityColor entityColor() const { return *this; }
};

/// A transparency in one word: the method in the top byte and the alpha (255 is opaque) in the lowest.
class OdCmTransparency
{
public:
    enum transparencyMethod : std::uint8_t
    {
        kByLayer = 0,
        kByBlock = 1,
        kByAlpha = 2
    };
    static constexpr std::uint8_t kOpaque = 255;

    constexpr OdCmTransparency() = default;
    constexpr OdCmTransparency(transparencyMethod method) { setMethod(method); }
    constexpr explicit OdCmTransparency(std::uint8_t alpha) { setAlpha(alpha); }

    constexpr transparencyMethod method() const { return transparencyMethod(m_word >> kMethodShift); }
    constexpr void setMethod(transparencyMethod method)
    {
        m_word = std::uint32_t(method) << kMethodShift | (method == kByAlpha ? alpha() : 0);
    }
    constexpr bool isByLayer() const { return method() == kByLayer; }
    constexpr bool isByBlock() const { return method() == kByBlock; }
    constexpr bool isByAlpha() const { return method() == kByAlpha; }

    /// Opaque while the method is unresolved.
    constexpr std::uint8_t alpha() const { return isByAlpha() ? std::uint8_t(m_word) : kOpaque; }
    constexpr void setAlpha(std::uint8_t alpha) { m_word = std::uint32_t(kByAlpha) << kMethodShift | alpha; }
    constexpr bool isSolid() const { return isByAlpha() && alpha() == kOpaque; }

    constexpr auto operator<=>(const OdCmTransparency&) const = default;

private:
    static constexpr int kMethodShift = 24;

    std::uint32_t m_word = 0;
};
