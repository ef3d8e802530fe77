/*
 * Sends lines, areas, shells, text and polylines through the vectorizer and its conveyor nodes,
 * then measures what reaches the collector at the end. Clipped wraps a draw in a pushed and popped
 * boundary inside one Pass; AddNode chains further nodes between the vectorizer and the collector.
 * Both Pass and Clipped return a reference to the one collector, which the next pass empties, so
 * results have to be read before drawing again. Lengths, areas and spans are compared, since how a
 * shape is split up may vary.
 */
#include "sdk/db/entities/curves/OdDbPolyline.h"
#include "sdk/gi/GiFixture.h"
#include "sdk/gi/OdGiClipBoundary.h"
#include "sdk/gi/conveyor/OdGiHLRemover.h"
#include "sdk/gi/conveyor/OdGiPerspectivePreprocessor.h"
#include "sdk/gi/conveyor/OdGiXYProjector.h"

namespace GiTest
{
namespace
{
/// Covers 64 units; the square above and to the right of (4, 4) is missing.
const OdGePoint2dArray kLShape{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
// An area of 400 that reaches beyond the L on all sides.
const OdGePoint3d kBigSquare[] = {{-5, -5, 0}, {15, -5, 0}, {15, 15, 0}, {-5, 15, 0}};

class GiConveyor : public GiFixture
{
protected:
    // The first node takes the vectorizer's output and a later one that of the node before it, so
    // nodes work in the order they are added and the newest feeds the collector.
    template <class Node>
    OdSmartPtr<Node> AddNode()
    {
        const OdSmartPtr<Node> node = Node::createObject();
        node->input().addSourceNode(m_nodes.empty() ? m_vectorizer.output() : m_nodes.back()->output());
        node->output().setDestGeometry(m_collector);
        // Keeps the node alive when the caller drops the returned pointer, and makes it the source
        // of the next one.
        m_nodes.emplace_back(node);
        return node;
    }

    // With null contours the boundary's own points do the clipping. Both arguments go in by
    // address and have to live until the pass ends.
    const Collector& Clipped(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours,
                             const std::function<void(OdGiBaseVectorizer&)>& draw)
    {
        return Pass([&](OdGiBaseVectorizer& vectorizer) {
            vectorizer.pushClipBoundary(&boundary, contours);
            draw(vectorizer);
            vectorizer.popClipBoundary();
        });
    }

    static OdGiClipBoundary Boundary(const OdGePoint2dArray& points)
    {
        OdGiClipBoundary boundary;
        boundary.m_Points = points;
        return boundary;
    }

    // The points are captured by value, so the returned function can be kept and run in several
    // passes.
    static auto Line(OdGePoint3d start, OdGePoint3d end)
    {
        return [=](OdGiBaseVectorizer& vectorizer) { vectorizer.polyline(2, std::array{start, end}.data()); };
    }

    static void FillBigSquare(OdGiBaseVectorizer& vectorizer)
    {
        vectorizer.setFillType(kOdGiFillAlways);
        vectorizer.polygon(4, kBigSquare);
    }

    static void DrawCube(OdGiBaseVectorizer& vectorizer)
    {
        const OdGePoint3d corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                       {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        // Each face is its corner count followed by its corners, counterclockwise seen from
        // outside. As every edge belongs to two faces, the twelve edges have a drawn length of 24.
        const OdInt32 faces[] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
        vectorizer.shell(8, corners, OdInt32(std::size(faces)), faces);
    }

    std::vector<OdSmartPtr<OdGiConveyorNode>> m_nodes;
};

TEST_F(GiConveyor, ConcaveAndInvertedClipsCutLinesAndAreas)
{
    const OdGiClipBoundary boundary = Boundary(kLShape);
    const auto diagonal = Line({-2, 14, 0}, {14, -2, 0});
    // The diagonal is x + y = 12. It is inside the upright from (2, 10) to (4, 8) and inside the
    // foot from (8, 4) to (10, 2), and crosses the notch between them.
    EXPECT_EQ(Clipped(boundary, nullptr, diagonal).SpansInX(), (Spans{{2, 4}, {8, 10}}));
    EXPECT_NEAR(Clipped(boundary, nullptr, FillBigSquare).Area(), 64, 1e-9);
    // Still the result of the fill above: cutting an area must not leave outlines along the cut.
    EXPECT_TRUE(m_collector.strokes.empty());
    EXPECT_EQ(Clipped(boundary, nullptr,
                      [](auto& vectorizer) {
                          vectorizer.xline({7, 2, 0}, {8, 2, 0});
                      })
                  .SpansInX(),
              (Spans{{0, 10}}));
    // The centre is the inward corner, so the quarter in the notch is lost: 3 / 4 of 4 pi. The
    // tolerance allows for chords in place of the curve.
    EXPECT_NEAR(Clipped(boundary, nullptr,
                        [](auto& vectorizer) {
                            vectorizer.circle({4, 4, 0}, 2, OdGeVector3d::kZAxis);
                        })
                    .Length(),
                3 * OdaPI, 0.05);

    OdGiInvertedClipBoundary inverted;
    inverted.setInvertedClipBoundary(kLShape);
    // Exactly the parts that the plain clip removed.
    EXPECT_EQ(Clipped(boundary, &inverted, diagonal).SpansInX(), (Spans{{-2, 2}, {4, 8}, {10, 14}}));
    EXPECT_NEAR(Clipped(boundary, &inverted, FillBigSquare).Area(), 400 - 64, 1e-9);

    OdGiExtendedClipBoundary holed;
    // Two points stand for opposite corners of a rectangle, and a negative count marks a hole: 100
    // - 4 = 96. That exceeds the 64 of the L, so the contours take the place of the boundary's own
    // points.
    holed.setContours({2, -2}, {{0, 0}, {10, 10}, {1, 1}, {3, 3}});
    EXPECT_NEAR(Clipped(boundary, &holed, FillBigSquare).Area(), 96, 1e-9);

    // Without a clip the whole line arrives, so the earlier ones were popped completely.
    EXPECT_EQ(Pass(diagonal).SpansInX(), (Spans{{-2, 14}}));
}

TEST_F(GiConveyor, AreasAreCutToWhatTheOddEvenRuleEnclosesWhereEdgesCross)
{
    // Between the heights of the corners, edges cross: of one contour, and of two that overlap.
    const OdGiClipBoundary bowTie = Boundary({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    EXPECT_NEAR(Clipped(bowTie, nullptr, FillBigSquare).Area(), 50, 1e-9);

    // A diamond of 18 that reaches past the square's right side, where a triangle of 4 of it lies.
    OdGiExtendedClipBoundary overlapping;
    overlapping.setContours({2, 4}, {{0, 0}, {10, 10}, {6, 5}, {9, 2}, {12, 5}, {9, 8}});
    // The shared 14 is enclosed twice and so counts as outside, which takes it from both shapes:
    // 100 + 18 - 28 = 90.
    EXPECT_NEAR(Clipped(Boundary({}), &overlapping, FillBigSquare).Area(), 100 + 18 - 2 * (18 - 4), 1e-9);
}

TEST_F(GiConveyor, NestedClipsIntersectEachInItsOwnSpace)
{
    OdGiClipBoundary inner = Boundary({{0, 0}, {100, 100}});
    Clipped(Boundary(kLShape), nullptr, [&](OdGiBaseVectorizer& vectorizer) {
        // Moves the inner clip as well as the line, so the clip starts at x = 3 in the world. The
        // outer clip was pushed before the move and still ends at x = 10.
        const OdGiModelTransformSaver moved(vectorizer, OdGeMatrix3d::translation({3, 0, 0}));
        vectorizer.pushClipBoundary(&inner);
        Line({-20, 2, 0}, {20, 2, 0})(vectorizer);
        vectorizer.popClipBoundary();
        // Drawn after the inner clip is popped, so the outer one alone has to cut it, to 0 through
        // 10.
        Line({-20, 2, 0}, {20, 2, 0})(vectorizer);
    });
    EXPECT_EQ(m_collector.SpansInX(), (Spans{{3, 10}, {0, 10}}));

    // Along this line z = x - 1, so keeping z from 2 to 5 keeps x from 3 to 6.
    inner.m_bClippingBack = inner.m_bClippingFront = true;
    inner.m_dBackClipZ = 2;
    inner.m_dFrontClipZ = 5;
    EXPECT_EQ(Clipped(inner, nullptr, Line({1, 1, 0}, {11, 1, 10})).SpansInX(), (Spans{{3, 6}}));
}

TEST_F(GiConveyor, ClippingBlendsVertexColors)
{
    Clipped(Boundary({{-1, -1}, {5, 20}}), nullptr, [](OdGiBaseVectorizer& vectorizer) {
        const OdGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
        // Red grows by 20 per unit of x. The clip cuts at x = 5, where new corners have to get a
        // blended red of 100.
        const OdCmEntityColor colors[] = {{0, 0, 0}, {200, 0, 0}, {0, 0, 0}};
        const OdInt32 face[] = {3, 0, 1, 2};
        OdGiVertexData data;
        data.setTrueColors(colors);
        vectorizer.setFillType(kOdGiFillAlways);
        vectorizer.shell(3, corners, 4, face, nullptr, nullptr, &data);
    });
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(m_collector.coloredCorners.empty());
    for (const auto& [point, color] : m_collector.coloredCorners)
        EXPECT_NEAR(color.red(), 20 * point.x, 0.5);
}

TEST_F(GiConveyor, FacesArriveAsTrianglesOfExactlyTheirArea)
{
    OdGePoint3dArray vertices;
    for (const OdGePoint2d& corner : kLShape)
        vertices.append({corner, 0});
    // The square takes indices 6 to 9, after the six corners of the L.
    vertices.append({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
    // A negative count marks a hole in the face before it: 64 - 4 = 60. The bow tie has two
    // triangles of 1, and the triangle after it 10 * 4 / 2 = 20. Index 99 is past the ten
    // vertices, and the last list promises five corners but holds two; both must draw nothing.
    const struct
    {
        OdInt32Array faceList;
        double area;
    } cases[] = {
        {{6, 0, 1, 2, 3, 4, 5, -4, 6, 7, 8, 9}, 60},
        {{4, 6, 8, 7, 9, 3, 0, 1, 2}, 22}, // a bow tie, and then a triangle
        {{3, 0, 1, 99}, 0},
        {{5, 0, 1}, 0},
    };
    for (const auto& item : cases)
    {
        Pass([&](OdGiBaseVectorizer& vectorizer) {
            // Leaves the faces parallel to no coordinate plane, while a rotation keeps their area.
            const OdGiModelTransformSaver tilted(vectorizer, OdGeMatrix3d::rotation(1, {1, 2, 3}));
            vectorizer.setFillType(kOdGiFillAlways);
            vectorizer.shell(OdInt32(vertices.size()), vertices.data(), OdInt32(item.faceList.size()),
                             item.faceList.data());
        });
        EXPECT_NEAR(m_collector.Area(), item.area, 1e-9);
    }
}

TEST_F(GiConveyor, RenderModeChoosesBetweenFacesAndEdges)
{
    // Six unit faces give the area of 6, and edges drawn once for each of their faces the length
    // of 24.
    for (const auto& [mode, area, length] :
         {std::tuple(OdDb::kWireframe, 0, 24), {OdDb::kFlatShaded, 6, 0}, {OdDb::kFlatShadedWithWireframe, 6, 24}})
    {
        m_vectorizer.mode = mode;
        EXPECT_NEAR(Pass(DrawCube).Area(), area, 1e-9);
        EXPECT_NEAR(m_collector.Length(), length, 1e-9);
        // An unfilled circle stays without area in the shaded modes too. This pass replaces the
        // cube's result, so it comes last.
        EXPECT_EQ(Pass([](auto& vectorizer) { vectorizer.circle({}, 1, OdGeVector3d::kZAxis); }).Area(), 0);
    }
}

TEST_F(GiConveyor, PolylineSegmentsCarryMarkersAndWidthsFill)
{
    const auto polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, {0, 0});
    // The bulge turns the second segment into a half circle of radius 2 about (10, 2), which
    // reaches x = 12.
    polyline->addVertexAt(1, {10, 0}, 1.0);
    polyline->addVertexAt(2, {10, 4});
    const OdDbObjectId id = Append(m_modelSpaceId, polyline);

    ASSERT_EQ(DrawModel().strokes.size(), 2U);
    // Markers count the segments from 1.
    EXPECT_EQ(m_collector.strokes[0].marker, 1);
    EXPECT_EQ(m_collector.strokes[1].marker, 2);
    EXPECT_NEAR(m_collector.Extents().maxPoint().x, 12, Vectorizer::kDeviation);

    Edit<OdDbPolyline>(id)->setConstantWidth(1);
    // The straight part covers 10 * 1, and the half ring its mean length of 2 pi times the width
    // 1.
    EXPECT_NEAR(DrawModel().Area(), 10 + Oda2PI, 0.05);
    m_db->setFILLMODE(false);
    EXPECT_EQ(DrawModel().Area(), 0);
    // With filling off, each segment still arrives as one stroke.
    EXPECT_EQ(m_collector.strokes.size(), 2U);
}

/// What lies wholly inside a clip goes on whole, so that the renderer at the end may draw a wide arc as it is. What
/// reaches out, if only by a mitred corner, is cut.
TEST_F(GiConveyor, AClipHandsOnAWidePolylineWhollyInsideItWhole)
{
    const auto draw = [&](const OdDbObjectId& id) {
        return [this, id](OdGiBaseVectorizer& vectorizer) {
            // Has to be set inside the pass, because Pass starts by replacing the collector and
            // with it this flag.
            m_collector.takesWideArcs = true;
            vectorizer.draw(id.openObject());
        };
    };
    // Half a circle below the line from (0, 5) to (10, 5), half a unit wide.
    const auto arc = OdDbPolyline::createObject();
    arc->addVertexAt(0, {0, 5}, 1.0);
    arc->addVertexAt(1, {10, 5});
    arc->setConstantWidth(0.5);
    const OdDbObjectId arcId = Append(m_modelSpaceId, arc);
    const Collector& inside = Clipped(Boundary({{-2, -2}, {12, 12}}), nullptr, draw(arcId));
    // Read before the next Clipped, since `inside` and `cut` name the same collector.
    ASSERT_EQ(inside.wideArcs.size(), 1U);
    EXPECT_DOUBLE_EQ(inside.wideArcs[0], 0.5);
    EXPECT_TRUE(inside.triangles.empty());

    // The arc's lowest outer edge is at y = -0.25, below this clip's 0.5, so it must come in
    // pieces although the collector would still take it whole.
    const Collector& cut = Clipped(Boundary({{-2, 0.5}, {12, 12}}), nullptr, draw(arcId));
    EXPECT_TRUE(cut.wideArcs.empty());
    EXPECT_NEAR(cut.Extents().minPoint().y, 0.5, 1e-9);
    Edit<OdDbPolyline>(arcId)->erase();

    // Its vertices and widths lie inside; the mitre of its turn at (10, 3) reaches out to beyond x = 11.
    const auto turn = OdDbPolyline::createObject();
    turn->addVertexAt(0, {0, 0});
    turn->addVertexAt(1, {10, 3});
    turn->addVertexAt(2, {0, 6});
    turn->setConstantWidth(1);
    // The mitre reaches half the width over the sine of half the corner's angle, 0.5 / 0.287 or
    // about 1.74, so its tip would lie near x = 11.74.
    const Collector& mitred = Clipped(Boundary({{-2, -2}, {11, 12}}), nullptr, draw(Append(m_modelSpaceId, turn)));
    // Makes sure that the polyline was cut and not dropped altogether.
    EXPECT_GT(mitred.Area(), 0);
    EXPECT_LE(mitred.Extents().maxPoint().x, 11 + 1e-9);
}

TEST_F(GiConveyor, CubeSeenFromACornerLosesItsThreeRearEdges)
{
    m_vectorizer.mode = OdDb::kHiddenLine;
    const auto remover = AddNode<OdGiHLRemover>();
    remover->setDrawContext(&m_vectorizer);
    remover->enable();
    // From (1, 1, 1) the nearest corner lies exactly in front of the farthest; the second
    // direction has no such coincidence.
    for (const OdGeVector3d& towardsEye : {OdGeVector3d(1, 1, 1), OdGeVector3d(1, 2, 3)})
    {
        m_vectorizer.setWorldToEyeTransform(OdGeMatrix3d::worldToPlane(towardsEye.normal()));
        Pass([](OdGiBaseVectorizer& vectorizer) {
            vectorizer.setColor(1);
            DrawCube(vectorizer);
            // Changed after the cube, so that a stroke sent on late still has to carry the colour
            // it was drawn in.
            vectorizer.setColor(2);
        });
        // Each edge belongs to two faces.
        EXPECT_NEAR(m_collector.Length(), 2 * 9, 1e-3);
        for (const Stroke& stroke : m_collector.strokes)
        {
            EXPECT_EQ(stroke.traits.color(), 1);
            // The origin is the corner furthest from the eye, where the three hidden edges meet.
            EXPECT_FALSE(stroke.points.contains(OdGePoint3d::kOrigin));
        }
    }

    // Seen straight from above, the line at z = -1 passes under the cube and loses the part from x
    // = 0 to 1. The cube's own edges add spans, hence the superset.
    m_vectorizer.setWorldToEyeTransform({});
    Pass([](OdGiBaseVectorizer& vectorizer) {
        Line({-2, 0.25, -1}, {2, 0.25, -1})(vectorizer);
        DrawCube(vectorizer);
    });
    EXPECT_THAT(m_collector.SpansInX(), testing::IsSupersetOf(Spans{{-2, 0}, {1, 2}}));
}

TEST_F(GiConveyor, PerspectiveChainProjectsCurvesPointByPoint)
{
    // Goes in ahead of the transform, because a perspective need not keep a circle round: the
    // points have to be projected one by one.
    const auto preprocessor = AddNode<OdGiPerspectivePreprocessor>();
    preprocessor->setDrawContext(&m_vectorizer);
    preprocessor->enable();
    OdGeMatrix3d eyeAtTen;
    // Divides by 1 - z / 10. At z = 5 that is 0.5, which doubles the radius to 2.
    eyeAtTen(3, 2) = -0.1;
    AddNode<OdGiXform>()->setTransform(eyeAtTen);
    // Drops z, which would otherwise be 5 / 0.5 = 10 and count in the distance from the origin.
    AddNode<OdGiXYProjector>()->enable();

    Pass([](auto& vectorizer) { vectorizer.circle({0, 0, 5}, 1, OdGeVector3d::kZAxis); });
    ASSERT_EQ(m_collector.strokes.size(), 1U);
    for (const OdGePoint3d& point : m_collector.strokes[0].points)
        EXPECT_NEAR(point.distanceTo({}), 2, 1e-9);
}

TEST_F(GiConveyor, CircleSeenEdgeOnBecomesALine)
{
    AddNode<OdGiXYProjector>()->enable();
    // The circle stands upright in the xz plane, so without z it shrinks to its diameter along x.
    Pass([](auto& vectorizer) { vectorizer.circle({0, 0, 7}, 100, OdGeVector3d::kYAxis); });
    EXPECT_TRUE(m_collector.Extents().isEqualTo({{-100, 0, 0}, {100, 0, 0}}, 0.5));
}

TEST_F(GiConveyor, DegenerateInputEndsPromptly)
{
    // At a deviation fixed in drawing units, a radius of 1e300 would ask for more points than
    // memory can hold, and NaN fails every ordered comparison a loop might stop on.
    for (const double bad : {0.0, 1e300, std::nan(""), HUGE_VAL})
    {
        Clipped(Boundary(kLShape), nullptr, [&](OdGiBaseVectorizer& vectorizer) {
            vectorizer.circle({1, 1, 0}, bad, OdGeVector3d::kZAxis);
            vectorizer.circularArc({1, 1, 0}, 1, {0, 0, bad}, {bad, 0, 0}, bad, kOdGiArcSector);
            vectorizer.circle({0, 0, 0}, {bad, 0, 0}, {1, 0, 0});
            vectorizer.xline({1, 1, 0}, {bad, 1, 0});
            vectorizer.text({1, 1, 0}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, bad, 1, 0, "%%d text");
            vectorizer.setFillType(kOdGiFillAlways);
            vectorizer.polygon(4, std::array<OdGePoint3d, 4>{{{-1, 1, 0}, {bad, 0, 0}, {2, 2, 0}, {1, bad, 0}}}.data());
            // An ordinary line inside the clip, drawn last: its span at the end shows that the bad
            // shapes stopped neither the pass nor what follows them.
            Line({1, 2, 0}, {3, 2, 0})(vectorizer);
        });
        EXPECT_EQ(m_collector.SpansInX().back(), std::pair(1.0, 3.0));
    }
}
} // namespace
} // namespace GiTest
