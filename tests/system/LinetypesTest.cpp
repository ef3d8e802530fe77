// The dashes, gaps and dots of a linetype belong to the pattern: measured along real lines, every renderer shows
// them alike, at every linetype scale and zoom, and every renderer draws a pattern too fine to show as a solid line.

#include "kernel/WzColor.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "support/Fixture.h"

#include <cmath>
#include <iomanip>
#include <numeric>
#include <sstream>

namespace
{
/// Linetypes as drawings commonly define them, in drawing units.
struct NamedLinetype
{
    const char* name;
    std::vector<double> dashes;
};

const NamedLinetype kDot{"DOT", {0, -0.25}};
const NamedLinetype kDashed{"DASHED", {0.5, -0.25}};
const NamedLinetype kHidden{"HIDDEN", {0.25, -0.125}};
const NamedLinetype kDashDot{"DASHDOT", {0.5, -0.25, 0, -0.25}};
const NamedLinetype kBorder{"BORDER", {0.5, -0.25, 0.5, -0.25, 0, -0.25}};
const NamedLinetype kDivide{"DIVIDE", {0.5, -0.25, 0, -0.25, 0, -0.25}};
const NamedLinetype kCenter{"CENTER", {1.25, -0.25, 0.25, -0.25}};
const NamedLinetype* const kLinetypes[] = {&kDot, &kDashed, &kHidden, &kDashDot, &kBorder, &kDivide, &kCenter};

struct Case
{
    const NamedLinetype& linetype;
    double linetypeScale;
    double pixelsPerUnit;
};

/// From patterns shorter than a pixel, through the edge of showing, to long ones. Beyond that edge, dashes and gaps
/// are whole pixels long, so that no renderer has to round their ends.
const Case kCases[] = {
    {kDashed, 1, 1}, {kDashed, 1, 2}, {kDashed, 1, 4}, {kDashed, 4, 3},  {kHidden, 1, 4},  {kHidden, 2, 8},
    {kDot, 3, 4},    {kDot, 10, 3},   {kDot, 4, 10},   {kDashDot, 1, 1}, {kDashDot, 2, 4}, {kDashDot, 4, 4},
    {kBorder, 1, 1}, {kBorder, 2, 2}, {kBorder, 4, 3}, {kDivide, 1, 1},  {kDivide, 2, 4},  {kCenter, 2, 4},
};

/// A straight stretch of a drawn line, in the pixels of the picture at one unit to a pixel; the zoom of a case
/// scales the drawing so that the stretches stay where they are in the picture.
struct Stretch
{
    const char* name;
    At from;
    At to;
};

// A line across, a line down, and a polyline that turns a rounded corner, so that one pattern runs on around it.
// None of them crosses the row or column along which another is measured.
const At kLineAcrossStart{-190, 120};
const At kLineAcrossEnd{170, 120};
const At kLineDownStart{180, 100};
const At kLineDownEnd{180, -140};
const At kPolylineStart{-190, 60};
const At kPolylineCorner{100, 60};
const At kPolylineAfterCorner{140, 20};
const At kPolylineEnd{140, -140};
/// A quarter of a circle, clockwise.
const double kQuarterTurnBulge = -std::tan(OdaPI / 8);
/// Where the polyline's straight stretches meet its arc, the arc's pixels lie beside them.
constexpr double kBesideTheArc = 4;
const Stretch kStretches[] = {
    {"line across", kLineAcrossStart, kLineAcrossEnd},
    {"line down", kLineDownStart, kLineDownEnd},
    {"polyline across", kPolylineStart, {kPolylineCorner.x - kBesideTheArc, kPolylineCorner.y}},
    {"polyline down", {kPolylineAfterCorner.x, kPolylineAfterCorner.y - kBesideTheArc}, kPolylineEnd},
};

/// How a renderer drew one stretch.
struct Measurement
{
    double litShare = 0.0;
    /// The widest of the dots within the stretch, for a pattern of dots alone; 0 for other patterns.
    int widestDot = 0;
    bool solid = false;
};

std::ostream& operator<<(std::ostream& out, const Measurement& measured)
{
    return out << std::fixed << std::setprecision(2) << measured.litShare << (measured.solid ? " solid" : "")
               << (measured.widestDot ? " dots " + std::to_string(measured.widestDot) : "");
}

/// Renderers start and end a line on its end pixels or next to them.
constexpr int kEndPixels = 1;
/// Renderers round each end of a dash their own way, and centre a pattern on a line or start it at the line's start.
constexpr double kLitShareTolerance = 0.04;

class Linetypes : public HostFixture
{
protected:
    Linetypes()
    {
        WzSettings().modelBackgroundColor = wzColorWord(kBackground.red(), kBackground.green(), kBackground.blue());
        for (const NamedLinetype* linetype : kLinetypes)
            m_linetypeIds.push_back(AddLinetype(Database(), linetype->name, linetype->dashes));
    }

