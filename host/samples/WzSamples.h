#pragma once

// The sample drawings. Each is put into an empty document, and aims its model viewport at what it drew.

#include "sdk/ge/OdGePoint2d.h"

#include <cstddef>
#include <functional>

class CWzHostDocument;

namespace WzSamples
{
/// The ground floor of a house in metres, with every kind of flat entity, and the paper layout "Sheet".
void BuildPlan(CWzHostDocument& document);
/// A lit scene, for the shaded render modes.
void BuildSolids(CWzHostDocument& document);

constexpr int kScatterWidth = 1920;
constexpr int kScatterHeight = 1080;
constexpr std::size_t kScatterCount = 1'000'000;

/// Hands out the short random lines of the scatter scene, the same on every run and machine.
void ForEachScatterLine(
    std::size_t count, const std::function<void(const OdGePoint2d& from, const OdGePoint2d& to, int colorIndex)>& take);
void BuildScatter(CWzHostDocument& document, std::size_t count = kScatterCount);

/// Has the model viewport show at least this rectangle, from above.
void FrameModel(CWzHostDocument& document, const OdGePoint2d& min, const OdGePoint2d& max);
} // namespace WzSamples
