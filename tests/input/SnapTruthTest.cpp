/*
 * Compares snaps made through the pointer with points computed independently from the same
 * geometry, mostly in blocks that are turned, mirrored, stretched or clipped. Each test builds a
 * drawing, derives the expected world points by formula, by root finding or from a transformed
 * curve, and then snaps near them with a single mode on. Where several placements are tried in a
 * loop, each is erased before the next, so that its geometry cannot answer for another's.
 */
#include "input/TrackerFixture.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/curves/OdDbSpline.h"

#include <numbers>

using namespace testing;

namespace
{
/// Snap points held against the geometry as it is drawn, with the pointer a few pixels from each.
class SnapTruth : public TrackerFixture
{
protected:
    /// In drawing units, at one unit to a pixel.
    static constexpr double kFarBelowAPixel = 1e-4;

    SnapTruth() { WzSettings().osnapOptions.Set(OsnapOption::PolarTracking, false); }

    /// Where a click near the point would land with only that mode on, or nowhere.
    std::optional<OdGePoint3d> SnapNear(const OdGePoint3d& point, Mode mode, const OdGePoint3d& lastPoint = {})
    {
        // Perpendicular and tangent snaps start from the last point. It is set on every call, to
        // the origin by default, so no value lingers from an earlier case.
        Database().setLASTPOINT(lastPoint);
        return SnapAt(point, mode);
    }
};

/// The parameter between the two at which the function changes sign, where it does so once.
template <class Function>
double RootBetween(double low, double high, const Function& function)
{
    // Eighty halvings shrink an interval by a factor of 2^80, beyond what a double can resolve, so
    // no tolerance is needed.
    constexpr int kHalvings = 80;
    const bool isLowNegative = function(low) < 0;
    for (int step = 0; step < kHalvings; ++step)
    {
        // The low end keeps the sign it started with, so the change of sign stays between low and
        // high. Without a change of sign the result would simply run to the high end.
        const double middle = (low + high) / 2;
        ((function(middle) < 0) == isLowNegative ? low : high) = middle;
    }
    return (low + high) / 2;
}

// The z component of the cross product: zero when the two are parallel in the xy plane, with a
// sign that tells on which side b lies of a. That change of sign is what the root search needs.
double Cross2d(const OdGeVector3d& a, const OdGeVector3d& b)
{
    return a.x * b.y - a.y * b.x;
}

/// An arc of a polyline in a block, and the same arc as the uneven scale of its insertion draws it.
struct StretchedArc
{
    // The arc's vertices (40, 0) and (60, 20) lie at (-10, -10) and (10, 10) from the centre (50,
    // 10). That gives the radius sqrt(200) and the angles -135 and 45 degrees.
    static constexpr double kRadius = 10 * std::numbers::sqrt2;
    static constexpr double kStart = -3 * std::numbers::pi / 4;
    static constexpr double kEnd = std::numbers::pi / 4;
    const OdGePoint3d position{-70, -60, 0};
    const double rotation = 0.3;
    const double scaleX = 2;
    const double scaleY = 0.75;

    /// The block's vertices: a straight segment, then half a circle about (50, 10) through (60, 0).
    static Entity<OdDbPolyline> Polyline()
    {
        Entity<OdDbPolyline> polyline;
        polyline->addVertexAt(0, {0, 0});
        // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means 180 degrees,
        // counterclockwise because it is positive.
        polyline->addVertexAt(1, {40, 0}, 1.0);
        polyline->addVertexAt(2, {60, 20});
        return polyline;
    }

    // Scales first and rotates afterwards, as an insertion does. The position is left out so that
    // directions can go through here as well as points.
    OdGeVector3d Stretched(double x, double y) const
    {
        return {scaleX * x * std::cos(rotation) - scaleY * y * std::sin(rotation),
                scaleX * x * std::sin(rotation) + scaleY * y * std::cos(rotation), 0};
    }
    /// The half circle runs from t = kStart to t = kEnd.
    OdGePoint3d At(double t) const
    {
        return position + Stretched(50 + kRadius * std::cos(t), 10 + kRadius * std::sin(t));
    }
    // The derivative of At: the position and the centre are constant and drop out, while the scale
    // and rotation apply unchanged. It is not of unit length, which is harmless where only the
    // sign of a product counts.
    OdGeVector3d Tangent(double t) const { return Stretched(-kRadius * std::sin(t), kRadius * std::cos(t)); }

