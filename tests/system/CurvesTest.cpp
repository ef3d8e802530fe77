// Splines and ellipses of every kind, drawn where their geometry runs, alike on every renderer and at every zoom.

#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbSpline.h"
#include "support/Fixture.h"

#include <cmath>

namespace
{
/// How far from the curve, in pixels, a pixel of its line may lie: half a line's width and a pixel's diagonal.
constexpr double kInkReach = 2.0;

struct Figure
{
    std::string name;
    std::shared_ptr<OdGeCurve3d> geometry;
};

OdGeDoubleArray Knots(std::initializer_list<double> values)
{
    return OdGeDoubleArray(values);
}

OdGePoint3dArray Points(std::initializer_list<At> values)
{
    return OdGePoint3dArray(values.begin(), values.end());
}

std::shared_ptr<OdGeCurve3d> Spline(int degree, OdGeDoubleArray knots, OdGePoint3dArray points,
                                    OdGeDoubleArray weights = {})
{
    auto curve = std::make_shared<OdGeNurbCurve3d>(degree, std::move(knots), std::move(points), std::move(weights));
    EXPECT_TRUE(curve->isValid());
    return curve;
}

/// Clamped, with even knots inside.
std::shared_ptr<OdGeCurve3d> EvenSpline(int degree, OdGePoint3dArray points)
{
    return std::make_shared<OdGeNurbCurve3d>(degree, std::move(points));
}

std::shared_ptr<OdGeCurve3d> EllipseArc(const At& center, const OdGeVector3d& normal, const OdGeVector3d& major,
                                        double ratio, double start, double end)
{
    const OdGeVector3d minor = normal.normal().crossProduct(major).normal() * major.length() * ratio;
    return std::make_shared<OdGeEllipArc3d>(center, major, minor, major.length(), minor.length(), start, end);
}

/// The splines of many kinds, all within the fixture's first view.
std::vector<Figure> Splines()
{
    const OdGePoint3dArray zigzag = Points({{-150, -60}, {-100, 80}, {-40, -90}, {20, 100}, {80, -70}, {150, 60}});
    std::vector<Figure> figures;
    for (int degree = 1; degree <= 5; ++degree)
        figures.push_back({"degree " + std::to_string(degree), EvenSpline(degree, zigzag)});
    // A quarter of a circle and, with a middle weight below one, a flatter conic.
    const double half = std::sqrt(0.5);
    figures.push_back({"rational quarter circle",
                       Spline(2, Knots({0, 0, 0, 1, 1, 1}), Points({{120, 0}, {120, 120}, {0, 120}}), {1, half, 1})});
    figures.push_back({"rational with uneven weights",
                       Spline(3, Knots({0, 0, 0, 0, 1, 1, 1, 1}),
                              Points({{-150, -100}, {-100, 120}, {100, 120}, {150, -100}}), {1, 4, 0.3, 1})});
    // Closed by its last control point repeating the first, and periodic by unclamped knots over wrapped points.
    figures.push_back(
        {"closed", EvenSpline(3, Points({{-100, -100}, {-150, 100}, {100, 120}, {150, -80}, {-100, -100}}))});
    figures.push_back(
        {"periodic", Spline(3, Knots({-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}),
                            Points({{0, -110}, {130, -60}, {120, 90}, {-40, 120}, {0, -110}, {130, -60}, {120, 90}}))});
    // A knot repeated to the degree makes a corner at a control point; coincident control points another.
    figures.push_back(
        {"repeated knots",
         Spline(3, Knots({0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}),
                Points({{-150, -80}, {-120, 100}, {-40, 100}, {0, -60}, {40, 100}, {120, 100}, {150, -80}}))});
    figures.push_back({"coincident control points",
                       EvenSpline(3, Points({{-150, 0}, {-60, 110}, {-60, 110}, {-60, 110}, {60, -110}, {150, 0}}))});
    figures.push_back(
        {"uneven knots", Spline(3, Knots({0, 0, 0, 0, 0.05, 0.1, 3, 3, 3, 3}),
                                Points({{-150, -100}, {-140, 100}, {-100, -100}, {0, 120}, {100, -120}, {150, 100}}))});
    return figures;
}

std::vector<Figure> Ellipses()
{
    const OdGeVector3d up = OdGeVector3d::kZAxis;
    return {
        {"full", EllipseArc({0, 0}, up, {150, 40, 0}, 0.4, 0, Oda2PI)},
        {"ratio of one", EllipseArc({0, 0}, up, {100, 0, 0}, 1.0, 0.3, 5.0)},
        {"nearly round", EllipseArc({0, 0}, up, {120, 0, 0}, 0.995, 0, Oda2PI)},
        {"start after end", EllipseArc({0, 0}, up, {0, 120, 0}, 0.5, 5.5, 1.0)},
        {"normal down", EllipseArc({0, 0}, -up, {140, 30, 0}, 0.6, 0.5, 4.0)},
        {"oblique normal", EllipseArc({0, 0, 30}, OdGeVector3d(1, 0.5, 2), {0, 140, -70}, 0.5, 0, 5.0)},
        {"tiny sweep", EllipseArc({0, -2000}, up, {0, 2110, 0}, 0.05, 1.55, 1.59)},
    };
}

Entity<OdDbEntity> EntityOf(const OdGeCurve3d& geometry)
{
    OdDbCurvePtr curve;
    EXPECT_EQ(OdDbCurve::createFromOdGeCurve(geometry, curve), eOk);
    return Entity<OdDbEntity>(curve);
}

bool IsInk(QRgb color)
{
    const auto differs = [](int channel, int background) { return std::abs(channel - background) > kColorTolerance; };
    return differs(qRed(color), kBackground.red()) || differs(qGreen(color), kBackground.green()) ||
           differs(qBlue(color), kBackground.blue());
}

bool HasInkAround(const QImage& picture, QPoint pixel, int reach)
{
    for (int y = pixel.y() - reach; y <= pixel.y() + reach; ++y)
        for (int x = pixel.x() - reach; x <= pixel.x() + reach; ++x)
            if (picture.rect().contains(x, y) && IsInk(picture.pixel(x, y)))
                return true;
    return false;
}

double DistanceToPath(const std::vector<QPointF>& path, const QPointF& point)
{
    double nearest = HUGE_VAL;
    for (std::size_t i = 1; i < path.size(); ++i)
    {
        const QPointF along = path[i] - path[i - 1];
        const double lengthSqrd = QPointF::dotProduct(along, along);
        const double t =
            lengthSqrd > 0 ? std::clamp(QPointF::dotProduct(point - path[i - 1], along) / lengthSqrd, 0.0, 1.0) : 0;
        const QPointF off = path[i - 1] + along * t - point;
        nearest = std::min(nearest, std::hypot(off.x(), off.y()));
    }
    return nearest;
}

/// The curve as the picture should show it: points that are at most a small part of a pixel off it and a couple of
/// pixels apart within the picture, and no closer than needed outside it.
class PathInPixels
{
public:
    PathInPixels(const OdGeCurve3d& curve, const OdGeMatrix3d& worldToDevice, const QRectF& picture)
        : m_curve(curve), m_worldToDevice(worldToDevice), m_picture(picture)
    {
        const OdGeInterval range = curve.interval();
        double from = range.lowerBound();
        points.push_back(At(from));
        for (int span = 1; span <= kSpans; ++span)
        {
            const double to = std::lerp(range.lowerBound(), range.upperBound(), double(span) / kSpans);
            Refine(from, to, At(to), 0);
            from = to;
        }
    }

