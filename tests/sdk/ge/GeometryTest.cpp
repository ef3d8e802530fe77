/*
 * Checks matrices, boxes, curves and polygons against results that can be worked out by hand. The
 * tests share constant axes and one L-shaped outline and change neither, so they can run in any
 * order. Most expected points are compared with the tolerance of the point type; the box test
 * strips that off through Coordinates, because it demands identical numbers.
 */
#include "sdk/ge/FacetModeler.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeClipUtils.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"
#include "sdk/ge/OdGePlane.h"
#include "sdk/ge/OdGeTess.h"

#include <gmock/gmock.h>

#include <array>
#include <random>

namespace
{
using Point = OdGePoint3d;
using testing::UnorderedElementsAre;
constexpr OdGeVector3d kX = OdGeVector3d::kXAxis, kY = OdGeVector3d::kYAxis, kZ = OdGeVector3d::kZAxis;

// Counterclockwise, with its inward corner at (2, 2). Its area is 4 * 2 + 2 * 2 = 12, on which the
// polygon tests build.
const OdGePoint2dArray kLShape{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};

TEST(Matrix, InvertsAffineAndProjectiveTransforms)
{
    // The right factor acts first: (1, 0, 1) is scaled to (2, 0, 2), then turned a quarter about
    // the upright axis through (1, 0, 0), which gives (1, 1, 2).
    OdGeMatrix3d matrix = OdGeMatrix3d::rotation(OdaPI2, kZ, {1, 0, 0}) * OdGeMatrix3d::scaling(2);
    EXPECT_EQ(matrix * Point(1, 0, 1), Point(1, 1, 2));
    EXPECT_TRUE(matrix.isUniScaledOrtho());
    EXPECT_EQ(matrix * matrix.inverse(), OdGeMatrix3d::kIdentity);

    // The bottom row now divides by 1 - z / 4. At z = 2 that is 0.5, so the earlier result (1, 1,
    // 4) becomes (2, 2, 8).
    matrix[3][2] = -0.25;
    EXPECT_EQ(matrix * Point(1, 0, 2), Point(2, 2, 8));
    EXPECT_EQ(matrix.inverse() * Point(2, 2, 8), Point(1, 0, 2));

    // Flattening loses a dimension and has no inverse. A scale of 1e-6 has one, though its
    // determinant is only 1e-18, so singularity can't be judged by an absolute limit on the
    // determinant.
    EXPECT_TRUE(OdGeMatrix3d::scaling({1, 1, 0}).isSingular());
    EXPECT_FALSE(OdGeMatrix3d::scaling(1e-6).isSingular());
}

/// Compared exactly, where points compare within a tolerance.
std::array<double, 3> Coordinates(const Point& point)
{
    return {point.x, point.y, point.z};
}

// The slow but plain reference: maps the corners one by one and boxes the results.
OdGeExtents3d BoxOfTransformedCorners(const OdGeExtents3d& box, const OdGeMatrix3d& matrix)
{
    OdGeExtents3d result;
    for (const Point& corner : box.corners())
        result.addPoint(matrix * corner);
    return result;
}

TEST(Extents, TransformedBoxIsExactlyThatOfItsTransformedCorners)
{
    constexpr int kTrials = 200;
    // The fixed seed repeats the same sequence on each run, so the trial number in a failure leads
    // back to its case.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1e3, 1e3);
    const auto point = [&] { return Point(coordinate(random), coordinate(random), coordinate(random)); };
    for (int trial = 0; trial < kTrials; ++trial)
    {
        OdGeExtents3d box;
        box.addPoint(point()).addPoint(point());
        const OdGeVector3d axis = point().asVector().normal();
        // The factor -1.5 mirrors the box in each trial, so a shortcut that carries minimum to
        // minimum and maximum to maximum would fail.
        const OdGeMatrix3d matrix = OdGeMatrix3d::translation(point().asVector()) *
                                    OdGeMatrix3d::rotation(coordinate(random), axis, point()) *
                                    OdGeMatrix3d::scaling({coordinate(random), -1.5, 0.25});
        OdGeExtents3d moved = box;
        moved.transformBy(matrix);
        const OdGeExtents3d expected = BoxOfTransformedCorners(box, matrix);
        ASSERT_EQ(Coordinates(moved.minPoint()), Coordinates(expected.minPoint())) << trial;
        ASSERT_EQ(Coordinates(moved.maxPoint()), Coordinates(expected.maxPoint())) << trial;
    }

    OdGeMatrix3d perspective;
    // The divisor 1 - z / 4 is 0.75 at z = 1 and 0.5 at z = 2. The far corner (2, 2, 2) therefore
    // goes to (4, 4, 4), and the lowest z becomes 1 / 0.75 = 4 / 3.
    perspective[3][2] = -0.25;
    OdGeExtents3d box({0, 0, 1}, {2, 2, 2});
    box.transformBy(perspective);
    EXPECT_EQ(box.maxPoint(), Point(4, 4, 4));
    EXPECT_EQ(box.minPoint(), Point(0, 0, 4.0 / 3));
}

TEST(Matrix, PlaneTransformsAndAnglesShareTheirAxis)
{
    // The normal is not of unit length. In the plane's own axes (0, -1) lies three quarters of a
    // turn from x, so the test holds only if the angle and both matrices choose the same x axis
    // for the plane.
    const OdGeVector3d normal(1, 2, 3);
    const OdGeVector3d direction = OdGeMatrix3d::planeToWorld(normal) * OdGeVector3d(0, -1, 0);
    EXPECT_NEAR(direction.angleOnPlane(OdGePlane({}, normal)), 3 * OdaPI2, 1e-12);
    EXPECT_EQ(OdGeMatrix3d::worldToPlane(normal) * direction, -kY);
}

TEST(Curves, ArcsFromPointsAndBulges)
{
    // Passing through (1, -1) forces the long way round, clockwise from (2, 0) to (1, 1): three
    // quarters of a unit circle about (1, 0).
    const OdGeCircArc3d arc(Point(2, 0, 0), Point(1, -1, 0), Point(1, 1, 0));
    EXPECT_EQ(arc.center(), Point(1, 0, 0));
    EXPECT_NEAR(arc.length(), 3 * OdaPI2, 1e-12);
    // The nearest point of the full circle lies in the missing quarter, so the nearer end of the
    // arc must be returned.
    EXPECT_EQ(arc.closestPointTo({3, 1, 0}), Point(2, 0, 0));
    // Points on one line determine no circle.
    EXPECT_THROW(OdGeCircArc3d(Point(0, 0, 0), Point(1, 0, 0), Point(2, 0, 0)), OdError);

    // The bulge times half the chord is the height of the arc: 0.5 * 2 = 1. A positive bulge runs
    // counterclockwise and so dips below a chord drawn to the right; -1 rises 2 above it.
    EXPECT_EQ(OdGeCircArc3d::fromBulge({0, 0, 0}, {4, 0, 0}, 0.5).getGeomExtents(),
              OdGeExtents3d({0, -1, 0}, {4, 0, 0}));
    EXPECT_EQ(OdGeCircArc3d::fromBulge({0, 0, 0}, {4, 0, 0}, -1).getGeomExtents(), OdGeExtents3d({0, 0, 0}, {4, 2, 0}));
}

TEST(Curves, ShearedEllipseKeepsItsPointsAndGetsPrincipalAxes)
{
    const OdGeCircArc3d arc({1, 1, 0}, kZ, kX, 2, 0.3, 2);
    // Sends (x, y) to (x + y, y), which leaves the images of the circle's perpendicular radii
    // askew. New principal axes are needed, and with them new parameters for the same points.
    const OdGeMatrix3d shear = OdGeMatrix3d().setCoordSystem({}, kX, {1, 1, 0}, kZ);
    const OdGeEllipArc3d ellipse = OdGeEllipArc3d(arc).transformBy(shear);
    EXPECT_TRUE(ellipse.majorAxis().isPerpendicularTo(ellipse.minorAxis()));
    EXPECT_EQ(ellipse.startPoint(), shear * arc.startPoint());
    // Asks only that the point be on the curve, since its parameter may no longer be 1.
    EXPECT_TRUE(ellipse.isOn(shear * arc.evalPoint(1)));
}

TEST(Curves, RationalSplineIsAnExactQuarterCircleAndSamplesWithinTheDeviation)
{
    // The middle weight is the cosine of 45 degrees, which makes this quadratic an exact arc of
    // the unit circle from (1, 0) to (0, 1).
    const OdGeNurbCurve3d spline(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, std::sqrt(0.5), 1});
    EXPECT_NEAR(spline.length(), OdaPI2, 1e-9);
    EXPECT_EQ(spline.closestPointTo({3, 4, 0}), Point(0.6, 0.8, 0));

