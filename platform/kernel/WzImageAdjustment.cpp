#include "kernel/WzImageAdjustment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr int kFullChannel = 255;
constexpr double kPercent = 100.0;
constexpr double kMiddle = 0.5;
/// At full contrast the slope's angle would be a right angle, whose tangent is without bound.
constexpr double kLargestContrast = 0.9999;

using ChannelTable = std::array<std::uint8_t, kFullChannel + 1>;

/// From 0 to 100 about the neutral value, to -1 to 1.
double SignedFraction(double value)
{
    return (value - CWzImageAdjustment::kNeutral) / CWzImageAdjustment::kNeutral;
}

ChannelTable LevelsOf(const CWzImageAdjustment& adjustment, int background)
{
    ChannelTable table{};
    for (int level = 0; level <= kFullChannel; ++level)
    {
        const double adjusted = adjustment.Adjust(double(level) / kFullChannel, double(background) / kFullChannel);
        table[level] = std::uint8_t(std::lround(std::clamp(adjusted, 0.0, 1.0) * kFullChannel));
    }
    return table;
}
} // namespace

double CWzImageAdjustment::Adjust(double channel, double backgroundChannel) const
{
    const double lighter = SignedFraction(brightness);
    const double brightened = lighter < 0.0 ? channel * (1.0 + lighter) : channel + (1.0 - channel) * lighter;
    const double slope =
        std::tan((std::min(SignedFraction(contrast), kLargestContrast) + 1.0) * std::numbers::pi / 4.0);
    const double contrasted = (brightened - kMiddle) * slope + kMiddle;
    const double faded = std::clamp(fade / kPercent, 0.0, 1.0);
    return std::lerp(contrasted, backgroundChannel, faded);
}

void CWzImageAdjustment::Apply(QImage& image) const
{
    const ChannelTable red = LevelsOf(*this, qRed(background));
    const ChannelTable green = LevelsOf(*this, qGreen(background));
    const ChannelTable blue = LevelsOf(*this, qBlue(background));
    image.convertTo(QImage::Format_ARGB32);
    for (int row = 0; row < image.height(); ++row)
    {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::transform(pixels, pixels + image.width(), pixels, [&](QRgb pixel) {
            return qRgba(red[qRed(pixel)], green[qGreen(pixel)], blue[qBlue(pixel)], qAlpha(pixel));
        });
    }
}
