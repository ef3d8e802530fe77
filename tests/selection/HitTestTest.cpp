#include "kernel/WzResources.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/entities/curves/OdDbSpline.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "selection/SelectionFixture.h"

#include <QScopeGuard>

#include <limits>

namespace
{
using Set = CWzSelectionSetImpl;

class HitTest : public SelectionFixture
{
protected:
    OdDbObjectId AddReferenceWithAttribute()
    {
        const OdDbObjectId id = Add(Insert(AddBlock(Database(), "Tagged", {Line({0, 0}, {2, 2})}), {1, 1}));
        Edit<OdDbBlockReference>(id)->appendAttribute(Entity<OdDbAttribute>()
                                                          .With(&OdDbText::setPosition, At(10, 10))
                                                          .With(&OdDbText::setHeight, 1.0)
                                                          .With(&OdDbText::setTextString, "A"));
        return id;
    }
};

/// What every device draws, the same contours select: some record lines and faces as indexed vertex data.
class HitTestOnEveryRenderer : public testing::WithParamInterface<Renderer>, public SelectionFixture
{
protected:
    HitTestOnEveryRenderer() : SelectionFixture(GetParam()) {}
};

TEST_P(HitTestOnEveryRenderer, ContoursSelectWhatIsDrawn)
{
    const auto a = Add(Line({2, 2}, {8, 8}));
    const auto b = Add(Line({5, 5}, {10, 5}));
    const auto c = Add(Line({5, 5}, {15, 5}));
    const auto d = Add(Line({9, 12}, {12, 9}));
    const auto triangle = Add(Face({{20, 0}, {26, 0}, {20, 6}}));
    const auto circle = Add(Circle({30, 3}, 2));

    EXPECT_THAT(InWindow({0, 0}, {10, 10}), ElementsAre(a, b));
    EXPECT_THAT(ByOutline(&Set::SelectByPolygon, Rectangle({0, 0}, {10, 10})), ElementsAre(a));
    EXPECT_THAT(Crossing({0, 0}, {10, 10}), ElementsAre(a, b, c));
    EXPECT_THAT(ByOutline(&Set::SelectByFence, {{11, 4}, {11, 11}}), ElementsAre(c, d));
    EXPECT_THAT(Pick({21.5, 1.5}), ElementsAre(triangle));
    EXPECT_THAT(Pick({30, 3}), IsEmpty());
    EXPECT_THAT(Pick({32, 3}), ElementsAre(circle));
    EXPECT_THAT(InWindow({19, -1}, {27, 7}), ElementsAre(triangle));
    EXPECT_THAT(InWindow({19, -1}, {25, 7}), IsEmpty());
}

/// Far within the reach at which the hit test takes a primitive to touch a contour, and far beyond rounding. A cache
/// built bit by bit holds an edge a rounding away from where one built at once holds it, and which of them drew the
/// view must not decide what a selection finds: so no culling on the way may be stricter than the hit test.
constexpr double kHair = 1e-12;

TEST_P(HitTestOnEveryRenderer, WhatLiesAHairOutsideACrossingStillTouchesIt)
{
    const auto dot = Add(Point({-kHair, 5}));
    const auto line = Add(Line({10, -kHair}, {10, -5}));
    const auto inBlock = Add(Insert(AddBlock(Database(), "Dot", {Point({0, 0})}), {20 + kHair, 5}));
    const auto circle = Add(Circle({-2 - kHair, 8}, 2));
    Add(Point({5, 10 + 1e-6})); // clear of the window
    EXPECT_THAT(Crossing({0, 0}, {20, 10}), ElementsAre(dot, line, inBlock, circle));
}

/// A block seen through a view: how the block is scaled, how the view is twisted and how near it is.
struct BlockInView
{
    OdGeScale3d scale;
    double twist;
    double pixelsPerUnit;
};

/// A circle in a block scaled unevenly shows as an ellipse, and mirrored it runs the other way round; near enough, the
/// pick box lies well within the circle's reach, where the short cuts for huge and surrounding circles apply.
TEST_P(HitTestOnEveryRenderer, APickOnACircleInAScaledOrMirroredBlockFindsIt)
{
    constexpr double kRadius = 6.0;
    constexpr int kPicks = 24;
    const OdGePoint3d center(-1.5, 6.0, 0.0);
    const OdDbObjectId block = AddBlock(Database(), "Ring", {Circle(center, kRadius)});
    for (const auto& [scale, twist, pixelsPerUnit] :
         {BlockInView{{2, 1, 1}, 0.5, 10}, BlockInView{{1, 2, 1}, 2, 10}, BlockInView{{2, 1, 1}, 0, 2000},
          BlockInView{{-1, 1, 1}, 0, 2000}, BlockInView{{-1, 1, 1}, 0.5, 50000}})
    {
        const OdDbObjectId ring = Add(Insert(block, {0, 0}, 0.3).With(&OdDbBlockReference::setScaleFactors, scale));
        const OdGeMatrix3d toWorld = Edit<OdDbBlockReference>(ring)->blockTransform();
        for (int i = 0; i < kPicks; ++i)
        {
            const double angle = Oda2PI * i / kPicks;
            const OdGePoint3d onCurve =
                toWorld * (center + OdGeVector3d(std::cos(angle), std::sin(angle), 0) * kRadius);
            View().setView(onCurve + OdGeVector3d::kZAxis, onCurve, {-std::sin(twist), std::cos(twist), 0},
                           400 / pixelsPerUnit, 300 / pixelsPerUnit);
            m_set->Clear();
            m_set->SelectByPoint(onCurve, 1 / pixelsPerUnit, DrawnView(), nullptr, false);
            EXPECT_THAT(Members(), ElementsAre(ring))
                << "scaled " << scale.sx << " by " << scale.sy << ", twisted " << twist << ", at " << pixelsPerUnit
                << " pixels a unit, " << i << " of " << kPicks << " round";
        }
        Erase(ring);
    }
}

/// The view is first drawn whole, so that its cache holds the curves as they look then; zoomed in on a point of each
/// curve, a pick there finds it and one a few pixels aside does not.
TEST_P(HitTestOnEveryRenderer, APickOnASplineOrAnEllipseOfAMirroredBlockFindsItWhereItRunsAtEveryZoom)
{
    const OdGeNurbCurve3d spline(3, OdGePoint3dArray{{0, 0, 0}, {4, 9, 0}, {9, -3, 0}, {14, 6, 0}, {18, 1, 0}});
    const OdGeEllipArc3d ellipse({8, 14, 0}, {1, 0.2, 0}, {-0.2, 1, 0}, 7, 2.5, 0.3, 5.9);
    const Entity<OdDbSpline> splineEntity;
    splineEntity->setGeometry(spline);
    const Entity<OdDbEllipse> ellipseEntity;
    ellipseEntity->setGeometry(ellipse);
    const OdDbObjectId block = AddBlock(Database(), "Curves", {splineEntity, ellipseEntity});
    const OdDbObjectId curves =
        Add(Insert(block, {20, 2}, 0.2).With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(-1, 1, 1)));
    const OdGeMatrix3d toWorld = Edit<OdDbBlockReference>(curves)->blockTransform();
    constexpr int kPicks = 7;
    for (const OdGeCurve3d* curve :
         {static_cast<const OdGeCurve3d*>(&spline), static_cast<const OdGeCurve3d*>(&ellipse)})
        for (const double pixelsPerUnit : {10.0, 1e3, 1e5})
            for (int i = 1; i <= kPicks; ++i)
            {
                SCOPED_TRACE(testing::Message() << (curve == &spline ? "spline" : "ellipse") << " at " << pixelsPerUnit
                                                << " pixels a unit, pick " << i);
                const OdGeInterval range = curve->interval();
                const double param = std::lerp(range.lowerBound(), range.upperBound(), double(i) / (kPicks + 1));
                const OdGePoint3d onCurve = toWorld * curve->evalPoint(param);
                const OdGeVector3d across =
                    (toWorld * curve->evalDerivative(param)).crossProduct(OdGeVector3d::kZAxis).normal();
                LookAt({10, 5}, 10.0);
                Render();
                LookAt(onCurve, pixelsPerUnit);
                const double pixel = 1 / pixelsPerUnit;
                m_set->Clear();
                m_set->SelectByPoint(onCurve, pixel, DrawnView(), nullptr, false);
                EXPECT_THAT(Members(), ElementsAre(curves));
                m_set->Clear();
                m_set->SelectByPoint(onCurve + across * 6 * pixel, 2 * pixel, DrawnView(), nullptr, false);
                EXPECT_THAT(Members(), IsEmpty()) << "aside";
            }
}

