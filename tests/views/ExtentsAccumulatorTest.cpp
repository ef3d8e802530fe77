/*
 * Feeds boxes and point strips to CWzExtentsCalculatorData and compares the accumulated extents
 * with values worked out by hand. What is added gets mapped by the pushed transform, cut by the
 * clips in force and joined to the result. A clip keeps the place that the transform current at
 * its push gave it.
 */
#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "sdk/gi/OdGiClipBoundary.h"
#include "views/extents/WzExtentsCalculatorData.h"

#include <gtest/gtest.h>

namespace
{
OdGeExtents3d Box(double left, double bottom, double right, double top)
{
    return {{left, bottom, 0}, {right, top, 0}};
}

void PushClip(CWzExtentsCalculatorData& data, OdGePoint2d first, OdGePoint2d second)
{
    OdGiClipBoundary boundary;
    boundary.m_Points = {first, second};
    data.PushClipping(&boundary);
}
} // namespace

TEST(ExtentsAccumulator, EachClipStaysWhereItWasPushed)
{
    CWzExtentsCalculatorData data;
    PushClip(data, {0, 0}, {10, 5});
    data.PushTransform(OdGeMatrix3d::translation({8, 0, 0}));
    PushClip(data, {0, 0}, {10, 5});
    data.AddExtents(Box(-100, 1, 100, 2));
    // The first clip spans x from 0 to 10, the second, pushed under the shift by 8, from 8 to 18;
    // of the wide box only their common part from 8 to 10 is left.
    EXPECT_EQ(data.GetExtents(), Box(8, 1, 10, 2));

    data.PopClipping();
    data.PopTransform();
    data.AddExtents(Box(5, 2, 30, 3));
    EXPECT_EQ(data.GetExtents(), Box(5, 1, 10, 3));

    // A box is contained if its clipped part would not enlarge the result: 20 to 30 is clipped
    // away, 6 to 30 shrinks to 6 to 10, but 4 to 6 would move the left side from 5 to 4.
    EXPECT_TRUE(data.ContainsExtents(Box(20, 0, 30, 1)));
    EXPECT_TRUE(data.ContainsExtents(Box(6, 2, 30, 3)));
    EXPECT_FALSE(data.ContainsExtents(Box(4, 2, 6, 3)));
    // Shares no point with the clip that is still in force, so nothing of the next box is added.
    PushClip(data, {50, 50}, {60, 60});
    data.AddExtents(Box(0, 0, 60, 60));
    EXPECT_EQ(data.GetExtents(), Box(5, 1, 10, 3));
}

TEST(ExtentsAccumulator, StaysUnboundedUntilInit)
{
    CWzExtentsCalculatorData data;
    data.AddExtents(Box(0, 0, 1, 1));
    // A box without valid bounds in between: the finite box after it does not make the result
    // valid again, only Init does.
    data.AddExtents(OdGeExtents3d());
    data.AddExtents(Box(0, 0, 1, 1));
    EXPECT_FALSE(data.GetExtents().isValidExtents());
    EXPECT_FALSE(data.IsEmptyExtents());

    data.Init();
    data.AddExtents(Box(0, 0, 1, 1));
    EXPECT_EQ(data.GetExtents(), Box(0, 0, 1, 1));
}

TEST(ExtentsAccumulator, RemovedVerticesMeasureNothing)
{
    const OdGePoint3d vertices[] = {{-99, -99, 0}, {1, 2, 0}, {3, 4, 0}};
    // Index 0 names the removed vertex at (-99, -99), so a strip of 0, 1, 0 measures just vertex
    // 1.
    const std::uint32_t indices[] = {0, 1, 0, 2};
    OdGeExtents3d visitor;
    CWzExtentsCalculatorData data;
    data.PushExtentsVisitor(&visitor);
    data.DrawIndexedStripe(3, vertices, indices, nullptr, true);
    data.PopExtentsVisitor(&visitor);

    PushClip(data, {0, 0}, {10, 10});
    data.DrawIndexedStripe(1, vertices, indices, nullptr, true);
    data.DrawIndexedStripe(1, vertices, indices + 3, nullptr, true);
    EXPECT_EQ(visitor, Box(1, 2, 1, 2));
    EXPECT_EQ(data.GetExtents(), Box(1, 2, 3, 4));
}

TEST(ExtentsAccumulator, InstancesAreMappedOnceWithOrWithoutAClip)
{
    // Vertex 1 at x = 1, in two instances and a removed one: the first moved by 10, the second left where the outer
    // transform puts it.
    const OdGePoint3d vertices[] = {{-99, -99, 0}, {1, 0, 0}};
    const std::uint32_t indices[] = {1};
    const OdGeMatrix3d outer = OdGeMatrix3d::translation({100, 0, 0});
    CWzGsNodeModifierList instances;
    const auto moved = std::make_shared<CWzGsNodeModifier>();
    moved->SetTransform(OdGeMatrix3d::translation({10, 0, 0}));
    instances.push_back(moved);
    instances.push_back(std::make_shared<CWzGsNodeModifier>());
    instances.push_back(nullptr);
    CWzModifierTransformations modifiers(instances, outer);

    struct Case
    {
        std::optional<double> clipRight; ///< Of a clip from x = 0, pushed under the outer transform.
        double right;
    };
    // The clip at 5 ends at 105 in the world and cuts the instance at 111; applying the outer
    // shift twice would give 201 and 211.
    for (const auto [clipRight, right] : {Case{std::nullopt, 111}, Case{1000, 111}, Case{50, 111}, Case{5, 105}})
    {
        CWzExtentsCalculatorData data;
        data.PushTransform(outer);
        if (clipRight)
            PushClip(data, {0, -1}, {*clipRight, 1});
        data.DrawIndexedStripe(1, vertices, indices, &modifiers, true);
        EXPECT_EQ(data.GetExtents(), Box(101, 0, right, 0)) << clipRight.value_or(0);
    }
}