    OdGePoint3d HalfwayAlong() const
    {
        // Uneven scaling turns the half circle into part of an ellipse, where equal steps of t no
        // longer cover equal lengths. The middle is therefore found by adding up short chords; t =
        // -45 degrees would be the wrong point.
        constexpr int kSteps = 100000;
        std::vector<double> walked{0};
        for (int step = 1; step <= kSteps; ++step)
            walked.push_back(walked.back() + At(Param(step, kSteps)).distanceTo(At(Param(step - 1, kSteps))));
        // The first entry is 0 and half the total is greater, so the entry found is never the
        // first and past[-1] exists. The rest of the way is interpolated within that one step.
        const auto past = std::ranges::lower_bound(walked, walked.back() / 2);
        const auto step = int(past - walked.begin());
        const double fraction = (walked.back() / 2 - past[-1]) / (past[0] - past[-1]);
        return At(Param(step - 1 + fraction, kSteps));
    }
    static double Param(double step, int steps) { return kStart + (kEnd - kStart) * step / steps; }
};
} // namespace

TEST_F(SnapTruth, APolylineArcInAnUnevenlyScaledBlockSnapsWhereItIsDrawn)
{
    const StretchedArc arc;
    const OdDbObjectId block = AddBlock(Database(), "stretched", {StretchedArc::Polyline()});
    Add(Insert(block, arc.position, arc.rotation)
            .With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(arc.scaleX, arc.scaleY, 1))
            .Color(kBlack));
    const OdGePoint3d across(16, -100, 0);
    const OdGePoint3d to(36, 33, 0);
    Add(Line(across, to).Color(kBlack));
    const OdGePoint3d from(120, 60, 0);
    const auto seen = [&](double low, double high, const auto& function) {
        return arc.At(RootBetween(low, high, function));
    };
    const double start = StretchedArc::kStart;
    const double end = StretchedArc::kEnd;

    // The arc starts near (6, -36), left of the line, and ends near (40, -10), right of it, so the
    // cross product changes sign in between.
    const OdGePoint3d crossing = seen(start, end, [&](double t) { return Cross2d(arc.At(t) - across, to - across); });
    // The foot is where the way from the last point is square to the curve, and the touch is where
    // it runs along the curve. Both use the stretched tangent, because uneven scaling does not
    // preserve angles.
    const OdGePoint3d foot = seen(start, end, [&](double t) { return (arc.At(t) - from).dotProduct(arc.Tangent(t)); });
    const OdGePoint3d touch = seen(start, end, [&](double t) { return Cross2d(arc.At(t) - from, arc.Tangent(t)); });
    const struct
    {
        Mode mode;
        OdGePoint3d truth;
    } cases[] = {
        {Mode::kMid, arc.HalfwayAlong()}, {Mode::kIntersection, crossing}, {Mode::kPerpendicular, foot},
        {Mode::kTangent, touch},          {Mode::kEnd, arc.At(end)},
    };
    for (const auto& [mode, truth] : cases)
    {
        SCOPED_TRACE(mode);
        EXPECT_THAT(SnapNear(truth, mode, from), Optional(IsAt(truth, kFarBelowAPixel)));
    }
}

