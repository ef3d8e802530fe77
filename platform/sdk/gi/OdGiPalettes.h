/// The standard palettes of the 256 indexed colours. Entries are 0x00BBGGRR; entry 0 is the background and entry 7
/// the foreground.
#pragma once

#include "sdk/rx/OdTypes.h"

constexpr int kOdGiPaletteSize = 256;

/// For a dark background.
const OdUInt32* odcmAcadDarkPalette();
/// For a light background: black foreground, and shades that fade towards white.
const OdUInt32* odcmAcadLightPalette();
/// For paper: the dark palette's hues on white, with a black foreground.
const OdUInt32* odcmAcadPlotPalette();
/// The dark or the light palette, whichever reads better on the background.
const OdUInt32* odcmAcadPalette(OdUInt32 background);
