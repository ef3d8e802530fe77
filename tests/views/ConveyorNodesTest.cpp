/*
 * Sends curves, shells and lines through a transform node and a geometry clipper and checks what
 * reaches a recording sink at the end. The sink simplifies curves to polylines, so a test sets a
 * matrix, calls one of the node's geometry methods and reads back points, faces or edge colours.
 * Polylines add up until a test clears them, while a new shell replaces the last one.
 */
#include "sdk/gi/OdGiClipBoundary.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "views/clip/WzGeometryClipperImpl.h"
#include "views/conveyor/WzGiXForm.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::SizeIs;

namespace
{
/// Keeps shells whole, and everything else as polylines.
struct Sink : OdGiGeometrySimplifier
{
    Sink() { setDeviation(OdGeDoubleArray(kOdGiMaxDevForFacet + 1, 0.01)); }

    void polylineOut(OdInt32 count, const OdGePoint3d* points) override { lines.emplace_back(points, points + count); }
    void shellProc(OdInt32, const OdGePoint3d*, OdInt32 size, const OdInt32* list, const OdGiEdgeData* edges,
                   const OdGiFaceData*, const OdGiVertexData*) override
    {
        faces.assign(list, list + size);
        // Reads seven colours whatever the size of the shell, so the shell sent must have seven
        // edges and come with edge colours.
        edgeColors.assign(edges->colors(), edges->colors() + 7);
    }

    std::vector<OdGePoint3dArray> lines;
    std::vector<OdInt32> faces;
    std::vector<OdUInt16> edgeColors;
};

struct TransformNode : testing::Test
{
    TransformNode() { node.output().setDestGeometry(sink); }

    const OdGeMatrix3d mirror = OdGeMatrix3d::scaling(OdGeScale3d(-2, 2, 2));
    const OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(3, 1, 1));
    Sink sink;
    OdStaticRxObject<CWzGiXForm> node;
};
} // namespace

TEST_F(TransformNode, MatricesAreClassified)
{
    OdGeMatrix3d shear;
    shear(0, 1) = 1;
    const std::pair<OdGeMatrix3d, CWzGiMatrix::XformType> cases[] = {
        {OdGeMatrix3d(), CWzGiMatrix::kIdentity},
        {mirror, CWzGiMatrix::kUniScaledOrtho},
        {stretch, CWzGiMatrix::kScaledOrtho},
        {shear, CWzGiMatrix::kGeneral},
        {OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0)), CWzGiMatrix::kSingular}};
    for (const auto& [matrix, type] : cases)
        EXPECT_EQ(CWzGiMatrix(matrix).GetXFormType(), type);
}

TEST_F(TransformNode, ArcsFollowEveryKindOfMatrix)
{
    for (const OdGeMatrix3d& matrix : {OdGeMatrix3d(), mirror, stretch})
    {
        sink.lines.clear();
        node.setTransform(matrix);
        node.circularArcProc({1, 0, 0}, 2, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdaPI2, kOdGiArcSimple, nullptr);
        // These three points describe the same arc as the call above: centre (1, 0), radius 2,
        // from (3, 0) to (1, 2).
        node.circularArcProc({3, 0, 0}, {1 + std::sqrt(2), std::sqrt(2), 0}, {1, 2, 0}, kOdGiArcSimple, nullptr);
        node.circleProc({1, 0, 0}, 2, OdGeVector3d::kZAxis, nullptr);
        node.circleProc({3, 0, 0}, {1, 2, 0}, {-1, 0, 0}, nullptr);

        ASSERT_THAT(sink.lines, SizeIs(4));
        // The inverse takes each point back to the untransformed circle, so one check serves the
        // uneven stretch too.
        for (const OdGePoint3dArray& line : sink.lines)
            for (const OdGePoint3d& point : line)
                EXPECT_NEAR((matrix.inverse() * point).distanceTo({1, 0, 0}), 2, 1e-9);
        EXPECT_EQ(sink.lines[0].last(), matrix * OdGePoint3d(1, 2, 0));
        EXPECT_EQ(sink.lines[1].last(), matrix * OdGePoint3d(1, 2, 0));
        EXPECT_EQ(sink.lines[3].last(), sink.lines[3].first());
    }
}

TEST_F(TransformNode, DegenerateCurvesBecomePolylines)
{
    node.setTransform(stretch);
    // Collinear points define no circle and stay three points. With two of them equal, or a radius
    // of 0, a single point is left, here x = 1 stretched to 3.
    node.circleProc({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, nullptr);
    node.circleProc({1, 0, 0}, {1, 0, 0}, {2, 0, 0}, nullptr);
    node.circleProc({1, 0, 0}, 0, OdGeVector3d::kZAxis, nullptr);
    node.circularArcProc({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, kOdGiArcChord, nullptr);
    EXPECT_THAT(sink.lines, ElementsAre(SizeIs(3), ElementsAre(OdGePoint3d(3, 0, 0)), SizeIs(1), SizeIs(4)));
}

TEST_F(TransformNode, MirroringTurnsFacesAndTheirEdgesRound)
{
    const OdGePoint3d vertices[9];
    const OdInt32 faces[] = {3, 0, 1, 2, -4, 5, 6, 7, 8};
    const OdUInt16 colors[] = {1, 2, 3, 4, 5, 6, 7};
    OdGiEdgeData edges;
    edges.setColors(colors);
    node.setTransform(mirror);
    node.shellProc(9, vertices, 9, faces, &edges, nullptr, nullptr);
    EXPECT_THAT(sink.faces, ElementsAre(3, 0, 2, 1, -4, 5, 8, 7, 6));
    // Each face keeps its first vertex and runs backwards from there. The triangle's edges 0-1,
    // 1-2, 2-0 become 0-2, 2-1, 1-0, so colours 1, 2, 3 turn into 3, 2, 1.
    EXPECT_THAT(sink.edgeColors, ElementsAre(3, 2, 1, 7, 6, 5, 4));
}

TEST(GeometryClipper, CutsInClipSpaceAndComesBack)
{
    OdGiClipBoundary boundary;
    boundary.m_Points = {{0, -1}, {5, 1}};
    OdStaticRxObject<CWzGeometryClipperImpl> clipper;
    clipper.SetClipBoundary(&boundary);
    // The first matrix leads into clip space, the second back: x from 0 to 100 becomes -10 to 90,
    // is cut to 0 to 5 and returns as 10 to 15.
    clipper.SetTransform(OdGeMatrix3d::translation({-10, 0, 0}), OdGeMatrix3d::translation({10, 0, 0}));

    Sink sink;
    const OdGePoint3d line[] = {{0, 0, 0}, {100, 0, 0}};
    clipper.GetClipper(sink).polylineProc(2, line);
    EXPECT_THAT(sink.lines, ElementsAre(OdGePoint3dArray{{10, 0, 0}, {15, 0, 0}}));
}