TEST_F(SnapTruth, TheQuadrantsOfACircleInATurnedBlockTurnWithIt)
{
    constexpr double kRadius = 30;
    constexpr double kTurn = 0.5;
    const OdDbObjectId block = AddBlock(Database(), "round", {Circle({10, 0}, kRadius)});
    // The second insertion is seen from behind and the third is mirrored by a negative x scale, so
    // an angle taken straight from the block would point the wrong way.
    const struct
    {
        OdGeVector3d normal;
        double scaleX;
    } insertions[] = {{OdGeVector3d::kZAxis, 1}, {-OdGeVector3d::kZAxis, 1}, {OdGeVector3d::kZAxis, -1.5}};
    for (const auto& [normal, scaleX] : insertions)
    {
        SCOPED_TRACE(testing::Message() << "normal z " << normal.z << ", x scale " << scaleX);
        const OdDbObjectId id =
            Add(Insert(block, {-20, 10}, kTurn)
                    .With(&OdDbBlockReference::setNormal, normal)
                    .With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(scaleX, std::abs(scaleX), 1))
                    .Color(kBlack));
        // The block's axes as the insertion lays them in the world.
        const OdGeVector3d planeX = normal.z > 0 ? OdGeVector3d::kXAxis : -OdGeVector3d::kXAxis;
        // For a normal along -z the plane's own x axis is the world's -x, and the turn goes
        // counterclockwise about the normal. The scale is included, so lengths in the block can be
        // multiplied by this vector directly.
        const OdGeVector3d x = (planeX * std::cos(kTurn) + normal.crossProduct(planeX) * std::sin(kTurn)) * scaleX;
        // A negative x scale reverses this vector as well. The loop tries both y and -y, so the
        // same four quadrants result.
        const OdGeVector3d y = normal.crossProduct(x.normal()) * std::abs(scaleX);
        const OdGePoint3d center = OdGePoint3d(-20, 10, 0) + x * 10;
        for (const OdGeVector3d& axis : {x, y, -x, -y})
        {
            const OdGePoint3d quadrant = center + axis * kRadius;
            EXPECT_THAT(SnapNear(quadrant, Mode::kQuadrant), Optional(IsAt(quadrant, kFarBelowAPixel)));
        }
        Erase(id);
    }
}

TEST_F(SnapTruth, WhatTheClipOfABlockHidesOffersNoSnapPoint)
{
    // A line through a circle, clipped a little short of the line's left end and of the circle's left side.
    const OdDbObjectId block =
        AddBlock(Database(), "clipped", {Line({0, 0}, {100, 0}).Color(kBlack), Circle({16, 0}, 14).Color(kBlack)});
    // The line's end at x = 0 and the circle's left side at x = 2 are cut off, while the circle's
    // right side at x = 30 remains.
    constexpr double kClipLeft = 4;
    const OdGePoint3d position(-50, 20, 0);
    for (const bool inverted : {false, true})
    {
        SCOPED_TRACE(inverted ? "inverted" : "kept inside");
        // Both boundaries hide what lies left of x = 4: the first by keeping its inside, the
        // second, inverted, by hiding its inside.
        const OdGePoint2dArray inside{{kClipLeft, -30}, {110, 30}};
        const OdGePoint2dArray outside{{-30, -30}, {kClipLeft, 30}};
        const OdDbObjectId id = Add(
            Insert(block, position).With(&OdDbBlockReference::setClipBoundary, inverted ? outside : inside, inverted));
        const OdGeVector3d toBlock = position.asVector();
        const struct
        {
            Mode mode;
            OdGePoint3d hidden;
        } cases[] = {
            {Mode::kEnd, OdGePoint3d(0, 0, 0) + toBlock},
            {Mode::kQuadrant, OdGePoint3d(2, 0, 0) + toBlock},
            {Mode::kIntersection, OdGePoint3d(2, 0, 0) + toBlock},
        };
        for (const auto& [mode, hidden] : cases)
        {
            SCOPED_TRACE(mode);
            // The pointer aims 4 units to the right, at x = 4 or 6, where the geometry is still
            // shown but the hidden point is close enough to be a tempting candidate.
            const OdGePoint3d seen = hidden + OdGeVector3d(kClipLeft, 0, 0);
            // Finding nothing and finding some other point both pass; only landing on the hidden
            // point fails.
            EXPECT_THAT(SnapNear(seen, mode), Not(Optional(IsAt(hidden, kFarBelowAPixel))));
        }
        EXPECT_THAT(SnapNear(OdGePoint3d(30, 0, 0) + toBlock, Mode::kQuadrant),
                    Optional(IsAt(OdGePoint3d(30, 0, 0) + toBlock, kFarBelowAPixel)))
            << "what the clip shows still snaps";
        Erase(id);
    }
}