    std::vector<QPointF> points;

private:
    static constexpr int kSpans = 64;
    static constexpr int kMaxDepth = 50;
    static constexpr double kFlatness = 0.05;
    static constexpr double kLongestStep = 2.0;

    QPointF At(double param) const
    {
        const OdGePoint3d pixel = m_worldToDevice * m_curve.evalPoint(param);
        return {pixel.x, pixel.y};
    }

    void Refine(double from, double to, const QPointF& end, int depth)
    {
        const QPointF start = points.back();
        const QPointF middle = At((from + to) / 2);
        const QPointF chord = end - start;
        const double length = std::hypot(chord.x(), chord.y());
        const double reach = length + std::hypot((middle - start).x(), (middle - start).y()) + kLongestStep;
        const QRectF near = m_picture.adjusted(-reach, -reach, reach, reach);
        const bool isAway = !near.contains(start) && !near.contains(middle) && !near.contains(end);
        const bool isFine = DistanceToPath({start, end}, middle) < kFlatness &&
                            DistanceToPath({start, end}, At(std::lerp(from, to, 0.25))) < kFlatness &&
                            (length < kLongestStep || !m_picture.intersects(QRectF(start, end).normalized()));
        if (depth >= kMaxDepth || isAway || isFine)
            return points.push_back(end);
        Refine(from, (from + to) / 2, middle, depth + 1);
        Refine((from + to) / 2, to, end, depth + 1);
    }

