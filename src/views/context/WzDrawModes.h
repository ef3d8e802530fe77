#pragma once

#include "kernel/WzViewDrawInfo.h"

#include <cstdint>

constexpr CWzViewDrawInfo::DrawDecoration kWzAnyHighlight =
    CWzViewDrawInfo::kHighlighted | CWzViewDrawInfo::kNegativeHighlight | CWzViewDrawInfo::kTrackHighlight;

/// The bits of a draw context's draw mode: those of the node being drawn, or'ed over its parents'.
namespace WzDrawMode
{
constexpr std::uint32_t kHidden = 0x1;
constexpr std::uint32_t kHighlighted = 0x2;
constexpr std::uint32_t kUnfaded = 0x4;
constexpr std::uint32_t kSuppressed = 0x8;
constexpr std::uint32_t kExcluded = 0x20;
/// A node with any of these is not drawn.
constexpr std::uint32_t kNotDrawn = kHidden | kSuppressed | kExcluded;
} // namespace WzDrawMode

/// How highlighted geometry stands out. With either colour style it takes the context's highlight colours.
enum class WzEntityHighlightStyle : std::int32_t
{
    Stipple = 0,
    Color = 1,
    ColorAndGlow = 2
};