    OdGePoint3dArray samples;
    spline.appendSamplePoints(nullptr, 1e-3, samples);
    // A chord strays furthest from its arc at its middle, so that is where the distance from the
    // centre is measured.
    for (std::size_t index = 1; index < samples.size(); ++index)
        EXPECT_NEAR(samples[index - 1].lerp(samples[index], 0.5).distanceTo({}), 1, 1e-3);
    EXPECT_EQ(samples.last(), Point(0, 1, 0));
    // Degree 3 needs at least four control points; two make a curve that reports itself invalid
    // instead of throwing.
    EXPECT_FALSE(OdGeNurbCurve3d(3, {0, 1}, {{}, {}}).isValid());
}

TEST(Curves, Intersections)
{
    const OdGeCircArc3d circle({0, 0, 0}, kZ, 5);
    // At height 3 the circle of radius 5 has x = 4 or -4. The ray starts at x = 0 and keeps just
    // the positive one, and the line at height 5 touches, which must give one point and not a
    // pair.
    EXPECT_THAT(OdGeLine3d({0, 3, 0}, kX).intersections(circle), UnorderedElementsAre(Point(-4, 3, 0), Point(4, 3, 0)));
    EXPECT_THAT(circle.intersections(OdGeRay3d({0, 3, 0}, kX)), UnorderedElementsAre(Point(4, 3, 0)));
    EXPECT_THAT(circle.intersections(OdGeLine3d({9, 5, 0}, kX)), UnorderedElementsAre(Point(0, 5, 0)));
    EXPECT_THAT(circle.intersections(OdGeCircArc3d({8, 0, 0}, kZ, 5)),
                UnorderedElementsAre(Point(4, 3, 0), Point(4, -3, 0)));
    EXPECT_THAT(circle.intersections(OdGeEllipArc3d({}, kX, kY, 6, 3)), testing::SizeIs(4));
    // Coincident curves share endless points and report none.
    EXPECT_THAT(circle.intersections(circle), testing::IsEmpty());
    EXPECT_THAT(OdGeLine3d({0, 1, 0}, kX).intersections(OdGeLine3d({2, 0, 0}, kY)),
                UnorderedElementsAre(Point(2, 1, 0)));
    // The lines cross when seen from above but pass one unit apart in z.
    EXPECT_THAT(OdGeLine3d({0, 1, 1}, kX).intersections(OdGeLine3d({2, 0, 0}, kY)), testing::IsEmpty());
}