/// An arc about -z turns clockwise as seen from above, and its angles count from the far side of its plane; either way
/// round, a block's clip hides it and shows it where it does any other curve, and so does the pick.
TEST_P(HitTestOnEveryRenderer, AnArcInAClippedBlockIsPickedOnlyWhereTheClipShowsItWhicheverWayItTurns)
{
    constexpr double kRadius = 5.0;
    // The gap about each arc's start, at angle 0 of its own plane: on the right of its centre about +z, on the left
    // about -z. The picks lie between the gaps, far from them and from the clip's edge through the centre.
    constexpr double kHalfGap = 0.3;
    constexpr int kPicks = 4;
    const OdGePoint3d center(2, 1, 0);
    const OdGePoint2dArray leftOfCenter{{center.x - 2 * kRadius, center.y - 2 * kRadius},
                                        {center.x, center.y + 2 * kRadius}};
    for (const auto& [normal, name] : {std::pair{OdGeVector3d::kZAxis, "up"}, {-OdGeVector3d::kZAxis, "down"}})
    {
        const OdDbObjectId block = AddBlock(
            Database(), name, {Arc(center, kRadius, kHalfGap, Oda2PI - kHalfGap).With(&OdDbArc::setNormal, normal)});
        for (const OdGeScale3d& scale : {OdGeScale3d(1.25), OdGeScale3d(-1.25, 1.25, 1)})
        {
            const OdDbObjectId arcs = Add(Insert(block, {3, 2}, 0.9)
                                              .With(&OdDbBlockReference::setScaleFactors, scale)
                                              .With(&OdDbBlockReference::setClipBoundary, leftOfCenter, false));
            const OdGeMatrix3d toWorld = Edit<OdDbBlockReference>(arcs)->blockTransform();
            for (int i = 0; i < kPicks; ++i)
            {
                const double angle = OdaPI4 + Oda2PI * i / kPicks;
                const OdGeVector3d radial(std::cos(angle), std::sin(angle), 0);
                const bool shown = radial.x < 0;
                EXPECT_EQ(Pick(toWorld * (center + radial * kRadius)), shown ? Ids{arcs} : Ids{})
                    << "about " << name << ", scaled " << scale.sx << ", at " << angle << " in the block";
            }
            Erase(arcs);
        }
    }
}