TEST_F(SnapTruth, APerpendicularToAFaceInAnUnevenlyScaledBlockMeetsItsEdgeSquarely)
{
    const OdDbObjectId block = AddBlock(Database(), "slanted", {Face({{0, 0}, {60, 0}, {20, 40}}).Color(kBlue)});
    const OdGePoint3d position(-40, -30, 0);
    constexpr double kTurn = 0.4;
    const OdGeScale3d scale(2, 0.7, 1);
    Add(Insert(block, position, kTurn).With(&OdDbBlockReference::setScaleFactors, scale));
    const auto placed = [&](double x, double y) {
        return position + OdGeVector3d(scale.sx * x * std::cos(kTurn) - scale.sy * y * std::sin(kTurn),
                                       scale.sx * x * std::sin(kTurn) + scale.sy * y * std::cos(kTurn), 0);
    };
    // The slanted edge as the block draws it, and the foot of the perpendicular from a point beyond it.
    const OdGePoint3d start = placed(60, 0);
    // Of unit length, so the dot product below is a distance along the edge. It comes to about 35
    // of the edge's 85 units, which puts the foot on the edge itself and not on its extension.
    const OdGeVector3d along = (placed(20, 40) - start).normal();
    const OdGePoint3d from(30, 100, 0);
    const OdGePoint3d foot = start + along * along.dotProduct(from - start);
    EXPECT_THAT(SnapNear(foot, Mode::kPerpendicular, from), Optional(IsAt(foot, kFarBelowAPixel)));
}

/// An ellipse that turns clockwise and a spline, in an insertion that mirrors and scales them: each mode snaps to
/// the curve as the insertion lays it in the world.
TEST_F(SnapTruth, AnEllipseAndASplineInAMirroredScaledBlockSnapWhereTheyAreDrawn)
{
    // The second axis is the first turned by -90 degrees, which makes the arc run clockwise. Its
    // range from 0.4 to 5.2 passes the quarter turns pi/2, pi and 3pi/2 but not 0, so three
    // quadrants are expected.
    OdGeEllipArc3d ellipse({0, 0, 0}, OdGeVector3d(1, 0.3, 0), OdGeVector3d(0.3, -1, 0), 30, 12, 0.4, 5.2);
    OdGeNurbCurve3d spline(3, OdGePoint3dArray{{-30, -40, 0}, {-10, 0, 0}, {10, -60, 0}, {30, -20, 0}});
    const Entity<OdDbEllipse> ellipseEntity;
    ellipseEntity->setGeometry(ellipse);
    const Entity<OdDbSpline> splineEntity;
    splineEntity->setGeometry(spline);
    const OdDbObjectId block =
        AddBlock(Database(), "curves", {ellipseEntity.Color(kBlack), splineEntity.Color(kBlack)});
    const OdDbObjectId insertion =
        Add(Insert(block, {20, 30}, 0.3).With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(-1.5, 1.5, 1.5)));
    const OdGeMatrix3d toWorld = Edit<OdDbBlockReference>(insertion)->blockTransform();
    // Copied before the transform, so that quarter turns can be evaluated with the block's own
    // parameters and then carried into the world. The scale has the same size along each axis, so
    // ends of axes stay ends of axes.
    const OdGeEllipArc3d inBlock = ellipse;
    ellipse.transformBy(toWorld);
    spline.transformBy(toWorld);
    const OdGePoint3d from(-100, 120, 0);
    // One line crosses the ellipse, the other the spline.
    const std::pair<OdGePoint3d, OdGePoint3d> lines[] = {{{-100, -10, 0}, {120, 40, 0}}, {{-100, -60, 0}, {120, 0, 0}}};
    for (const auto& [start, end] : lines)
        Add(Line(start, end).Color(kBlack));

    const auto truthOn = [](const OdGeCurve3d& curve, const auto& function) {
        // The root nearest the curve's middle of those that a scan brackets.
        constexpr int kScan = 400;
        const OdGeInterval range = curve.interval();
        const auto at = [&](int step) {
            return std::lerp(range.lowerBound(), range.upperBound(), double(step) / kScan);
        };
        // Collects every root that the scan brackets, in order of parameter. Two roots within a
        // single step would leave the sign unchanged and go unnoticed.
        std::vector<OdGePoint3d> roots;
        for (int step = 0; step < kScan; ++step)
            if ((function(at(step)) < 0) != (function(at(step + 1)) < 0))
                roots.push_back(curve.evalPoint(RootBetween(at(step), at(step + 1), function)));
        return roots;
    };
    for (const OdGeCurve3d* curve :
         {static_cast<const OdGeCurve3d*>(&ellipse), static_cast<const OdGeCurve3d*>(&spline)})
    {
        const bool isEllipse = curve == &ellipse;
        SCOPED_TRACE(isEllipse ? "ellipse" : "spline");
        const auto point = [&](double t) { return curve->evalPoint(t); };
        const auto tangent = [&](double t) { return curve->evalDerivative(t); };
        std::vector<std::pair<Mode, OdGePoint3d>> cases;
        for (const OdGePoint3d& foot :
             truthOn(*curve, [&](double t) { return (point(t) - from).dotProduct(tangent(t)); }))
            cases.emplace_back(Mode::kPerpendicular, foot);
        for (const OdGePoint3d& touch : truthOn(*curve, [&](double t) { return Cross2d(point(t) - from, tangent(t)); }))
            cases.emplace_back(Mode::kTangent, touch);
        // The cross product treats the line as endless. Both lines run from x = -100 to 120, past
        // either side of the curves, so each root is also a crossing of the drawn segment.
        for (const auto& [start, end] : lines)
            for (const OdGePoint3d& crossing :
                 truthOn(*curve, [&](double t) { return Cross2d(point(t) - start, end - start); }))
                cases.emplace_back(Mode::kIntersection, crossing);
        const OdGeInterval range = curve->interval();
        cases.emplace_back(Mode::kEnd, point(range.lowerBound()));
        cases.emplace_back(Mode::kEnd, point(range.upperBound()));
        if (isEllipse)
        {
            // The ends of the axes that the arc reaches, at quarter turns of the block's parameter.
            for (const double t : {OdaPI2, OdaPI, 3 * OdaPI2})
                cases.emplace_back(Mode::kQuadrant, toWorld * inBlock.evalPoint(t));
            cases.emplace_back(Mode::kCenter, ellipse.center());
        }
        // Without these checks, a curve for which the scan found no root would pass with those
        // modes never tried.
        ASSERT_GE(std::ranges::count(cases, Mode::kIntersection, &std::pair<Mode, OdGePoint3d>::first), 1);
        ASSERT_GE(std::ranges::count(cases, Mode::kTangent, &std::pair<Mode, OdGePoint3d>::first), 1);
        for (const auto& [mode, truth] : cases)
        {
            SCOPED_TRACE(testing::Message() << mode << " at (" << truth.x << ", " << truth.y << ")");
            // The centre is not on the curve, so the pointer goes to the ellipse itself, at
            // parameter 1.0, and the snap has to lead from there to the centre.
            const OdGePoint3d near = mode == Mode::kCenter ? ellipse.evalPoint(1.0) : truth;
            EXPECT_THAT(SnapNear(near, mode, from), Optional(IsAt(truth, kFarBelowAPixel)));
        }
        const OdGePoint3d beside = point(std::lerp(range.lowerBound(), range.upperBound(), 0.37));
        const std::optional<OdGePoint3d> nearest = SnapNear(beside, Mode::kNearest);
        ASSERT_TRUE(nearest);
        // A nearest snap follows the pointer, which is not exactly on the chosen point, so no
        // single position is expected. The result must lie on the curve and within 3 units of that
        // point.
        EXPECT_LT(curve->distanceTo(*nearest), kFarBelowAPixel) << "nearest";
        EXPECT_LT(nearest->distanceTo(beside), 3.0) << "nearest";
    }
}