TEST(Polygons, ConvexPiecesCoverAConcaveContourLessItsHole)
{
    OdGePoint2dArray points = kLShape;
    points.append({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}});
    // The hole is copied while the contour has no vertices yet; after that indices 0 to 5 go to
    // the outline and 6 to 9 to the hole.
    auto outer = OdGeTess::Contour::create(points), hole = outer;
    for (int index = 0; index < 10; ++index)
        (index < 6 ? outer : hole).addVertex(index);
    outer.addHole(hole);

    double area = 0;
    for (const OdGeTess::Contour& piece : outer.breakToConvex())
    {
        OdGePoint2dArray corners;
        for (const OdInt32 index : piece.vertices())
            corners.push_back(points[index]);
        EXPECT_TRUE(OdGeTess::isConvex(corners));
        // Signed areas also catch a piece that is turned the wrong way, which would subtract. The
        // total is 12 less the hole of 1.
        area += OdGeTess::signedArea(corners);
    }
    EXPECT_DOUBLE_EQ(area, 11);
}

TEST(Polygons, SelfCrossingAndUnusableLoops)
{
    // The edges cross at (1, 1), which is no input vertex, so the triangulation has to add it.
    const OdGePoint2dArray bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_THAT(OdGeTess::triangulate(bowTie).addedPoints, testing::ElementsAre(OdGePoint2d(1, 1)));
    // A five-pointed star turns the same way at each corner; it fails to be convex because it
    // winds round twice.
    EXPECT_FALSE(OdGeTess::isConvex(OdGePoint2dArray{{0, 3}, {2, -3}, {-3, 1}, {3, 1}, {-2, -3}}));
    // One unusable corner, a NaN here and an index past the four points below, leaves the whole
    // loop without triangles.
    EXPECT_THAT(OdGeTess::triangulate(OdGePoint2dArray{{0, 0}, {1, 0}, {NAN, 1}, {0, 1}}).indices, testing::IsEmpty());
    EXPECT_THAT(OdGeTess::triangulate(bowTie, OdInt32Array{3, 0, 1, 7}).indices, testing::IsEmpty());
}

TEST(Polygons, PointPlacesAndOverlapOfConcaveShapes)
{
    EXPECT_EQ(OdGeClipUtils::isPointBelongPoly({1, 2}, kLShape), OdGeClipUtils::kInside);
    // In the middle of the edge from (4, 2) to (2, 2); the next point lies in the notch, inside
    // the bounding box but outside the shape.
    EXPECT_EQ(OdGeClipUtils::isPointBelongPoly({3, 2}, kLShape), OdGeClipUtils::kOnBoundary);
    EXPECT_EQ(OdGeClipUtils::isPointBelongPoly({3, 3}, kLShape), OdGeClipUtils::kOutside);

    using namespace FacetModeler;
    Profile2D overlap;
    Profile2D::PerformOperation(eIntersection, Profile2D(Contour2D(kLShape)),
                                Profile2D(Contour2D({{1, 1}, {5, 1}, {5, 5}, {1, 5}})), overlap);
    // Stops here if there is no contour to index. The overlap is 3 * 1 for the foot and 1 * 2 for
    // the upright, 5 in all.
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_DOUBLE_EQ(overlap[0].signedArea(), 5);
}
} // namespace