/// Two loops that overlap leave their overlap open, and a pick there finds nothing, as a crossing there does.
TEST_P(HitTestOnEveryRenderer, ASolidHatchIsFoundOnlyWhereItsOverlappingLoopsFillIt)
{
    const OdDbObjectId hatch = Add(Entity<OdDbHatch>()
                                       .With(&OdDbHatch::appendLoop, OdDbHatch::kDefault,
                                             OdGePoint2dArray{{0, 0}, {8, 0}, {8, 8}, {0, 8}}, OdGeDoubleArray())
                                       .With(&OdDbHatch::appendLoop, OdDbHatch::kDefault,
                                             OdGePoint2dArray{{4, 4}, {12, 4}, {12, 12}, {4, 12}}, OdGeDoubleArray()));
    EXPECT_THAT(Pick({2, 2}), ElementsAre(hatch));
    EXPECT_THAT(Pick({10, 10}), ElementsAre(hatch));
    EXPECT_THAT(Pick({6, 6}), IsEmpty());
    EXPECT_THAT(Crossing({5, 5}, {7, 7}), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, HitTestOnEveryRenderer, testing::ValuesIn(AllRenderers()),
                         testing::PrintToStringParamName());

/// Every renderer, and the painter also in a window, which vectorises each entity afresh as the direct painter does.
class HitTestAlsoInAPainterWindow : public HitTestOnEveryRenderer
{
};
std::vector<Renderer> RenderersAndPainterWindow()
{
    std::vector renderers = AllRenderers();
    renderers.push_back(WindowRenderer(WzRenderer::Painter));
    return renderers;
}

/// A polyline's arc narrower than a pixel is still drawn as an unbroken line, so that wherever a small crossing takes
/// it, the picture shows it there too.
TEST_P(HitTestAlsoInAPainterWindow, AWideArcNarrowerThanAPixelShowsWhereverACrossingTakesIt)
{
    // In units, at the fixture's ten pixels to a unit.
    constexpr double kRadius = 8;
    constexpr double kNarrow = 0.06;
    constexpr double kCrossingHalf = 0.15;
    constexpr int kSteps = 48;
    const OdGePoint2d center(10, 5);
    struct Case
    {
        const char* name;
        double startWidth;
        double endWidth;
    } cases[] = {{"even", kNarrow, kNarrow}, {"tapering", kNarrow, kNarrow / 2}};
    for (const auto& [name, startWidth, endWidth] : cases)
    {
        SCOPED_TRACE(name);
        // The upper half of a circle, from its right end round to its left.
        OdDbObjectId arc;
        {
            const Entity<OdDbPolyline> polyline;
            polyline->addVertexAt(0, center + OdGeVector2d(kRadius, 0), 1.0, startWidth, endWidth);
            polyline->addVertexAt(1, center - OdGeVector2d(kRadius, 0), 0.0, 0.0, 0.0);
            arc = Add(polyline.Color(kBlack));
        }
        const QImage picture = Render();
        for (int step = 1; step < kSteps; ++step)
        {
            const double angle = OdaPI * step / kSteps;
            const OdGePoint2d on = center + OdGeVector2d(std::cos(angle), std::sin(angle)) * kRadius;
            EXPECT_THAT(
                Crossing({on.x - kCrossingHalf, on.y - kCrossingHalf}, {on.x + kCrossingHalf, on.y + kCrossingHalf}),
                ElementsAre(arc))
                << "at " << angle;
            EXPECT_THAT(picture, testing::Not(IsBlankAt(World(on.x, on.y)))) << "at " << angle;
        }
        Erase(arc);
    }
}
INSTANTIATE_TEST_SUITE_P(, HitTestAlsoInAPainterWindow, testing::ValuesIn(RenderersAndPainterWindow()),
                         testing::PrintToStringParamName());

TEST_F(HitTest, WindowsPolygonsAndCrossingsDifferAtTheEdge)
{
    const auto a = Add(Line({2, 2}, {8, 8}));
    const auto b = Add(Line({5, 5}, {10, 5}));
    const auto c = Add(Line({5, 5}, {15, 5}));
    const auto d = Add(Line({9, 12}, {12, 9}));
    const Outline square = Rectangle({0, 0}, {10, 10});

    EXPECT_THAT(InWindow({0, 0}, {10, 10}), ElementsAre(a, b));
    EXPECT_THAT(ByOutline(&Set::SelectByPolygon, square), ElementsAre(a));
    EXPECT_THAT(ByOutline(&Set::SelectByPolygon, {{0, 0}, {10, 10}}), ElementsAre(a));
    EXPECT_THAT(Crossing({0, 0}, {10, 10}), ElementsAre(a, b, c));
    EXPECT_THAT(ByOutline(&Set::SelectByCrossingPolygon, square), ElementsAre(a, b, c));
    EXPECT_THAT(ByOutline(&Set::SelectByFence, {{11, 4}, {11, 11}}), ElementsAre(c, d));
    // The notch of this concave polygon holds all of a.
    EXPECT_THAT(
        ByOutline(&Set::SelectByCrossingPolygon, {{0, 0}, {0, 9}, {9, 9}, {9, 0}, {9.5, 0}, {9.5, 9.5}, {-1, 9.5}}),
        ElementsAre(b, c));

    m_set->Clear();
    m_set->SelectByBox(At(0, 0), At(10, 10), &View(), nullptr);
    EXPECT_THAT(Members(), ElementsAre(a, b));
    m_set->SelectByBox(At(10, 0), At(0, 10), &View(), nullptr);
    EXPECT_THAT(Members(), ElementsAre(a, b, c));

    m_set->Clear();
    EXPECT_FALSE(m_set->SelectByWindow(At(20, 0), At(25, 5), &View(), nullptr));
    EXPECT_EQ(m_set->GetSelectionDataSize(), 0u);
    EXPECT_EQ(m_set->GetSelectionStatus(), Set::kMerged);
}

TEST_F(HitTest, OnlyFilledAreasArePickedInside)
{
    const auto triangle = Add(Face({{0, 0}, {6, 0}, {0, 6}}));
    const auto hatch = Add(Hatch(Rectangle({0, 8}, {6, 14})));
    const auto circle = Add(Circle({10, 3}, 2));
    const auto outline = Add(ClosedPolyline(Rectangle({14, 0}, {20, 6})));
    const auto point = Add(Point({10, 10}));
    const auto text = Add(Text({14, 10}, 3, "H"));

    EXPECT_THAT(Pick({1.5, 1.5}), ElementsAre(triangle));
    EXPECT_THAT(Pick({2, 9}), ElementsAre(hatch));
    EXPECT_THAT(Pick({10, 3}), IsEmpty());
    EXPECT_THAT(Pick({12, 3}), ElementsAre(circle));
    EXPECT_THAT(Pick({17, 3}), IsEmpty());
    EXPECT_THAT(Pick({14, 3}), ElementsAre(outline));
    EXPECT_THAT(Pick({10, 10}), ElementsAre(point));
    EXPECT_THAT(ByOutline(&Set::SelectByFence, {{1, 1}, {2, 2}}), IsEmpty());
    EXPECT_THAT(ByOutline(&Set::SelectByFence, {{13, 12}, {19, 12}}), ElementsAre(text));
    EXPECT_THAT(InWindow({-1, -1}, {21, 15}), ElementsAre(triangle, hatch, circle, outline, point, text));
    EXPECT_THAT(InWindow({-1, 7}, {3, 15}), IsEmpty());
}

TEST_F(HitTest, ImagesArePickedInsideOnlyInTheProduct)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const auto image = Add(Image(AddImageDefinition(Database(), picture), {0, 0}, 8, 8));
    EXPECT_THAT(Pick({8, 4}), ElementsAre(image));
    EXPECT_THAT(Pick({3, 4}), IsEmpty());

    const QScopedValueRollback product(GetWzResources()->applicationName, CWzString("Quillmarch"));
    EXPECT_THAT(Pick({3, 4}), ElementsAre(image));
}

