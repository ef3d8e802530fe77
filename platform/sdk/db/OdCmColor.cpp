/*
 * Computes the standard 256-entry palette at compile time and answers lookups in both directions.
 * makePalette lays named colours, hues and greys end to end; lookUpRGB reads the result by index,
 * lookUpACI searches it for the nearest entry.
 */
#include "sdk/db/OdCmColor.h"

#include <algorithm>
#include <array>

namespace
{
using Palette = std::array<std::uint32_t, 256>;

constexpr std::array<std::uint32_t, 10> kNamedColors = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                                        0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
constexpr std::array<std::uint32_t, 6> kGreys = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};

// Between those two lie 24 hues, each in five brightnesses, each of them pure and then pale.
constexpr int kHues = 24;
constexpr int kHuesPerSextant = kHues / 6;
constexpr std::array<int, 5> kBrightnesses = {255, 204, 153, 127, 76};

/// One channel of a colour whose hue is so many steps from the channel's own.
constexpr std::uint32_t channel(int hueOffset, int brightness, bool pale)
{
    const int hue = (hueOffset + kHues) % kHues;
    // Full up to 4 steps from the channel's own hue, then falling to 0 at 8. At hue 1 red is 1
    // step off and green 7, so their strengths are 4 and 1: brightness 255 gives 0xFF3F00 when
    // pure.
    const int strength = std::clamp(2 * kHuesPerSextant - std::min(hue, kHues - hue), 0, kHuesPerSextant);
    return std::uint32_t(brightness * (pale ? kHuesPerSextant + strength : 2 * strength) / (2 * kHuesPerSextant));
}

constexpr Palette makePalette()
{
    Palette palette{};
    // 10 named colours, 24 * 5 * 2 hues and 6 greys fill the 256 places exactly; a change to one
    // count must keep that sum.
    auto entry = std::ranges::copy(kNamedColors, palette.begin()).out;
    for (int hue = 0; hue < kHues; ++hue)
        for (const int brightness : kBrightnesses)
            for (const bool pale : {false, true})
                *entry++ = channel(hue, brightness, pale) << 16 | channel(hue - kHues / 3, brightness, pale) << 8 |
                           channel(hue + kHues / 3, brightness, pale);
    std::ranges::copy(kGreys, entry);
    return palette;
}

constexpr Palette kPalette = makePalette();
} // namespace

std::uint32_t OdCmEntityColor::lookUpRGB(std::uint8_t index)
{
    return kPalette[index];
}

std::uint8_t OdCmEntityColor::lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const auto distance = [=](std::uint32_t rgb) {
        const auto square = [](int value) { return value * value; };
        return square(red - std::uint8_t(rgb >> kRedShift)) + square(green - std::uint8_t(rgb >> kGreenShift)) +
               square(blue - std::uint8_t(rgb));
    };
    // The search starts at 1, so black gives 18 (0x4C0000), not 0. Of equally near entries the
    // lowest index wins: white gives 7, not 255.
    return std::uint8_t(std::ranges::min_element(kPalette.begin() + kACIRed, kPalette.end(), {}, distance) -
                        kPalette.begin());
}
