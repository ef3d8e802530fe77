/// Glyphs, and the one layout that both drawing and measuring use, so that the two always agree.
#pragma once

#include "sdk/gi/CWzGiExtension.h"

#include <functional>
#include <span>

class OdGiTextStyle;

/// In units of the capital height. A glyph has strokes or a shell, or neither when it is blank.
struct OdGiGlyph
{
    double advance = 0.0;
    OdGeExtents2d ink;
    CWzShxTextGeometry strokes;
    CWzCachedShell shell;
};

namespace OdGiTextMetrics
{
constexpr double kUnderline = -0.2;
constexpr double kOverline = 1.2;
constexpr double kStrikeThrough = 0.5;
} // namespace OdGiTextMetrics

struct OdGiPlacedGlyph
{
    /// Calls `draw` with the two ends of each line under, over or through the glyph, relative to its origin.
    template <class Draw>
    void forEachDecoration(Draw draw) const
    {
        using Shx = CWzShxTextGeometry;
        using namespace OdGiTextMetrics;
        for (const auto& [bit, y] : {std::pair(Shx::kUnderline, kUnderline), std::pair(Shx::kOverline, kOverline),
                                     std::pair(Shx::kStrikeThrough, kStrikeThrough)})
        {
            const OdGePoint3d ends[] = {{0.0, y, 0.0}, {advance, y, 0.0}};
            if (decorations & bit)
                draw(std::span<const OdGePoint3d>(ends));
        }
    }

    OdGiGlyph& glyph;
    OdGePoint2d origin;
    /// With the style's tracking.
    double advance;
    /// CWzShxTextGeometry::Decoration bits.
    OdUInt16 decorations;
};

/// Places the glyphs at unit height, whatever the style's size, and answers where the pen ends. `flags` are
/// OdGiTextFlags.
OdGePoint2d odgiLayOutText(const OdGiTextStyle& style, const OdChar* message, OdInt32 length, OdUInt32 flags,
                           const std::function<void(const OdGiPlacedGlyph&)>& take);

/// The box of the ink at unit height; empty for a blank text.
OdGeExtents2d odgiMeasureText(const OdGiTextStyle& style, const OdChar* message, OdInt32 length, OdUInt32 flags,
                              OdGePoint2d* penEnd = nullptr);