TEST_F(HitTest, InfiniteLinesAreCrossedButNeverEnclosed)
{
    const auto xline = Add(Xline({0, 0}, {1, 0}));
    const auto ray = Add(Ray({10, 5}, {11, 5}));
    EXPECT_THAT(Crossing({15, -1}, {16, 1}), ElementsAre(xline));
    EXPECT_THAT(InWindow({-100, -100}, {100, 100}), IsEmpty());

    Add(Line({0, std::nan("")}, {20, 5})); // meets nothing
    EXPECT_THAT(Pick({20, 5}), ElementsAre(ray));
    EXPECT_THAT(Pick({10, 5}), ElementsAre(ray));
    EXPECT_THAT(Pick({5, 5}), IsEmpty());
    EXPECT_THAT(ByOutline(&Set::SelectByFence, {{5, 4}, {5, 6}}), IsEmpty());
}

TEST_F(HitTest, NestedBlocksSelectTheOuterReferenceOrAPath)
{
    const OdDbObjectId innerBlock = AddBlock(Database(), "Inner");
    const auto line = Add(Line({0, 0}, {2, 0}), innerBlock);
    const OdDbObjectId outerBlock = AddBlock(Database(), "Outer", {Circle({8, 0}, 1)});
    const auto inner = Add(Insert(innerBlock, {1, 0}, OdaPI2, 2.0), outerBlock);
    const auto outer = Add(Insert(outerBlock, {4, 3})); // the line runs from (5, 3) to (5, 7)

    for (const bool inlined : {false, true})
    {
        SCOPED_TRACE(inlined);
        WzSettings().regenOptions.Set(RegenOption::InlineBlocks, inlined);
        Edit<OdDbBlockReference>(outer)->setPosition(At(4, 3));

        m_set->SetNestedEntSelect(false);
        EXPECT_THAT(Pick({5, 6}), ElementsAre(outer));
        EXPECT_THAT(Pick({8, 3}), IsEmpty());
        EXPECT_THAT(InWindow({4, 2}, {6, 8}), IsEmpty());
        EXPECT_THAT(InWindow({10, 1}, {14, 5}), IsEmpty());
        EXPECT_THAT(InWindow({4, 1}, {14, 8}), ElementsAre(outer));

        m_set->SetNestedEntSelect(true);
        ASSERT_THAT(Pick({5, 6}), ElementsAre(outer));
        ASSERT_EQ(m_set->SubentGetLength(0), 1u);
        EXPECT_THAT(m_set->SubentGetId(0, 0).objectIds(), ElementsAre(outer, inner, line));
    }
}