    /// For each case, the measurement of each stretch.
    std::vector<std::vector<Measurement>> MeasureAll(const Renderer& renderer)
    {
        const std::unique_ptr<Surface> surface = renderer.createSurface(m_document, Database().modelLayoutId());
        surface->Render(kPicture);
        std::vector<std::vector<Measurement>> measurements;
        for (const Case& entry : kCases)
        {
            Draw(entry);
            CWzView& view = *surface->Device().GetActiveWzView();
            view.setView(OdGePoint3d::kOrigin + OdGeVector3d::kZAxis, OdGePoint3d::kOrigin, OdGeVector3d::kYAxis,
                         kPicture.width() / entry.pixelsPerUnit, kPicture.height() / entry.pixelsPerUnit);
            const QImage picture = surface->Render(kPicture);
            std::vector<Measurement>& measured = measurements.emplace_back();
            for (const Stretch& stretch : kStretches)
                measured.push_back(Measure(picture, view, stretch, entry));
        }
        return measurements;
    }

    /// Which model-space linetypes follow, with MSLTSCALE.
    void UseAnnotationScale(const OdString& name, double paperUnits, double drawingUnits)
    {
        const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::create(name, paperUnits, drawingUnits);
        Database().objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(scale);
        Database().setCANNOSCALE(scale);
        Database().setMSLTSCALE(true);
    }

    /// Multiplies the linetype scale of every case.
    double m_linetypeScaleFactor = 1.0;

private:
    static constexpr QSize kPicture{400, 300};

    void Draw(const Case& entry)
    {
        for (const OdDbObjectId& id : std::exchange(m_drawn, {}))
            Edit(id)->erase();
        const double unit = 1.0 / entry.pixelsPerUnit;
        const OdDbObjectId linetype = LinetypeId(entry.linetype);
        const auto place = [&](const At& from, const At& to) {
            return Line(from * unit, to * unit)
                .Linetype(linetype)
                .With(&OdDbEntity::setLinetypeScale, entry.linetypeScale * m_linetypeScaleFactor);
        };
        m_drawn.push_back(m_document.Add(place(kLineAcrossStart, kLineAcrossEnd)));
        m_drawn.push_back(m_document.Add(place(kLineDownStart, kLineDownEnd)));
        const Entity<OdDbPolyline> polyline;
        for (const auto& [point, bulge] :
             {std::pair(kPolylineStart, 0.0), std::pair(kPolylineCorner, kQuarterTurnBulge),
              std::pair(kPolylineAfterCorner, 0.0), std::pair(kPolylineEnd, 0.0)})
            polyline->addVertexAt(polyline->numVerts(), (point * unit).convert2d(), bulge);
        polyline.Linetype(linetype)
            .With(&OdDbEntity::setLinetypeScale, entry.linetypeScale * m_linetypeScaleFactor)
            .With(&OdDbPolyline::setPlinegen, true);
        m_drawn.push_back(m_document.Add(polyline));
    }

    OdDbObjectId LinetypeId(const NamedLinetype& linetype) const
    {
        const auto* found = std::find(std::begin(kLinetypes), std::end(kLinetypes), &linetype);
        return m_linetypeIds[std::size_t(found - std::begin(kLinetypes))];
    }

    static Measurement Measure(const QImage& picture, const CWzView& view, const Stretch& stretch, const Case& entry)
    {
        const double unit = 1.0 / entry.pixelsPerUnit;
        const auto pixel = [&](const At& point) {
            const OdGePoint3d onScreen = view.worldToDeviceMatrix() * (point * unit);
            return QPoint(int(std::floor(onScreen.x)), int(std::floor(onScreen.y)));
        };
        const std::vector<int> runs = RunsAlong(picture, pixel(stretch.from), pixel(stretch.to));
        const int length = std::accumulate(runs.begin(), runs.end(), 0);
        // The runs alternate between ink and background, ink first.
        std::vector<int> inked;
        for (std::size_t i = 0; i < runs.size(); i += 2)
            inked.push_back(runs[i]);

        Measurement measured;
        measured.litShare = double(std::accumulate(inked.begin(), inked.end(), 0)) / length;
        const bool blankStart = runs.size() > 1 && runs[0] == 0 && runs[1] <= kEndPixels;
        const bool blankEnd = runs.size() % 2 == 0 && runs.back() <= kEndPixels;
        measured.solid = runs.size() - (blankStart ? 2 : 0) - (blankEnd ? 1 : 0) == 1;
        const bool dotsAlone = std::none_of(entry.linetype.dashes.begin(), entry.linetype.dashes.end(),
                                            [](double dash) { return dash > 0; });
        // The first and last may be cut by the ends of the stretch.
        if (dotsAlone && inked.size() > 2)
            measured.widestDot = *std::max_element(inked.begin() + 1, inked.end() - 1);
        return measured;
    }

