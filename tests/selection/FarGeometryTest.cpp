#include "selection/SelectionFixture.h"

namespace
{
constexpr double kFar = 1e155;
/// Far enough for a float to lose the view, near enough for a double to keep the offset of a few units.
constexpr double kLargeRadius = 0x1p40;
/// Away from the top of the circle, where a tessellation of the whole circle need not have a corner.
constexpr double kTilt = 0.3;

constexpr OdCmEntityColor kMagenta(255, 0, 255);
constexpr OdCmEntityColor kCyan(0, 255, 255);

struct Shown
{
    OdDbObjectId id;
    OdCmEntityColor color;
};

struct Area
{
    At first;
    At second;
};

/// Geometry that reaches far beyond the view, or that has no size at all, on every renderer: what is drawn inside a
/// window is what the window selects, and what a pick is on is what it picks.
class FarGeometryOnEveryRenderer : public testing::WithParamInterface<Renderer>, public SelectionFixture
{
protected:
    FarGeometryOnEveryRenderer() : SelectionFixture(GetParam()) {}

    QRect Pixels(const Area& window) const
    {
        return QRect(World(window.first.x, window.first.y), World(window.second.x, window.second.y)).normalized();
    }
    /// The entities with ink inside the window, and those with all of their ink inside it.
    std::pair<Ids, Ids> Drawn(const QImage& picture, const Area& window) const
    {
        const QImage inside = PartOf(picture, Pixels(window));
        Ids touched;
        Ids enclosed;
        for (const auto& [id, color] : m_shown)
            if (const int count = CountPixels(inside, color); count > 0)
            {
                touched.push_back(id);
                if (count == CountPixels(picture, color))
                    enclosed.push_back(id);
            }
        return {touched, enclosed};
    }
    Ids DrawnAt(const QImage& picture, const At& point) const
    {
        Ids ids;
        for (const auto& [id, color] : m_shown)
            if (testing::Value(picture, HasColorAt(World(point.x, point.y), color)))
                ids.push_back(id);
        return ids;
    }
    template <class T>
    OdDbObjectId Show(const Entity<T>& entity, const OdCmEntityColor& color)
    {
        const OdDbObjectId id = Add(entity.Color(color));
        m_shown.push_back({id, color});
        return id;
    }

    std::vector<Shown> m_shown;
};

TEST_P(FarGeometryOnEveryRenderer, WhatIsDrawnIsWhatIsSelected)
{
    // From far to near, so that it is cut from its far end.
    const auto farLine = Show(Line({kFar, kFar}, {0, 0}), kRed);
    const auto dot = Show(Circle({5, -5}, 0.0), kBlue);
    // Its arc passes through (0, 5), rising to the right, and is as straight as a line there.
    const auto farCircle =
        Show(Circle({kLargeRadius * std::sin(kTilt), 5 - kLargeRadius * std::cos(kTilt)}, kLargeRadius), kGreen);
    // From (14, -8) to (18, -8), and then up and away.
    const OdDbObjectId block = AddBlock(Database(), "Far", {Polyline({{0, 0}, {4, 0}, {4, kFar}}).Color(kMagenta)});
    const auto reference = Add(Insert(block, {14, -8}));
    m_shown.push_back({reference, kMagenta});
    // From far to far, through the view.
    const auto throughView = Show(Line({-kFar, 8}, {kFar, 8}), kCyan);
    const QImage picture = Render();

    struct Case
    {
        Area window;
        Ids crossed;
        Ids enclosed;
    };
    const Case cases[] = {
        {{{1, 1}, {3, 3}}, {farLine}, {}},
        {{{4, -6}, {6, -4}}, {dot}, {dot}},
        {{{-1, 4}, {1, 6}}, {farCircle}, {}},
        {{{17, -1}, {19, 1}}, {reference}, {}},
        {{{13, -9}, {16, -7}}, {reference}, {}},
        {{{-6, 7}, {-4, 9}}, {throughView}, {}},
        {{{4, 9}, {6, 11}}, {}, {}},
        {{{-9, -9}, {29, 19}}, {farLine, dot, farCircle, reference, throughView}, {dot}},
    };
    for (const auto& [window, crossed, enclosed] : cases)
    {
        SCOPED_TRACE(testing::Message() << "window (" << window.first.x << ", " << window.first.y << ") to ("
                                        << window.second.x << ", " << window.second.y << ")");
        const auto [touched, inside] = Drawn(picture, window);
        EXPECT_THAT(touched, testing::UnorderedElementsAreArray(crossed));
        EXPECT_THAT(inside, testing::UnorderedElementsAreArray(enclosed));
        EXPECT_THAT(Crossing(window.first, window.second), testing::UnorderedElementsAreArray(touched));
        EXPECT_THAT(InWindow(window.first, window.second), testing::UnorderedElementsAreArray(inside));
    }

    for (const At& point : {At(2, 2), At(5, -5), At(0, 5), At(18, 0), At(-5, 8), At(5, 10)})
    {
        SCOPED_TRACE(testing::Message() << "pick at (" << point.x << ", " << point.y << ")");
        EXPECT_THAT(Pick(point), testing::UnorderedElementsAreArray(DrawnAt(picture, point)));
    }
    EXPECT_THAT(DrawnAt(picture, {5, -5}), ElementsAre(dot));
    EXPECT_THAT(DrawnAt(picture, {-5, 8}), ElementsAre(throughView));
}

INSTANTIATE_TEST_SUITE_P(, FarGeometryOnEveryRenderer, testing::ValuesIn(AllRenderers()),
                         testing::PrintToStringParamName());
} // namespace