TEST_F(HitTest, NestedPicksNameSegmentsAndToggleThem)
{
    const auto polyline = Add(Polyline({{0, 0}, {5, 0}, {5, 5}, {10, 5}}));
    m_set->SetNestedEntSelect(true);
    ASSERT_THAT(Pick({5, 2}), ElementsAre(polyline));
    EXPECT_EQ(m_set->SubentGetId(0, 0), OdDbFullSubentPath(polyline, OdDb::kEdgeSubentType, 2));

    m_set->SetToggleMode(true);
    m_set->SelectByPoint(At(8, 5), kAperture, &View(), nullptr, true);
    EXPECT_EQ(m_set->SubentGetLength(0), 2u);
    m_set->SelectByPoint(At(5, 2), kAperture, &View(), nullptr, true);
    EXPECT_EQ(m_set->SubentGetId(0, 0), OdDbFullSubentPath(polyline, OdDb::kEdgeSubentType, 3));
    m_set->SelectByPoint(At(8, 5), kAperture, &View(), nullptr, true);
    EXPECT_THAT(Members(), IsEmpty());
}

TEST_F(HitTest, AWindowNeedsTheAttributeToo)
{
    const auto reference = AddReferenceWithAttribute();
    EXPECT_THAT(InWindow({0, 0}, {4, 4}), IsEmpty());
    EXPECT_THAT(Crossing({9, 9}, {12, 12}), ElementsAre(reference));
    EXPECT_THAT(InWindow({0, 0}, {4, 4}), IsEmpty());
    EXPECT_THAT(InWindow({9, 9}, {12, 12}), IsEmpty());
    EXPECT_THAT(InWindow({0, 0}, {4, 4}), IsEmpty());
    EXPECT_THAT(InWindow({0, 0}, {12, 12}), ElementsAre(reference));

    const CWzResbufList references{{WzGroupCode::kType, "INSERT"}};
    m_filter = references.Get();
    EXPECT_THAT(InWindow({0, 0}, {12, 12}), ElementsAre(reference));
    EXPECT_THAT(Crossing({9, 9}, {12, 12}), ElementsAre(reference));
}

