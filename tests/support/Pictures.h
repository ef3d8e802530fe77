#pragma once

// Matchers and measurements for rendered pictures.

#include "sdk/db/OdCmColor.h"

#include <QImage>

#include <gmock/gmock.h>

/// What the fixture's pictures show where nothing is drawn.
constexpr OdCmEntityColor kBackground(255, 255, 255);

/// Renderers round differently, by this much in each channel.
constexpr int kColorTolerance = 3;

// The matchers take positions in the window's logical pixels: on a picture of a dense screen, which says so with its
// device pixel ratio, a position covers several of the picture's own pixels.

/// Some pixel within `reach` has the colour. The default allows for the two ways of rounding a thin line.
testing::Matcher<const QImage&> HasColorAt(QPoint pixel, const OdCmEntityColor& color, int reach = 1,
                                           int tolerance = kColorTolerance);
/// Every pixel within `reach` has the background's colour.
testing::Matcher<const QImage&> IsBlankAt(QPoint pixel, int reach = 1);
/// A picture with nothing on it; a null image is no picture.
testing::Matcher<const QImage&> IsBlank();
/// At most that many pixels have no like pixel within one of their place in the other picture, counted both ways.
testing::Matcher<const QImage&> LooksLike(const QImage& other, int strayPixels = 0, int tolerance = kColorTolerance);

/// The part of a picture that covers an area of the window, whatever the picture's pixel ratio.
QImage PartOf(const QImage& picture, const QRect& area);

/// A picture of 20 x 20 pixels: red and green above, blue and yellow below.
QImage Quarters();

int CountPixels(const QImage& image, const OdCmEntityColor& color);
/// The box around all that is not background.
QRect InkBox(const QImage& image);
/// The lengths of the alternating stretches of ink and background along a row or a column, from the first ink to the
/// last: dash, gap, dash.
std::vector<int> RunsInRow(const QImage& image, int y);
std::vector<int> RunsInColumn(const QImage& image, int x);

/// So that a failure describes a picture instead of dumping its bytes.
void PrintTo(const QImage& image, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