namespace
{
class FineFarOnEveryRenderer : public testing::WithParamInterface<Renderer>, public SelectionFixture
{
protected:
    FineFarOnEveryRenderer() : SelectionFixture(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(, FineFarOnEveryRenderer, testing::ValuesIn(AllRenderers()),
                         testing::PrintToStringParamName());
} // namespace

TEST_P(FineFarOnEveryRenderer, PicksAndWindowsTellApartWhatLiesAFewPixelsApart)
{
    const struct
    {
        OdGeVector3d offset;
        double unit;
    } placements[] = {
        {{500000, 5000000, 0}, 1e-3}, {{32500000, 5800000, 0}, 1e-4}, {{1e6, 1e6, 0}, 1e-6}, {{}, 1e-6}, {{}, 1e4}};
    for (const auto& [offset, unit] : placements)
    {
        SCOPED_TRACE(testing::Message() << "at " << offset.x << " with " << unit << " to a pixel");
        const auto at = [&](double x, double y) { return At(OdGePoint3d(x * unit, y * unit, 0) + offset); };
        const Ids ids = {Add(Line(at(-50, 0.3), at(50, 0.3))), Add(Line(at(-50, 6.3), at(50, 6.3))),
                         Add(Circle(at(80.3, 20.2), 4 * unit)), Add(Text(at(-100.2, -40.3), 10 * unit, "AB")),
                         Add(Circle(at(80.3, 40.2), 4 * unit))};
        View().setView(OdGePoint3d::kOrigin + offset + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin + offset,
                       OdGeVector3d::kYAxis, 400 * unit, 300 * unit);
        const auto pick = [&](const At& point) {
            m_set->Clear();
            m_set->SelectByPoint(point, 2 * unit, DrawnView(), m_filter, false);
            return Members();
        };
        EXPECT_THAT(pick(at(10, 0.3)), ElementsAre(ids[0]));
        EXPECT_THAT(pick(at(10, 6.3)), ElementsAre(ids[1]));
        EXPECT_THAT(pick(at(10, 3.3)), IsEmpty());
        EXPECT_THAT(pick(at(84.3, 20.2)), ElementsAre(ids[2]));
        EXPECT_THAT(pick(at(80.3, 20.2)), IsEmpty());
        EXPECT_THAT(InWindow(at(-51, -1), at(51, 1.5)), ElementsAre(ids[0]));
        EXPECT_THAT(InWindow(at(75, 15), at(86, 26)), ElementsAre(ids[2]));
        EXPECT_THAT(Crossing(at(-10, 2), at(10, 6.5)), ElementsAre(ids[1]));
        EXPECT_THAT(Crossing(at(83.8, 15), at(86, 45)), UnorderedElementsAre(ids[2], ids[4]));
        EXPECT_THAT(InWindow(at(-101, -42), at(-60, -25)), ElementsAre(ids[3]));
        for (const OdDbObjectId& id : ids)
            Erase(id);
    }
}