TEST_F(HitTest, AWindowSeesThePartsThatLieWhollyOutside)
{
    const auto paragraph = Add(Entity<OdDbMText>()
                                   .With(&OdDbMText::setLocation, At(0, 10))
                                   .With(&OdDbMText::setTextHeight, 1.0)
                                   .With(&OdDbMText::setContents, "Top\\P\\P\\PBottom"));
    EXPECT_THAT(Crossing({-1, 8}, {10, 11}), ElementsAre(paragraph));
    EXPECT_THAT(InWindow({-1, 8}, {10, 11}), IsEmpty());
    EXPECT_THAT(InWindow({-1, 0}, {10, 11}), ElementsAre(paragraph));
}

TEST_F(HitTest, WhatABlockClipHidesDoesNotCount)
{
    const OdDbObjectId block =
        AddBlock(Database(), "Clipped", {Line({0, 1}, {20, 1}), Line({3, 3.5}, {4, 3.5}), Circle({15, 8}, 1)});
    const auto reference = Add(Insert(block, {0, 0}));
    Edit<OdDbBlockReference>(reference)->setClipBoundary({{0, 0}, {5, 0}, {0, 5}});

    EXPECT_THAT(Pick({2, 1}), ElementsAre(reference));
    EXPECT_THAT(Pick({4.8, 1}), IsEmpty());
    EXPECT_THAT(Pick({3.5, 3.5}), IsEmpty());
    EXPECT_THAT(InWindow({-1, -1}, {6, 6}), ElementsAre(reference));
    EXPECT_THAT(InWindow({-1, -1}, {2, 6}), IsEmpty());
}

