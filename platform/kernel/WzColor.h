#pragma once

#include <cstdint>

/// A colour word as palettes and settings hold it: red in the lowest byte, then green and blue.
constexpr std::uint32_t wzColorWord(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16;
}

/// The opaque Qt colour value (red in the third byte) of a colour word, whose top byte is ignored.
constexpr std::uint32_t toQRgb(std::uint32_t color)
{
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}