    const OdGeCurve3d& m_curve;
    const OdGeMatrix3d m_worldToDevice;
    const QRectF m_picture;
};

/// Every point of the curve that the picture shows has ink beside it, and every pixel of ink lies beside the curve.
/// Answers what is amiss, or nothing.
std::string Misfit(const QImage& picture, const OdGeCurve3d& curve, const OdGeMatrix3d& worldToDevice)
{
    const QRectF inner = QRectF(picture.rect()).adjusted(2, 2, -2, -2);
    const std::vector<QPointF> path = PathInPixels(curve, worldToDevice, QRectF(picture.rect())).points;
    int bare = 0;
    QPointF firstBare;
    for (const QPointF& point : path)
        if (inner.contains(point) &&
            !HasInkAround(picture, {int(std::floor(point.x())), int(std::floor(point.y()))}, 1))
            if (bare++ == 0)
                firstBare = point;

    int strays = 0;
    QPoint firstStray;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (IsInk(picture.pixel(x, y)) && DistanceToPath(path, QPointF(x + 0.5, y + 0.5)) > kInkReach)
                if (strays++ == 0)
                    firstStray = {x, y};

    std::ostringstream out;
    if (bare > 0)
        out << bare << " points of the curve without ink, the first at (" << firstBare.x() << ", " << firstBare.y()
            << "); ";
    if (strays > 0)
        out << strays << " pixels of ink off the curve, the first at (" << firstStray.x() << ", " << firstStray.y()
            << ")";
    return out.str();
}

/// An entity that counts its worldDraw calls, to tell recording it from drawing its cache.
template <class T>
class Counting : public T
{
public:
    explicit Counting(std::shared_ptr<int> count) : m_count(std::move(count)) {}

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        ++*m_count;
        return T::subWorldDraw(draw);
    }

private:
    std::shared_ptr<int> m_count;
};

class Curves : public EveryRenderer
{
protected:
    std::string Misfit(const QImage& picture, const OdGeCurve3d& curve) const
    {
        return ::Misfit(picture, curve, View().worldToDeviceMatrix());
    }
};
WZ_RUN_ON_EVERY_RENDERER(Curves);

/// How often a cached curve is recorded: the direct painter records every entity for every picture.
class CachedCurves : public Curves
{
};
INSTANTIATE_TEST_SUITE_P(, CachedCurves, testing::ValuesIn(CachingRenderers()), testing::PrintToStringParamName());
} // namespace

TEST_P(Curves, SplinesOfEveryKindAreDrawnWhereTheyRun)
{
    for (const Figure& figure : Splines())
    {
        SCOPED_TRACE(figure.name);
        const OdDbObjectId id = Add(EntityOf(*figure.geometry).Color(kBlack));
        EXPECT_EQ(Misfit(Render(), *figure.geometry), "");
        Erase(id);
    }
}

TEST_P(Curves, EllipsesOfEveryKindAreDrawnWhereTheyRun)
{
    for (const Figure& figure : Ellipses())
    {
        SCOPED_TRACE(figure.name);
        const OdDbObjectId id = Add(EntityOf(*figure.geometry).Color(kBlack));
        EXPECT_EQ(Misfit(Render(), *figure.geometry), "");
        Erase(id);
    }
}

/// The view is first shown whole, so that a cache holds the curves as they look then; zooming in a long way, and
/// panning there, must not leave them as the coarse chords that fitted the whole view.
TEST_P(Curves, ZoomedFarInCurvesStayOnTheirGeometry)
{
    std::vector<Figure> figures = Splines();
    const std::vector<Figure> ellipses = Ellipses();
    figures.insert(figures.end(), ellipses.begin(), ellipses.end());
    for (const Figure& figure : figures)
    {
        const OdDbObjectId id = Add(EntityOf(*figure.geometry).Color(kBlack));
        LookAt({0, 0});
        Render();
        const OdGeInterval range = figure.geometry->interval();
        // At each scale the view pans from one part of the curve to another; between the figures it zooms out.
        for (const double pixelsPerUnit : {30.0, 1e3, 1e5})
            for (const double fraction : {0.3, 0.71})
            {
                SCOPED_TRACE(figure.name + " at " + std::to_string(fraction) + ", " + std::to_string(pixelsPerUnit) +
                             " pixels to a unit");
                LookAt(figure.geometry->evalPoint(std::lerp(range.lowerBound(), range.upperBound(), fraction)),
                       pixelsPerUnit);
                EXPECT_EQ(Misfit(Render(), *figure.geometry), "");
            }
        Erase(id);
    }
}