TEST_F(HitTest, OnlyWhatShowsIsSelected)
{
    const Ids posts = AddPosts(3);
    Add(Line({0, 1.5}, {4, 1.5}).Layer(AddLayerThatIs(&OdDbLayerTableRecord::setIsOff, "Off")));
    Add(Line({0, 1.6}, {4, 1.6}).Layer(AddLayerThatIs(&OdDbLayerTableRecord::setIsFrozen, "Frozen")));
    EXPECT_EQ(Crossing({-1, 0}, {5, 3}), posts);
    EXPECT_EQ(InWindow({-1, 0}, {5, 3}), posts);

    Erase(posts[0]);
    Edit<OdDbLine>(posts[1])->transformBy(OdGeMatrix3d::translation({0, 8, 0}));
    EXPECT_THAT(Crossing({-1, 0}, {5, 3}), ElementsAre(posts[2]));
    EXPECT_THAT(Pick({2, 9.5}), ElementsAre(posts[1]));
}

TEST_F(HitTest, DashedEntitiesAreEnclosedInBlocksToo)
{
    const OdDbObjectId dashes = AddLinetype(Database(), "Dashes", {1.0, -0.5});
    const auto line = Add(Line({0, 0}, {6, 0}).Linetype(dashes));
    const auto reference = Add(Insert(AddBlock(Database(), "Dashed", {Line({0, 0}, {6, 0}).Linetype(dashes)}), {0, 4}));
    EXPECT_THAT(InWindow({-1, -1}, {7, 5}), ElementsAre(line, reference));
    EXPECT_THAT(InWindow({-1, -1}, {4, 5}), IsEmpty());
}

TEST_F(HitTest, PerspectiveSelectsWhatIsSeenUnderTheCursor)
{
    const auto far = Add(Line({8, -1, -50}, {8, 1, -50}));
    View().setView({0, 0, 50}, {0, 0, 0}, OdGeVector3d::kYAxis, 40, 30, OdGsView::kPerspective);
    const double seenX = (View().perspectiveMatrix() * View().viewingMatrix() * OdGePoint3d(8, 0, -50)).x;
    ASSERT_LT(seenX, 7.0);
    EXPECT_THAT(Pick({seenX, 0}), ElementsAre(far));
    EXPECT_THAT(Pick({8, 0}), IsEmpty());
    EXPECT_THAT(InWindow({seenX - 1, -2}, {seenX + 1, 2}), ElementsAre(far));
}

