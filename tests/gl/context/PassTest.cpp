// The draw context's operations, called directly within a pass.

#include "gl/context/GLContextFixture.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "sdk/gs/OdGsLight.h"
#include "sdk/rx/OdRxIterator.h"

#include <QOpenGLContext>

using namespace testing;

namespace
{
// Makes an adjustment for Pass, which applies it before the update begins. The decoration is
// captured by value, since the lambda outlives this call.
auto Decorated(CWzViewDrawInfo::DrawDecoration decoration)
{
    return [decoration](CWzViewDrawInfo& info) { info.SetDrawDecoration(decoration); };
}

/// Segments between consecutive pairs of the points, after the slot that records keep free.
struct Segments
{
    Segments(const Outline& ends, std::vector<std::int64_t> endMarkers = {}) : markers(std::move(endMarkers))
    {
        // The first end fills the free slot as well, and the indices start at 1: ends a and b give
        // the vertices a, a, b and the indices 1, 2.
        vertices.push_back(ends.front());
        for (const At& end : ends)
        {
            indices.push_back(std::uint32_t(vertices.size()));
            vertices.push_back(end);
        }
        orders.resize(vertices.size());
    }

    // The record points into this object's vectors, so the object has to outlive the drawing and
    // stay unchanged meanwhile. Markers go with the indices, not the vertices: one for each end
    // and none for the free slot.
    CWzIndexedVertexData Record() const
    {
        return {.primitiveKind = kWzLines,
                .vertexCount = std::uint32_t(vertices.size()),
                .vertices = vertices.data(),
                .orderValues = orders.data(),
                .indexCount = std::uint32_t(indices.size()),
                .indices = indices.data(),
                .markers = markers.empty() ? nullptr : markers.data()};
    }

    std::vector<OdGePoint3d> vertices;
    std::vector<float> orders;
    std::vector<std::uint32_t> indices;
    std::vector<std::int64_t> markers;
};

/// The instance may be turned, and its clip with it.
CWzGsNodeModifierList::Entry ClippedInstanceAt(double y, double halfWidth,
                                               const OdGeMatrix3d& turn = OdGeMatrix3d::kIdentity)
{
    OdGiClipBoundary boundary;
    boundary.m_Points = {{-halfWidth, -10}, {halfWidth, 10}};
    const CLIP_INFO clip(boundary, {});
    CWzGsNodeModifierList::Entry instance(new CWzGsNodeModifier);
    // The turn is applied first and the shift after it, so y is the instance's height in the world
    // whatever the turn.
    instance->SetTransform(OdGeMatrix3d::translation({0, y, 0}) * turn);
    instance->SetClip(&clip);
    return instance;
}
} // namespace

TEST_P(EveryGLRenderer, SkippedPassNeedsNoGLAndBalancesTheLock)
{
    const OdDbObjectId id = Add(Text({0, 0}, 20, "Ab"));
    CWzViewDrawInfo info = DrawInfo();
    info.SetDrawSkipped(true);
    CWzGLContext context(Platform());
    // Platform has just made the context current for the constructor. From here on none is
    // current, so the calls below have to manage without GL.
    QOpenGLContext::currentContext()->doneCurrent();

    context.BeginUpdate(info);
    EXPECT_TRUE(CWzGLContext::IsSceneUpdatingLocked());
    EXPECT_EQ(context.GetGLAPI(), nullptr);
    context.ClearBackground(0);
    context.EnableDepth(false);
    context.SetRenderMode(OdGsView::kFlatShaded);
    context.EnableDrawOrderCorrections(true);
    context.SetClipPath({{0, 0}, {1, 0}, {1, 1}});
    context.DrawObjectExt(id.openObject());
    // A marker filter may lift the flag in the middle of a pass.
    context.GetViewDrawInfo()->SetDrawSkipped(false);
    // Lifting the flag does not turn this into a pass that can draw: it began without a GL API,
    // and these calls still have to do without one.
    context.SetDrawMode(WzDrawMode::kHighlighted);
    Stroke(context, {{0, 0}, {10, 0}});
    Fill(context, Rectangle({0, 0}, {10, 10}));
    context.DrawCachedCircle({}, 10, OdGeVector3d::kZAxis, 10, 0, false);
    context.EndUpdate();
    EXPECT_FALSE(CWzGLContext::IsSceneUpdatingLocked());
}