/// A block's curves are cached once for all its insertions, scaled and mirrored or not.
TEST_P(Curves, ZoomedFarInCurvesOfABlockStayOnTheirGeometryInEachInsertion)
{
    const std::shared_ptr<OdGeCurve3d> spline = EvenSpline(3, Points({{-60, -40}, {-20, 50}, {20, -50}, {60, 40}}));
    const std::shared_ptr<OdGeCurve3d> ellipse = EllipseArc({0, 0}, OdGeVector3d::kZAxis, {50, 20, 0}, 0.3, 0.5, 5.5);
    const OdDbObjectId block =
        AddBlock(Database(), "Curves", {EntityOf(*spline).Color(kBlack), EntityOf(*ellipse).Color(kBlack)});
    const OdGeScale3d scales[] = {OdGeScale3d(1, 1, 1), OdGeScale3d(-2, 2, 2)};
    for (const OdGeScale3d& scale : scales)
    {
        const OdDbObjectId insertion =
            Add(Insert(block, {20, 10}, 0.4).With(&OdDbBlockReference::setScaleFactors, scale));
        const OdGeMatrix3d toWorld = Edit<OdDbBlockReference>(insertion)->blockTransform();
        LookAt({0, 0});
        Render();
        for (const std::shared_ptr<OdGeCurve3d>& curve : {spline, ellipse})
        {
            const std::unique_ptr<OdGeCurve3d> placed = curve->clone();
            placed->transformBy(toWorld);
            const OdGeInterval range = placed->interval();
            for (const double pixelsPerUnit : {1e3, 1e5})
            {
                SCOPED_TRACE("scaled by " + std::to_string(scale.sx) + ", " + std::to_string(pixelsPerUnit) +
                             " pixels to a unit");
                LookAt(placed->evalPoint(std::lerp(range.lowerBound(), range.upperBound(), 0.4)), pixelsPerUnit);
                EXPECT_EQ(Misfit(Render(), *placed), "");
            }
        }
        Erase(insertion);
    }
}

TEST_P(Curves, SeenFromAsideAndInPerspectiveCurvesAreDrawnWhereTheyRun)
{
    struct Camera
    {
        const char* name;
        OdGePoint3d eye;
        OdGsView::Projection projection;
    };
    const Camera cameras[] = {{"from aside", {300, -400, 250}, OdGsView::kParallel},
                              {"in perspective", {-300, -500, 300}, OdGsView::kPerspective}};
    std::vector<Figure> figures = Splines();
    const std::vector<Figure> ellipses = Ellipses();
    figures.insert(figures.end(), ellipses.begin(), ellipses.end());
    for (const Figure& figure : figures)
    {
        const OdDbObjectId id = Add(EntityOf(*figure.geometry).Color(kBlack));
        for (const Camera& camera : cameras)
            for (const OdGsView::RenderMode mode : {OdGsView::kWireframe, OdGsView::kHiddenLine})
            {
                SCOPED_TRACE(figure.name + ", " + camera.name + ", mode " + std::to_string(int(mode)));
                View().setMode(mode);
                View().setView(camera.eye, {0, 0, 0}, OdGeVector3d::kZAxis, 600, 450, camera.projection);
                EXPECT_EQ(Misfit(Render(), *figure.geometry), "");
            }
        View().setMode(OdGsView::k2DOptimized);
        LookAt({0, 0});
        Erase(id);
    }
}

/// Zoomed in on one curve, the view pans to another that it did not show before.
TEST_P(Curves, ZoomedFarInAndPannedToAnotherCurveItStaysOnItsGeometry)
{
    const std::shared_ptr<OdGeCurve3d> first = EllipseArc({-120, 0}, OdGeVector3d::kZAxis, {60, 20, 0}, 0.5, 0, Oda2PI);
    const std::shared_ptr<OdGeCurve3d> second = EvenSpline(3, Points({{60, -80}, {100, 90}, {140, -90}, {180, 80}}));
    Add(EntityOf(*first).Color(kBlack));
    Add(EntityOf(*second).Color(kBlack));
    Render();
    for (const double pixelsPerUnit : {1e3, 1e5})
        for (const std::shared_ptr<OdGeCurve3d>& curve : {first, second, first})
        {
            SCOPED_TRACE(std::to_string(pixelsPerUnit) + " pixels to a unit, " +
                         (curve == first ? "the ellipse" : "the spline"));
            LookAt(curve->evalPoint(std::lerp(curve->interval().lowerBound(), curve->interval().upperBound(), 0.4)),
                   pixelsPerUnit);
            EXPECT_EQ(Misfit(Render(), *curve), "");
        }
}

