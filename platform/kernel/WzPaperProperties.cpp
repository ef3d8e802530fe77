/*
 * Works out where a layout's sheet and its printable area lie in paper space. The sheet size is
 * turned with the plot rotation, the margins are turned to match, and the sheet is then placed so
 * that the printable area begins at the negated plot origin. All of this happens in millimetres;
 * `Corners` applies the scale last, to both rectangles alike.
 */
#include "kernel/WzPaperProperties.h"

#include "sdk/db/views/OdDbPlotSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double kMillimetersPerInch = 25.4;

double DrawingUnitsPerMillimeter(const OdDbPlotSettings& settings)
{
    // `getStdScale` fills only the first number, so a standard scale is a ratio to one drawing
    // unit: 0.5 gives 1 / 0.5 = 2.
    double paperUnits = 1.0;
    double drawingUnits = 1.0;
    if (settings.useStandardScale())
        settings.getStdScale(paperUnits);
    else
        settings.getCustomPrintScale(paperUnits, drawingUnits);
    const double ratio = drawingUnits / paperUnits;
    // Zero paper units would give infinity or NaN, so an unusable ratio falls back to 1.
    const double scale = std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
    // With inches at 1:1, a sheet 254 mm wide becomes 10 units wide.
    return settings.plotPaperUnits() == OdDbPlotSettings::kInches ? scale / kMillimetersPerInch : scale;
}

OdGePoint3dArray Corners(double left, double bottom, double right, double top, double scale)
{
    return {OdGePoint3d(left, bottom, 0) * scale, OdGePoint3d(right, bottom, 0) * scale,
            OdGePoint3d(right, top, 0) * scale, OdGePoint3d(left, top, 0) * scale};
}
} // namespace

void GetPaperProperties(const OdDbPlotSettings* settings, OdGePoint3dArray& paper, OdGePoint3dArray& printable)
{
    paper.clear();
    printable.clear();
    if (!settings)
        return;

    double width = 0.0;
    double height = 0.0;
    settings->getPlotPaperSize(width, height);
    const int quarterTurns = settings->plotRotation() & 3;
    if (quarterTurns % 2 != 0)
        std::swap(width, height);

    // Each quarter turn of the drawing on the sheet brings the next edge to its left side.
    std::array margins{settings->getLeftMargin(), settings->getBottomMargin(), settings->getRightMargin(),
                       settings->getTopMargin()};
    // One quarter turn makes left, bottom, right, top into bottom, right, top, left, so the old
    // bottom margin is now on the left.
    std::rotate(margins.begin(), margins.begin() + quarterTurns, margins.end());
    const auto [leftMargin, bottomMargin, rightMargin, topMargin] = margins;

    const double left = -settings->plotOrigin().x - leftMargin;
    const double bottom = -settings->plotOrigin().y - bottomMargin;
    const double scale = DrawingUnitsPerMillimeter(*settings);
    paper = Corners(left, bottom, left + width, bottom + height, scale);
    printable = Corners(left + leftMargin, bottom + bottomMargin, left + width - rightMargin,
                        bottom + height - topMargin, scale);
}
