/*
 * Calls the snap search directly with entities named as picked, and checks which mode and point it
 * settles on. Each call first filters the picked ids into subentity paths around the cursor, then
 * asks for the closest point among the requested modes. The fixture keeps the last outcome and the
 * centres gathered so far, so the order of calls within a test matters.
 */
#include "kernel/WzCurvePointsHelper.h"
#include "kernel/WzSelectionSetHelper.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"
#include "support/Fixture.h"

#include <QScopeGuard>

namespace
{
using Mode = CWzOsnapPoint::OsnapMode;
using namespace WzCurvePointsHelper;

MATCHER_P2(Snaps, mode, point, "")
{
    *result_listener << "mode " << arg.mode << " at (" << arg.point.x << ", " << arg.point.y << ", " << arg.point.z
                     << ")";
    return arg.mode == mode && arg.point.isEqualTo(point, 1e-6);
}

class SnapSearch : public RenderFixture
{
protected:
    static constexpr double kAperture = 10;

    /// As if a pick at the cursor had found those entities.
    CWzOsnapPointNode Snap(const OdDbObjectIdArray& picked, const At& cursor, std::initializer_list<Mode> modes)
    {
        std::int16_t osmode = 0;
        for (const Mode mode : modes)
            osmode |= CWzUtils::ConvertToOSMODE(mode);
        CWzSubentPaths paths;
        WzSelectionSetHelper::FilterObjectsByAperture(&View(), picked, WzSelectionSetHelper::kIntoBlocks, paths, cursor,
                                                      kAperture, false);
        CWzOsnapPointNode closest;
        CWzOsnapPointNodes candidates;
        // m_centers outlives the call, so a centre met in one search can be offered in the next.
        // Tests that expect no point read m_result instead of the returned node.
        m_result = GetClosestOsnapPoint(&View(), osmode, paths, closest, m_centers, candidates, cursor, {m_base},
                                        kAperture, {}, true);
        return closest;
    }

    // The perpendicular and the tangent start here. The circle's centre (-70, 80) is 100 away and
    // its radius is 50, so the touch lies acos(50 / 100) = 60 degrees round from the direction to
    // this point, at (-45, 80 + 25 * sqrt(3)).
    OdGePoint3d m_base{30, 80, 0};
    CWzOsnapPointNodes m_centers;
    OsnapResult m_result = kOsnapNotFound;
};

TEST_F(SnapSearch, EveryModeComesFromTheGeometry)
{
    const auto line = Add(Line({0, 0}, {100, 0}));
    const auto circle = Add(Circle({-70, 80}, 50));
    const auto point = Add(Point({5, -50}));
    const auto text = Add(Text({20, -80}, 10, "snap"));
    const struct
    {
        OdDbObjectId id;
        At cursor;
        Mode mode;
        At expected;
    } cases[] = {
        {line, {70, 2}, Mode::kEnd, {100, 0}},
        {line, {20, 2}, Mode::kMid, {50, 0}},
        {line, {20, 2}, Mode::kNearest, {20, 0}},
        {line, {20, 2}, Mode::kPerpendicular, {30, 0}},
        {line, {20, 2}, Mode::kParallel, {20, 0}},
        {line, {97, 2}, Mode::kExtension, {100, 0}},
        {circle, {-21, 85}, Mode::kCenter, {-70, 80}},
        {circle, {-21, 85}, Mode::kQuadrant, {-20, 80}},
        {circle, {-44, 122}, Mode::kTangent, {-45, 80 + 25 * std::sqrt(3.0)}},
        {point, {7, -51}, Mode::kNode, {5, -50}},
        {text, {40, -75}, Mode::kInsertion, {20, -80}},
    };
    for (const auto& test : cases)
        EXPECT_THAT(Snap({test.id}, test.cursor, {test.mode}), Snaps(test.mode, test.expected));
}

TEST_F(SnapSearch, PointInsideTheApertureBeatsNearestWhichBeatsOneFarAway)
{
    const auto polyline = Add(Polyline({{0, 0}, {100, 0}, {100, 100}}));
    // The end is about 6 away, inside the aperture of 10, so it wins although the line itself is
    // only 1 away. At (70, 1) the end is 30 away and loses.
    EXPECT_THAT(Snap({polyline}, {94, 1}, {Mode::kEnd, Mode::kNearest}), Snaps(Mode::kEnd, At(100, 0)));
    EXPECT_THAT(Snap({polyline}, {70, 1}, {Mode::kEnd, Mode::kNearest}), Snaps(Mode::kNearest, At(70, 0)));
    EXPECT_THAT(Snap({polyline}, {99, 20}, {Mode::kMid}), Snaps(Mode::kMid, At(100, 50)));
}

TEST_F(SnapSearch, ReachesIntoNestedBlocksAndCrossesThemWithOtherCurves)
{
    const auto inner = AddBlock(Database(), "inner", {Line({0, 0}, {20, 0}), Line({0, 30}, {20, 30})});
    const auto outer = AddBlock(Database(), "outer", {Insert(inner, {10, 0})});
    // Outer now contains an insertion of itself, which the search must survive. The path expected
    // below still has three ids: the reference, the insertion of inner and the line.
    Add(Insert(outer, {0, 0}), outer);
    const auto reference = Add(Insert(outer, {0, 0}, OdaPI2, 2));
    const CWzOsnapPointNode end = Snap({reference}, {1, 57}, {Mode::kEnd});
    EXPECT_THAT(end, Snaps(Mode::kEnd, At(0, 60)));
    EXPECT_THAT(end.paths.first.fullPath().objectIds(), testing::SizeIs(3));

    // Turned by 90 degrees and doubled, the inner line from (10, 0) to (30, 0) runs from (0, 20)
    // to (0, 60). This line meets it at (0, 40); the raised one passes 9 above it and crosses only
    // in the view.
    const auto level = Add(Line({-50, 40}, {50, 40}));
    const auto raised = Add(Line({-50, 25, 9}, {50, 25, 9}));
    EXPECT_THAT(Snap({reference, level}, {2, 42}, {Mode::kIntersection}), Snaps(Mode::kIntersection, At(0, 40)));
    Snap({reference, raised}, {1, 27}, {Mode::kIntersection});
    EXPECT_EQ(m_result, kOsnapNotFound);
    EXPECT_THAT(Snap({reference, raised}, {1, 27}, {Mode::kVisualIntersection}),
                Snaps(Mode::kVisualIntersection, At(0, 25)));

    GetWzSystemServices()->SetInterruptQuery([](const CWzInterruptSources&) { return true; });
    // The query belongs to the shared services, so it is cleared even if the test leaves early;
    // otherwise later searches would be interrupted too.
    const auto restore = qScopeGuard([] { GetWzSystemServices()->SetInterruptQuery({}); });
    Snap({reference, level}, {2, 42}, {Mode::kIntersection});
    EXPECT_EQ(m_result, kOsnapAborted);
}

TEST_F(SnapSearch, CentreStaysAvailableUntilItsCircleGoes)
{
    const auto circle = Add(Circle({0, 0}, 50));
    Snap({circle}, {50, 1}, {Mode::kCenter});
    // Nothing is picked here, so the centre can only come from m_centers, filled by the call
    // before.
    EXPECT_THAT(Snap({}, {3, 3}, {Mode::kCenter}), Snaps(Mode::kCenter, At(0, 0)));
    Erase(circle);
    Snap({}, {3, 3}, {Mode::kCenter});
    EXPECT_EQ(m_result, kOsnapNotFound);
}
} // namespace
