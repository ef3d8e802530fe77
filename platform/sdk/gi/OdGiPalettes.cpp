#include "sdk/gi/OdGiPalettes.h"

#include "sdk/db/OdCmColor.h"

#include <QColor>

#include <array>

namespace
{
using Palette = std::array<OdUInt32, kOdGiPaletteSize>;

constexpr OdUInt32 kBlack = 0x000000;
constexpr OdUInt32 kWhite = 0xFFFFFF;
constexpr int kFullChannel = 255;
/// Between the named colours and the greys lie 24 hues in ten shades each.
constexpr int kFirstShade = 10;
constexpr int kFirstGrey = 250;

OdUInt32 pack(int red, int green, int blue)
{
    return OdUInt32(red | green << 8 | blue << 16);
}

Palette makePalette(OdUInt32 background, OdUInt32 foreground, bool fadesToWhite)
{
    Palette palette{background};
    for (int index = 1; index < kOdGiPaletteSize; ++index)
    {
        const auto color = OdCmEntityColor::fromIndex(index);
        const bool isShade = index >= kFirstShade && index < kFirstGrey;
        // Adding what the brightest channel lacks turns a shade's blackness into whiteness, and keeps its hue.
        const int lift =
            fadesToWhite && isShade ? kFullChannel - std::max({color.red(), color.green(), color.blue()}) : 0;
        palette[std::size_t(index)] = pack(color.red() + lift, color.green() + lift, color.blue() + lift);
    }
    palette[OdCmEntityColor::kACIforeground] = foreground;
    return palette;
}
} // namespace

const OdUInt32* odcmAcadDarkPalette()
{
    static const Palette palette = makePalette(kBlack, kWhite, false);
    return palette.data();
}

const OdUInt32* odcmAcadLightPalette()
{
    static const Palette palette = makePalette(kWhite, kBlack, true);
    return palette.data();
}

const OdUInt32* odcmAcadPlotPalette()
{
    static const Palette palette = makePalette(kWhite, kBlack, false);
    return palette.data();
}

const OdUInt32* odcmAcadPalette(OdUInt32 background)
{
    // Qt's words hold red and blue the other way round.
    const int brightness = qGray(qBlue(background), qGreen(background), qRed(background));
    return brightness > kFullChannel / 2 ? odcmAcadLightPalette() : odcmAcadDarkPalette();
}
