#pragma once

#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGeVector2d.h"
#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdString.h"

#include <functional>
#include <vector>

/// One family of parallel hatch lines, in the coordinates of the hatch's plane.
struct OdHatchPatternLine
{
    double m_dLineAngle = 0.0;
    OdGePoint2d m_basePoint;
    /// From one line of the family to the next; the part along the line staggers the dashes.
    OdGeVector2d m_patternOffset;
    /// Positive for a dash, negative for a gap, zero for a dot. None make a continuous line.
    OdArray<double> m_dashes;
};

using OdHatchPattern = OdArray<OdHatchPatternLine>;

/// The flattened boundary loops of a hatch. Each is closed implicitly; the even-odd rule says what is inside.
using OdHatchContours = std::vector<std::vector<OdGePoint2d>>;

namespace OdHatching
{
/// The built-in pattern of that name: LINE, ANSI31, ANSI37, NET, DASH, DOTS or BRICK. Empty for any other name.
OdHatchPattern predefinedPattern(const OdString& name);

OdHatchPattern scaledAndRotated(const OdHatchPattern& pattern, double scale, double angle);

using StrokeSink = std::function<void(const OdGePoint2d& from, const OdGePoint2d& to)>;

/// Delivers the strokes of a pattern that lie inside the contours; a dot is a stroke of no length.
/// Answers false, having delivered nothing, when the pattern is too dense to be drawn stroke by stroke.
bool generateStrokes(const OdHatchPattern& pattern, const OdHatchContours& contours, const StrokeSink& sink);

/// Describes the inside as the face list of a shell whose vertices are all the contours' points in order: one face
/// of all the contours, the others given as its holes with negative counts, which is filled by the even-odd rule.
std::vector<OdInt32> faceList(const OdHatchContours& contours);
} // namespace OdHatching
