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
    EXPECT_EQ(data.GetExtents(), Box(8, 1, 10, 2));

    data.PopClipping();
    data.PopTransform();
    data.AddExtents(Box(5, 2, 30, 3));
    EXPECT_EQ(data.GetExtents(), Box(5, 1, 10, 3));

    EXPECT_TRUE(data.ContainsExtents(Box(20, 0, 30, 1)));
    EXPECT_TRUE(data.ContainsExtents(Box(6, 2, 30, 3)));
    EXPECT_FALSE(data.ContainsExtents(Box(4, 2, 6, 3)));
    PushClip(data, {50, 50}, {60, 60});
    data.AddExtents(Box(0, 0, 60, 60));
    EXPECT_EQ(data.GetExtents(), Box(5, 1, 10, 3));
}

TEST(ExtentsAccumulator, StaysUnboundedUntilInit)
{
    CWzExtentsCalculatorData data;
    data.AddExtents(Box(0, 0, 1, 1));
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