TEST_P(Curves, ZoomedFarInTheArcsOfAPolylineStayOnTheirGeometry)
{
    const OdDbObjectId id = Add(Entity<OdDbPolyline>()
                                    .With([](OdDbPolyline& polyline) {
                                        polyline.addVertexAt(0, {-150, -50}, 0.7);
                                        polyline.addVertexAt(1, {150, -20}, -0.4);
                                        polyline.addVertexAt(2, {100, 120});
                                    })
                                    .Color(kBlack));
    Render();
    for (unsigned segment = 0; segment < 2; ++segment)
    {
        const std::unique_ptr<OdGeCurve3d> arc = Edit<OdDbPolyline>(id)->segmentAt(segment);
        for (const double pixelsPerUnit : {1e3, 1e5})
        {
            SCOPED_TRACE("segment " + std::to_string(segment) + ", " + std::to_string(pixelsPerUnit));
            LookAt(arc->evalPoint(std::lerp(arc->interval().lowerBound(), arc->interval().upperBound(), 0.4)),
                   pixelsPerUnit);
            EXPECT_EQ(Misfit(Render(), *arc), "");
        }
    }
}

/// A hatch flattens its arcs for the view that first shows it; zoomed in, its fill must still reach its arcs.
TEST_P(Curves, ZoomedFarInTheFillOfAHatchFollowsItsArcs)
{
    constexpr double kRadius = 100.0;
    constexpr double kPixelsPerUnit = 1e3;
    // Pixels this close to the circle may take either side.
    constexpr double kEdgePixels = 2.0;
    Add(Entity<OdDbHatch>()
            .With([](OdDbHatch& hatch) {
                hatch.appendLoop(OdDbHatch::kPolyline, {{-kRadius, 0}, {kRadius, 0}}, {1, 1});
            })
            .Color(kBlack));
    Render();
    for (const double angle : {0.3, 2.0})
    {
        SCOPED_TRACE("at " + std::to_string(angle));
        LookAt({kRadius * std::cos(angle), kRadius * std::sin(angle)}, kPixelsPerUnit);
        const QImage picture = Render();
        const OdGeMatrix3d deviceToWorld = View().worldToDeviceMatrix().inverse();
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
            {
                const OdGePoint3d world = deviceToWorld * OdGePoint3d(x + 0.5, y + 0.5, 0.0);
                const double outwards = (OdGePoint2d(world.x, world.y).asVector().length() - kRadius) * kPixelsPerUnit;
                if (std::abs(outwards) > kEdgePixels && IsInk(picture.pixel(x, y)) != (outwards < 0))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

/// Once the curves near the view fit its scale again, panning at that scale has none of them recorded again.
TEST_P(CachedCurves, PanningAtTheScaleTheCurvesWereTessellatedForRecordsNoneAgain)
{
    constexpr double kMajorRadius = 1000.0;
    constexpr double kRatio = 0.5;
    const auto recordings = std::make_shared<int>(0);
    Add(Entity<OdDbEllipse>(OdDbObjectImpl<Counting<OdDbEllipse>>::createObject(recordings))
            .With(&OdDbEllipse::set, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(kMajorRadius, 0, 0),
                  kRatio, 0.0, Oda2PI)
            .Color(kBlack));
    const auto onEllipse = [&](double angle) {
        return At(kMajorRadius * std::cos(angle), kMajorRadius * kRatio * std::sin(angle));
    };
    LookAt(onEllipse(OdaPI2));
    Render();
    const int first = *recordings;
    // Near enough for the chords to show, and not so near that coming back out has every curve tessellated anew.
    constexpr double kZoomIn = 50.0;
    LookAt(onEllipse(OdaPI2), kZoomIn);
    Render();
    ASSERT_GT(*recordings, first) << "recorded again for the close view";
    LookAt(onEllipse(OdaPI2));
    Render();
    const int recorded = *recordings;
    // From one side of the ellipse to the other, each time farther than the area tessellated around the last view.
    for (const double angle : {OdaPI4, 3 * OdaPI4, OdaPI4, 3 * OdaPI4})
    {
        LookAt(onEllipse(angle));
        Render();
    }
    EXPECT_EQ(*recordings, recorded);
}

/// A polyline of one arc draws it as an arc at any zoom, and so needs no recording again as the view zooms in.
TEST_P(CachedCurves, ZoomingInRecordsNoPolylineOfOneArcAgain)
{
    const auto recordings = std::make_shared<int>(0);
    Add(Entity<OdDbPolyline>(OdDbObjectImpl<Counting<OdDbPolyline>>::createObject(recordings))
            .With([](OdDbPolyline& polyline) {
                polyline.addVertexAt(0, {-100, 0}, 0.6);
                polyline.addVertexAt(1, {100, 0});
            })
            .Color(kBlack));
    Render();
    const int recorded = *recordings;
    LookAt({0, 0}, 1e3);
    Render();
    EXPECT_EQ(*recordings, recorded);
}