/// Stretched unevenly, an ellipse that is turned in its block becomes an ellipse with axes of its own, at whose ends
/// its quadrants lie.
TEST_F(SnapTruth, TheQuadrantsOfAnEllipseInAnUnevenlyScaledBlockAreTheEndsOfTheAxesItIsDrawnWith)
{
    const OdGeEllipArc3d inBlock({0, 0, 0}, {std::cos(0.5), std::sin(0.5), 0}, {-std::sin(0.5), std::cos(0.5), 0}, 30,
                                 12);
    const Entity<OdDbEllipse> ellipse;
    ellipse->setGeometry(inBlock);
    const OdDbObjectId block = AddBlock(Database(), "turned", {ellipse.Color(kBlack)});
    const OdDbObjectId insertion =
        Add(Insert(block, {10, -20}, 0.2).With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(2.5, 1, 1)));
    OdGeEllipArc3d drawn = inBlock;
    // The transformed curve supplies axes that are square to each other again. Carrying the
    // block's own four quadrants through the matrix would give other points, since a stretch of
    // 2.5 along x alone tilts the two axes unequally.
    drawn.transformBy(Edit<OdDbBlockReference>(insertion)->blockTransform());
    for (int quadrant = 0; quadrant < 4; ++quadrant)
    {
        const OdGePoint3d end = drawn.evalPoint(quadrant * OdaPI2);
        EXPECT_THAT(SnapNear(end, Mode::kQuadrant), Optional(IsAt(end, kFarBelowAPixel))) << quadrant;
    }
}