TEST_P(EveryGLRenderer, HighlightStipplesItsOwnLinesOnly)
{
    const QImage image = Pass([](CWzGLContext& context) {
        Stroke(context, {{-50, 20.5}, {50, 20.5}});
        context.SetDrawMode(WzDrawMode::kHighlighted);
        context.InvalidateContextTraits();
        Stroke(context, {{-50, 0.5}, {50, 0.5}});
        context.SetDrawMode(0);
    });
    // The runs alternate between ink and gaps, from the first ink to the last, so one run means an
    // unbroken line. This line was drawn before the mode changed and must stay solid.
    EXPECT_THAT(RunsInRow(image, World(0, 20.5).y()), SizeIs(1));
    const std::vector<int> runs = RunsInRow(image, World(0, 0.5).y());
    ASSERT_GT(runs.size(), 20U);
    // About 100 pixels in dashes and gaps of 3 make some 33 runs. The two at either end are left
    // out, as the line's ends may cut them short.
    EXPECT_THAT(std::vector(runs.begin() + 2, runs.end() - 2), Each(3));
}

TEST_P(EveryGLRenderer, NegativeAndTrackHighlightsChangeALine)
{
    const auto line = [](CWzGLContext& context) { Stroke(context, {{-50, 0.5}, {50, 0.5}}); };
    const int row = World(0, 0.5).y();
    EXPECT_THAT(RunsInRow(Pass(line, Decorated(CWzViewDrawInfo::kNegativeHighlight)), row), SizeIs(Gt(20)));
    EXPECT_THAT(InkBox(Pass(line, Decorated(CWzViewDrawInfo::kTrackHighlight))).height(), AllOf(Ge(2), Le(4)));
}

TEST_P(EveryGLRenderer, HorizontalBarsLightOneRowInEight)
{
    const QImage image = Pass([](CWzGLContext& context) {
        context.GetWzGsTraitsCalculator().SA_setFillType(kOdGiFillAlways);
        context.UpdateTraits();
        context.SetFillStyle(OdPs::kFsHorizontalBars);
        const OdGePoint3d square[] = {{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}};
        context.DrawPolygon(4, square, nullptr);
    });
    const std::vector<int> runs = RunsInColumn(image, World(10, 0).x());
    ASSERT_GT(runs.size(), 12U);
    // The square's 80 rows hold about 10 bars with 9 gaps between them, which is 19 runs. Bars
    // have the even positions, so the slice from position 4 starts with a bar, clear of the
    // square's edge.
    EXPECT_THAT(std::vector(runs.begin() + 4, runs.begin() + 10), ElementsAre(1, 7, 1, 7, 1, 7));
}

TEST_P(EveryGLRenderer, BatchIsDrawnWithItsLastVertex)
{
    Pass([&](CWzGLContext& context) {
        // The points form a 32 by 32 grid, two pixels apart and at pixel centres, so that each
        // lights one pixel of its own: point 33 lies at (2.5, 2.5).
        const auto add = [&](int i) { context.DrawPoint({i % 32 * 2 + 0.5, i / 32 * 2 + 0.5, 0}, kRedWord, false); };
        for (int i = 0; i < 1023; ++i)
            add(i);
        // After 1023 points the batch still waits and nothing is on the target; the 1024th fills
        // it and sets off the drawing, itself included.
        EXPECT_THAT(SoFar(), IsBlank());
        add(1023);
        EXPECT_EQ(CountPixels(SoFar(), kRed), 1024);
    });
}

TEST_P(EveryGLRenderer, WideBoxIsADotWhereTheBoxIs)
{
    const QImage image = Pass([](CWzGLContext& context) {
        context.GetGiGeometry()->pushModelTransform(OdGeMatrix3d::translation({50, 30, 0}));
        context.UpdateTraits();
        context.SetLineweight(12);
        context.DrawBox({{-1, -1, 0}, {1, 1, 0}}, kRedWord, false);
        context.GetGiGeometry()->popModelTransform();
    });
    // The box is 2 units wide, but the line weight makes it a dot of 12 pixels about its middle,
    // which the model transform moves to (50, 30). The dot's top left corner is thus (50 - 6, 30 +
    // 6).
    EXPECT_EQ(InkBox(image), QRect(World(44, 36), QSize(12, 12)));
}

TEST_P(EveryGLRenderer, EachInstanceIsDrawnWithinItsOwnClip)
{
    const Segments line({{-100, 0.5}, {100, 0.5}});
    CWzGsNodeModifierList instances;
    instances.push_back(ClippedInstanceAt(40, 20));
    // An entry without a modifier draws nothing: the total of 160 pixels below is the 40 and 120
    // of the other two.
    instances.push_back({});
    instances.push_back(ClippedInstanceAt(-40, 60));
    const QImage image = Pass([&](CWzGLContext& context) {
        CWzModifierTransformations modifiers(instances, context.CurrentModelToOutput());
        context.DrawLinesIndexed(line.Record(), nullptr, &modifiers);
    });
    EXPECT_THAT(RunsInRow(image, World(0, 40.5).y()), ElementsAre(40));
    EXPECT_THAT(RunsInRow(image, World(0, -39.5).y()), ElementsAre(120));
    EXPECT_EQ(CountInk(image), 160);
}