    /// The lengths of the alternating runs of ink and background from one pixel towards another in a row or a
    /// column, the first of ink and perhaps empty. Renderers round a line along the edges of pixels into the row or
    /// column on either side, so a pixel counts as inked when it or a neighbour beside the line is.
    static std::vector<int> RunsAlong(const QImage& picture, QPoint from, QPoint to)
    {
        const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        const QPoint step = (to - from) / length;
        const QPoint aside(step.y(), step.x());
        std::vector<int> runs{0};
        bool wasInked = true;
        for (int i = 0; i < length; ++i)
        {
            const QPoint at = from + step * i;
            const bool inked = IsInkAt(picture, at - aside) || IsInkAt(picture, at) || IsInkAt(picture, at + aside);
            if (inked != wasInked)
                runs.push_back(0);
            ++runs.back();
            wasInked = inked;
        }
        return runs;
    }

    static bool IsInkAt(const QImage& picture, QPoint pixel)
    {
        const QRgb color = picture.pixel(pixel);
        return std::max({std::abs(qRed(color) - kBackground.red()), std::abs(qGreen(color) - kBackground.green()),
                         std::abs(qBlue(color) - kBackground.blue())}) > kColorTolerance;
    }

    std::vector<OdDbObjectId> m_linetypeIds;
    std::vector<OdDbObjectId> m_drawn;
};

std::string Describe(const Case& entry)
{
    std::ostringstream out;
    out << entry.linetype.name << " at linetype scale " << entry.linetypeScale << ", " << entry.pixelsPerUnit
        << " pixels a unit";
    return out.str();
}

void ExpectAlike(const std::vector<std::vector<Measurement>>& measured,
                 const std::vector<std::vector<Measurement>>& expected)
{
    for (std::size_t i = 0; i < std::size(kCases); ++i)
    {
        SCOPED_TRACE(Describe(kCases[i]));
        for (std::size_t j = 0; j < std::size(kStretches); ++j)
        {
            SCOPED_TRACE(kStretches[j].name);
            const Measurement& got = measured[i][j];
            const Measurement& want = expected[i][j];
            EXPECT_EQ(got.solid, want.solid) << got << " against " << want;
            EXPECT_NEAR(got.litShare, want.litShare, kLitShareTolerance) << got << " against " << want;
            EXPECT_EQ(got.widestDot, want.widestDot) << got << " against " << want;
        }
    }
}
} // namespace

TEST_F(Linetypes, LookAlikeOnEveryRenderer)
{
    // The painter that vectorises every entity in every pass is the plainest road from a pattern to its pixels.
    const Renderer reference = DirectPainter();
    const auto expected = MeasureAll(reference);
    for (const Renderer& renderer : AllRenderers())
    {
        if (renderer.name == reference.name)
            continue;
        SCOPED_TRACE(renderer.name);
        ExpectAlike(MeasureAll(renderer), expected);
    }
}

TEST_F(Linetypes, FollowTheAnnotationScaleInModelSpaceOnEveryRenderer)
{
    m_linetypeScaleFactor = 2.0;
    const auto expected = MeasureAll(DirectPainter());
    m_linetypeScaleFactor = 1.0;
    UseAnnotationScale("1:2", 1.0, 2.0);
    for (const Renderer& renderer : AllRenderers())
    {
        SCOPED_TRACE(renderer.name);
        ExpectAlike(MeasureAll(renderer), expected);
    }
}

TEST_F(Linetypes, DashByTheSizeOfANegativeScaleOnEveryRenderer)
{
    // Drawings that other programs wrote may carry a negative linetype scale; its size is what the pattern shows.
    const auto expected = MeasureAll(DirectPainter());
    m_linetypeScaleFactor = -1.0;
    for (const Renderer& renderer : AllRenderers())
    {
        SCOPED_TRACE(renderer.name);
        ExpectAlike(MeasureAll(renderer), expected);
    }
}