/// A line or a polyline whose ends meet is drawn as a dot and picked as one; that dot is its end, not a loop's seam.
TEST_F(SnapTruth, ALineOfNoLengthSnapsToItsEnd)
{
    const OdGePoint3d end(30, 20, 0);
    // The start, middle and end coincide, so the end and midpoint modes must both give this one
    // point.
    for (const OdDbObjectId id : {Add(Line(end, end).Color(kBlack)), Add(Polyline({end, end}).Color(kBlack))})
    {
        for (const Mode mode : {Mode::kEnd, Mode::kMid})
        {
            SCOPED_TRACE(mode);
            EXPECT_THAT(SnapNear(end, mode), Optional(IsAt(end, kFarBelowAPixel)));
        }
        // Coinciding ends must not count as a closed curve, for the line or for the polyline.
        EXPECT_FALSE(Edit<OdDbCurve>(id)->isClosed());
        Erase(id);
    }
}

/// A table draws its grid itself, with no entities of a block under it, and its lines snap where they are drawn: also
/// when the table is turned and stretched unevenly, and when it lies in a block.
TEST_F(SnapTruth, TheLinesOfATableSnapWhereTheyAreDrawn)
{
    constexpr double kRowHeight = 20;
    constexpr double kColumnWidth = 40;
    const OdGePoint3d corner(-60, 40, 0);
    const auto table = [&](double turn, const OdGeScale3d& scale) {
        return Entity<OdDbTable>()
            .With(&OdDbTable::setSize, 2u, 3u, kRowHeight, kColumnWidth)
            .With(&OdDbTable::setPosition, corner)
            .With(&OdDbTable::setRotation, turn)
            .With(&OdDbTable::setScaleFactors, scale)
            .Color(kBlack);
    };
    // The table inside the block is neither turned nor scaled, so any turn or stretch in the
    // second placement comes from the insertion alone.
    const OdDbObjectId block = AddBlock(Database(), "Table", {table(0, {1, 1, 1})});
    const struct
    {
        std::string name;
        // Held as functions so that each placement enters the drawing only when its turn comes.
        std::function<OdDbObjectId()> add;
    } placements[] = {
        {"turned and stretched",
         [&] {
             return Add(table(0.3, {1.5, 0.8, 1}));
         }},
        {"in a turned and stretched block",
         [&] {
             return Add(
                 Insert(block, {20, -10}, -0.4).With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(0.9, 1.3, 1)));
         }},
    };
    for (const auto& [name, add] : placements)
    {
        SCOPED_TRACE(name);
        const OdDbObjectId id = add();
        const OdGeMatrix3d toWorld = Edit<OdDbBlockReference>(id)->blockTransform();
        // A table is itself a block reference, so its own transform already includes the corner.
        // For an insertion of the block the transform stops at the block's origin, and the corner
        // has to be added first.
        const OdGeMatrix3d toCells =
            OdDbTable::cast(Edit(id)) ? OdGeMatrix3d() : OdGeMatrix3d::translation(corner.asVector());
        // Counts in columns and rows from the top left corner, with rows going down. Inside the
        // block, cell(3, 2) is (-60, 40) + (120, -40) = (60, 0) before the insertion's transform.
        const auto cell = [&](double column, double row) {
            return toWorld * (toCells * OdGePoint3d(column * kColumnWidth, -row * kRowHeight, 0));
        };
        // Grid lines count as whole: cell(2, 1) is the middle of a column line two rows high, and
        // cell(1.5, 1) the middle of a row line three columns wide.
        const struct
        {
            Mode mode;
            OdGePoint3d point;
        } cases[] = {
            {Mode::kEnd, cell(3, 2)}, {Mode::kEnd, cell(0, 2)},       {Mode::kMid, cell(1.5, 1)},
            {Mode::kMid, cell(2, 1)}, {Mode::kInsertion, cell(0, 0)},
        };
        for (const auto& [mode, point] : cases)
        {
            SCOPED_TRACE(mode);
            EXPECT_THAT(SnapNear(point, mode), Optional(IsAt(point, kFarBelowAPixel)));
        }
        Erase(id);
    }
}