TEST_P(EveryGLRenderer, InstanceClipSeenFromTheSideKeepsWhatLiesInsideItsPrism)
{
    // Stood up about the x axis, the clip's axis lies across the view: its boundary shows as a line, but its prism
    // keeps the middle of the line, which runs through it.
    constexpr double kHalfWidth = 20;
    const Segments line({{-100, 0}, {100, 0}});
    CWzGsNodeModifierList instances;
    // The quarter turn takes the clip's y range of -10 to 10 into the depth. The line runs along
    // the axis of the turn and stays at depth 0, hence inside. The shift puts it on a pixel
    // centre.
    instances.push_back(ClippedInstanceAt(40.5, kHalfWidth, OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kXAxis)));
    const QImage image = Pass([&](CWzGLContext& context) {
        CWzModifierTransformations modifiers(instances, context.CurrentModelToOutput());
        context.DrawLinesIndexed(line.Record(), nullptr, &modifiers);
    });
    // The cut segment is drawn with the pixels at both its ends.
    constexpr int kCutLength = int(2 * kHalfWidth) + 1;
    EXPECT_THAT(RunsInRow(image, World(0, 40.5).y()), ElementsAre(kCutLength));
    EXPECT_EQ(CountInk(image), kCutLength);
}

TEST_P(EveryGLRenderer, MarkerFilterKeepsTheListedSegments)
{
    const Segments lines({{0, 0}, {50, 0}, {0, 20}, {50, 20}, {0, 40}, {50, 40}}, {1, 1, 2, 2, 3, 3});
    const QImage image = Pass([&](CWzGLContext& context) {
        context.SetHighlightMarkers({3, 1});
        context.DrawLinesIndexed(lines.Record(), nullptr, nullptr);
    });
    EXPECT_THAT(image,
                AllOf(HasColorAt(World(25, 0), kRed), IsBlankAt(World(25, 20)), HasColorAt(World(25, 40), kRed)));
}

TEST_P(EveryGLRenderer, HigherDrawOrderWinsWhicheverComesFirst)
{
    for (const auto& [redOrder, blueOrder] : {std::pair(0.2, 0.7), std::pair(0.7, 0.2)})
    {
        // Red is drawn first in both rounds, and both squares cover (0, 5). With the orders 0.7
        // and 0.2 red has to win over the blue that comes later.
        const QImage image = Pass([&, red = redOrder, blue = blueOrder](CWzGLContext& context) {
            context.SetCurrentDrawOrder(red);
            Fill(context, Rectangle({-40, -40}, {20, 20}));
            Use(context, kBlue);
            context.SetCurrentDrawOrder(blue);
            Fill(context, Rectangle({-20, -20}, {40, 40}));
        });
        EXPECT_THAT(image, HasColorAt(World(0, 5), redOrder > blueOrder ? kRed : kBlue, 0));
    }
}

TEST_P(EveryGLRenderer, SizeInPixelsChoosesTheSidesOfACachedCircle)
{
    // Drawn so large that each side shows: its middle lies inside the true circle by a depth that tells their number.
    constexpr double kRadius = 100'000.0;
    for (const auto& [pixels, sides] : {std::pair(50, 16), std::pair(51, 32), std::pair(701, 256)})
    {
        const double half = OdaPI / sides;
        // From the circle's centre to the middle of the side next to the y axis, where the polygon
        // has a corner. It lies kRadius * (1 - cos(half)) inside the true circle: about 1921
        // pixels for 16 sides, 481 for 32 and still 7.5 for 256, so a wrong number of sides misses
        // the origin.
        const OdGeVector3d toMiddle = OdGeVector3d(std::sin(half), std::cos(half), 0) * (kRadius * std::cos(half));
        const QImage image = Pass([&, size = pixels](CWzGLContext& context) {
            context.DrawCachedCircle(OdGePoint3d::kOrigin - toMiddle, kRadius, OdGeVector3d::kZAxis, size, 0, false);
        });
        EXPECT_THAT(image, HasColorAt(World(0, 0), kRed)) << pixels;
    }
}