TEST_F(HitTest, ALargeWindowUsesTheCacheAndCanBeInterrupted)
{
    constexpr int kSide = 40;
    for (int i = 0; i < kSide * kSide; ++i)
        Add(CountedLine({i % kSide * 0.5, i / kSide * 0.5}, {i % kSide * 0.5 + 0.2, i / kSide * 0.5 + 0.2}));
    Render();
    const int recorded = WorldDrawCount();
    EXPECT_EQ(InWindow({-0.1, -0.1}, {10.1, 10.1}).size(), 400u);
    EXPECT_EQ(Crossing({-0.1, -0.1}, {10.1, 10.1}).size(), 441u);
    EXPECT_EQ(WorldDrawCount(), recorded);

    m_set->Clear();
    WzSettings().regenAbortDelay = 0;
    const auto restore = qScopeGuard([] { GetWzSystemServices()->SetInterruptQuery({}); });
    GetWzSystemServices()->SetInterruptQuery([asked = 0](const CWzInterruptSources&) mutable { return ++asked > 500; });
    EXPECT_FALSE(m_set->SelectByWindow(At(-1, -1), At(30, 30), &View(), nullptr));
    EXPECT_EQ(m_set->GetSelectionStatus(), Set::kAborted);

    GetWzSystemServices()->SetInterruptQuery({});
    EXPECT_EQ(InWindow({-1, -1}, {30, 30}).size(), std::size_t(kSide * kSide));
}

TEST_F(HitTest, AFilterThatThrowsLeavesTheViewUsable)
{
    struct Throwing : CWzSelectionSetFilter
    {
        bool Accepts(const OdDbObjectId&, const OdGeMatrix3d&, const CWzSelectionData*) const override { return true; }
        bool Accepts(const OdDbFullSubentPath& path, const OdGeMatrix3d&, const CWzSelectionData*) const override
        {
            if (path.objectIds().first() == victim)
                fail();
            return true;
        }
        OdDbObjectId victim;
        std::function<void()> fail;
    } filter;
    const Ids posts = AddPosts(2);
    filter.victim = posts[1];
    m_set->SetCustomFilter(&filter);

    filter.fail = [] { throw OdError(eInvalidInput); };
    EXPECT_THAT(Crossing({0, 0}, {3, 3}), ElementsAre(posts[0]));
    filter.fail = [] { throw std::runtime_error("host"); };
    EXPECT_THROW(InWindow({0, 0}, {3, 3}), std::runtime_error);
    EXPECT_FALSE(Database().IsUpdating());

    m_set->SetCustomFilter(nullptr);
    EXPECT_EQ(InWindow({0, 0}, {3, 3}), posts);
}
} // namespace

TEST_F(HitTest, AContourOfNoPointsOrOfPointsThatAreNoNumbersSelectsNothing)
{
    Add(Line({2, 2}, {8, 8}));
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const Outline contours[] = {
        {}, {{kNaN, 0}, {10, 10}, {0, 10}}, {{-kInfinity, -kInfinity}, {kInfinity, kInfinity}, {0, kInfinity}}};
    for (const auto select : {&Set::SelectByPolygon, &Set::SelectByCrossingPolygon, &Set::SelectByFence})
        for (const Outline& contour : contours)
            EXPECT_THAT(ByOutline(select, contour), IsEmpty()) << contour.size() << " points";
    EXPECT_THAT(InWindow({kNaN, 0}, {10, 10}), IsEmpty());
    EXPECT_THAT(Crossing({0, 0}, {kInfinity, kNaN}), IsEmpty());
}
