/*
 * Frames the model view, and fills model space with seeded random lines. The generator hands each
 * line to a callback, so the builder appends lines as they come and holds no list of them.
 */
#include "host/WzEntityBuilders.h"
#include "host/WzHostDocument.h"
#include "host/samples/WzSamples.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbViewTableRecord.h"

#include <random>

namespace
{
constexpr double kShortestLine = 2.0;
constexpr double kLengthSpread = 18.0;
constexpr std::size_t kColorCount = 7;
} // namespace

void WzSamples::FrameModel(CWzHostDocument& document, const OdGePoint2d& min, const OdGePoint2d& max)
{
    const OdDbViewportTableRecordPtr viewport = document.Database().activeViewportId().safeOpenObject(OdDb::kForWrite);
    viewport->setViewCenter(min + (max - min) / 2);
    viewport->setViewWidth(max.x - min.x);
    viewport->setViewHeight(max.y - min.y);
}

void WzSamples::ForEachScatterLine(std::size_t count,
                                   const std::function<void(const OdGePoint2d&, const OdGePoint2d&, int)>& take)
{
    // The standard fixes the engine's numbers, but not those of its distributions.
    std::mt19937 engine(1);
    // Dividing by one more than the engine's maximum gives values from 0 up to but not including
    // 1.
    const auto next = [&] { return double(engine()) / (double(std::mt19937::max()) + 1); };
    for (std::size_t i = 0; i < count; ++i)
    {
        // Braces evaluate from left to right, so x takes its number before y; parentheses would
        // leave that order open and the scene could differ.
        const OdGePoint2d from{kScatterWidth * next(), kScatterHeight * next()};
        const double angle = Oda2PI * next();
        const double length = kShortestLine + kLengthSpread * next();
        // The colours cycle through the indices 1 to 7.
        take(from, from + OdGeVector2d(std::cos(angle), std::sin(angle)) * length, 1 + int(i % kColorCount));
    }
}

void WzSamples::BuildScatter(CWzHostDocument& document, std::size_t count)
{
    FrameModel(document, {0, 0}, {kScatterWidth, kScatterHeight});
    const OdDbBlockTableRecordPtr modelSpace = document.Database().getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    ForEachScatterLine(count, [&](const OdGePoint2d& from, const OdGePoint2d& to, int colorIndex) {
        modelSpace->appendOdDbEntity(WzBuild::Line({from.x, from.y}, {to.x, to.y}).Color(colorIndex));
    });
}