TEST_P(EveryGLRenderer, CachedArcHasExactEndsAndNoGap)
{
    constexpr double kRadius = 60.0;
    const auto at = [&](double degrees) {
        return World(kRadius * std::cos(degrees * OdaPI / 180), kRadius * std::sin(degrees * OdaPI / 180), 20);
    };
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
    {
        if (projection == OdGsView::kPerspective)
            LookFrom({0, -1, 2}, OdGsView::kWireframe, projection);
        // From 45 to 135 degrees, either way round.
        for (const double sign : {1.0, -1.0})
        {
            const QImage image = Pass([&](CWzGLContext& context) {
                // With sign 1 the arc starts at 45 degrees and sweeps +90; with -1 it starts at
                // 135 and sweeps -90. Both must fill the same box.
                context.DrawCachedArc({0, 0, 20}, kRadius, OdGeVector3d::kZAxis, {sign, 1, 0}, sign * OdaPI / 2, 100, 0,
                                      false);
            });
            const QRect box = InkBox(image);
            EXPECT_NEAR(box.left(), at(135).x(), 1);
            EXPECT_NEAR(box.right(), at(45).x(), 1);
            EXPECT_NEAR(box.top(), at(90).y(), 1);
            for (int x = box.left(); x <= box.right(); ++x)
                ASSERT_THAT(RunsInColumn(image, x), SizeIs(1)) << x;
        }
    }
}

TEST_P(EveryGLRenderer, WideLinesHaveTheirWidthAndRoundJoints)
{
    // The inner point is listed twice, as the end of one segment and the start of the next, so
    // that the indexed road has the same corner as the polyline.
    const Segments corner({{-80, 0}, {0, 0}, {0, 0}, {0, 80}});
    const Drawing roads[] = {[](CWzGLContext& context) {
                                 Stroke(context, {{-80, 0}, {0, 0}, {0, 80}});
                             },
                             [&](CWzGLContext& context) {
                                 context.DrawLineStripeIndexedLW(5, corner.vertices.data(), nullptr, 4,
                                                                 corner.indices.data(), nullptr, nullptr, nullptr);
                             }};
    for (const Drawing& road : roads)
    {
        const QImage image = Pass([&](CWzGLContext& context) {
            context.UpdateTraits();
            context.SetLineweight(10);
            road(context);
        });
        EXPECT_THAT(RunsInColumn(image, World(-40, 0).x()), ElementsAre(10));
        EXPECT_THAT(RunsInRow(image, World(0, 40).y()), ElementsAre(10));
        // The joint's radius is 5. This point is 3.5 from the corner, outside both straight
        // strokes, so the joint alone covers it; the next is 6.4 away, where a pointed joint would
        // still reach.
        EXPECT_THAT(image, HasColorAt(World(2.5, -2.5), kRed, 0));
        EXPECT_THAT(image, IsBlankAt(World(4.5, -4.5), 0));
    }
}

TEST_P(EveryGLRenderer, IntensityDividesTheDiffuseTermOfALight)
{
    LookFrom(OdGeVector3d::kZAxis, OdGsView::kFlatShaded);
    const auto redUnder = [&](double intensity) {
        const QImage image = Pass([&](CWzGLContext& context) {
            // At 60 degrees, which is far from the specular highlight.
            context.AddLight({.type = OdGiLightTraitsData::kDistantLight,
                              .color = kWhite,
                              .intensity = intensity,
                              .direction = {std::sqrt(3.0), 0, -1}});
            context.SetRenderMode(OdGsView::kFlatShaded);
            Fill(context, Rectangle({-40, -40}, {40, 40}));
        });
        return qRed(image.pixel(World(10, 20)));
    };
    constexpr double kAmbient = 0.4 * 255;
    // The direction has length 2 and a z part of -1, so the light meets the face with a cosine of
    // 1/2 and gives 255 / 2 at intensity 1. Intensity 2 halves that again, to about 64, on top of
    // the ambient 102.
    EXPECT_NEAR(redUnder(1.0), kAmbient + 255 / 2.0, 3);
    EXPECT_NEAR(redUnder(2.0), kAmbient + 255 / 4.0, 3);
}

