#pragma once

#include <QImage>

#include <compare>

/// How a raster image's brightness, contrast and fade change its colours, with the same arithmetic on every
/// renderer: brightness takes each channel towards black or white, contrast steepens or flattens it about its middle,
/// and fading mixes in the background. The three run from 0 to 100; 50, 50 and 0 change nothing.
struct CWzImageAdjustment
{
    static constexpr double kNeutral = 50.0;

    double brightness = kNeutral;
    double contrast = kNeutral;
    double fade = 0.0;
    QRgb background = qRgb(255, 255, 255); ///< What fading tends to; its alpha is not read.

    bool IsNeutral() const { return brightness == kNeutral && contrast == kNeutral && fade <= 0.0; }
    auto operator<=>(const CWzImageAdjustment&) const = default;

    /// A channel from 0 to 1, adjusted towards a channel of the background and not yet limited to 0 to 1.
    double Adjust(double channel, double backgroundChannel) const;
    /// Adjusts the colours of every pixel and keeps their alpha. The image becomes 32-bit ARGB.
    void Apply(QImage& image) const;
};