TEST_P(EveryGLRenderer, AMeshFaceIsLitOnTheSideItsCornersWindAbout)
{
    // The one face winds counter-clockwise seen from above, and is lit alike whichever way its given normal points.
    LookFrom(OdGeVector3d::kZAxis, OdGsView::kFlatShaded);
    const OdGePoint3d corners[] = {{-40, -40, 0}, {40, -40, 0}, {-40, 40, 0}, {40, 40, 0}};
    const auto redUnder = [&](const OdGeVector3d* normal) {
        const QImage image = Pass([&](CWzGLContext& context) {
            context.AddLight({.type = OdGiLightTraitsData::kDistantLight,
                              .color = kWhite,
                              .intensity = 1.0,
                              .direction = {std::sqrt(3.0), 0, -1}});
            context.SetRenderMode(OdGsView::kFlatShaded);
            OdGiFaceData faces;
            faces.setNormals(normal);
            context.GetGiGeometry()->mesh(2, 2, corners, nullptr, &faces, nullptr);
        });
        return qRed(image.pixel(World(10, 20)));
    };
    const OdGeVector3d up = OdGeVector3d::kZAxis;
    const OdGeVector3d down = -OdGeVector3d::kZAxis;
    constexpr double kAmbient = 0.4 * 255;
    EXPECT_NEAR(redUnder(nullptr), kAmbient + 255 / 2.0, 3);
    EXPECT_EQ(redUnder(&up), redUnder(nullptr));
    EXPECT_EQ(redUnder(&down), redUnder(nullptr));
}

TEST_P(EveryGLRenderer, ListedLightsStayReferencedUntilTheNextList)
{
    const OdGsLightPtr light = OdGsLight::createObject();
    Pass([&](CWzGLContext& context) {
        const auto list = [&](const OdRxObjectPtr& object) {
            OdRxIterator lights({object});
            context.InitLights(&lights);
        };
        list(light);
        // One reference is the test's own and the other the context's; the iterator is gone once
        // list returns.
        EXPECT_EQ(light->numRefs(), 2);
        EXPECT_THROW(list(OdDbLine::createObject()), OdError_NotThatKindOfClass);
        // The old list is let go although the new one is refused, so the test's own reference
        // remains.
        EXPECT_EQ(light->numRefs(), 1);
    });
}

TEST_P(EveryGLRenderer, DepthFarFromTheEyeIsSplitOffAndStillHides)
{
    // A float near 1e9 moves in steps of 64, so the 5 units between the triangle and the line
    // would vanish if whole depths went to GL in single precision.
    constexpr double kFar = -1e9;
    LookFrom(OdGeVector3d::kZAxis, OdGsView::kFlatShaded);
    const QImage image = Pass(
        [&](CWzGLContext& context) {
            EXPECT_TRUE(context.IsProjectionCorrected());
            Fill(context, {{-40, -40, kFar + 5}, {40, -40, kFar + 5}, {0, 40, kFar + 5}});
            Use(context, kBlue);
            // Drawn after the triangle but 5 units behind it: at x = 0 the triangle has to hide it
            // by depth, and at x = 60 it lies clear of the triangle.
            Stroke(context, {{-80, 0, kFar}, {80, 0, kFar}});
        },
        [&](CWzViewDrawInfo& info) {
            info.SetInitialActiveAreaInViewCoordinates({{-200, -150, kFar - 100}, {200, 150, kFar + 100}});
        });
    EXPECT_THAT(image, AllOf(HasColorAt(World(60, 0), kBlue), Not(HasColorAt(World(0, 0), kBlue)),
                             Not(IsBlankAt(World(0, 0)))));
}

TEST_P(EveryGLRenderer, FittedProjectionShowsWhatLiesOutsideTheDepthOfThePass)
{
    const OdDbObjectId id = Add(Line({-50, 0, 5000}, {50, 0, 5000}).Color(kRed));
    LookFrom(OdGeVector3d::kZAxis, OdGsView::kWireframe);
    Render();
    // The active area that Pass sets reaches from -200 to 200 in depth, so the line at 5000 is cut
    // away unless DrawObjectExt fits the projection to its drawable.
    EXPECT_THAT(Pass([&](CWzGLContext& context) { context.DrawObject(id.openObject()); }), IsBlank());
    EXPECT_THAT(Pass([&](CWzGLContext& context) { context.DrawObjectExt(id.openObject()); }),
                HasColorAt(World(0, 0), kRed));
}

TEST_P(EveryGLRenderer, FittedProjectionEndsWithItsDrawable)
{
    const OdDbObjectId id = Add(Line({-50, 0, 5000}, {50, 0, 5000}).Color(kRed));
    LookFrom(OdGeVector3d::kZAxis, OdGsView::kWireframe);
    Render();
    const QImage image = Pass([&](CWzGLContext& context) {
        context.DrawObjectExt(id.openObject());
        Use(context, kBlue);
        // Lies at depth 0, far from the line at 5000, so it shows only if the fitted projection
        // has been put back.
        Stroke(context, {{-50, 30.5}, {50, 30.5}});
    });
    EXPECT_THAT(image, AllOf(HasColorAt(World(0, 0), kRed), HasColorAt(World(0, 30.5), kBlue)));
}
