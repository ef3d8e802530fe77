// Every selection operation against the pixels that each entity draws alone: for random windows, polygons, fences and
// picks over a scene of every kind of entity, in several views, what the set takes must be what the picture shows.
//
// Each seed draws its own contours; WZ_SELECTION_SEED runs that one seed, and WZ_SELECTION_ROUNDS sets how many
// contours of each kind a seed draws (a few by default, so that the suite stays quick).

#include "selection/SeenScene.h"
#include "selection/SelectionFixture.h"
#include "support/Environment.h"

#include <QDir>
#include <QPainter>

#include <sstream>

namespace
{
using Seen::Contour;
using Seen::Verdict;

constexpr double kPickPixels = 3.0;

/// A way of looking at the scene, and its name in a failure.
struct Look
{
    const char* name;
    std::function<void(CWzView&)> set;
};

const Look kLooks[] = {
    {"plan", [](CWzView& view) { view.setView({10.5, 8, 1}, {10.5, 8, 0}, OdGeVector3d::kYAxis, 48, 36); }},
    {"twisted",
     [](CWzView& view) { view.setView({10.5, 8, 1}, {10.5, 8, 0}, OdGeVector3d(-0.5, 0.866, 0), 54, 40.5); }},
    {"plan of a turned ucs",
     [](CWzView& view) {
         const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.6, OdGeVector3d(1, 1, 0).normal()) *
                                   OdGeMatrix3d::rotation(0.4, OdGeVector3d::kZAxis);
         const OdGeVector3d z = turn * OdGeVector3d::kZAxis;
         view.setView(OdGePoint3d(10.5, 8, 0) + z * 50, {10.5, 8, 0}, turn * OdGeVector3d::kYAxis, 56, 42);
     }},
    {"parallel",
     [](CWzView& view) {
         view.setView({40, -32, 40}, {10.5, 8, 0}, OdGeVector3d::kZAxis, 60, 45, OdGsView::kParallel);
     }},
    {"perspective",
     [](CWzView& view) {
         view.setView({40, -32, 40}, {10.5, 8, 0}, OdGeVector3d::kZAxis, 60, 45, OdGsView::kPerspective);
     }},
    {"shaded perspective",
     [](CWzView& view) {
         view.setView({-20, -30, 30}, {10.5, 8, 0}, OdGeVector3d::kZAxis, 60, 45, OdGsView::kPerspective);
         view.setMode(OdGsView::kGouraudShaded);
     }},
    {"shaded parallel from below",
     [](CWzView& view) {
         view.setView({30, 20, -40}, {10.5, 8, 0}, OdGeVector3d::kZAxis, 60, 45, OdGsView::kParallel);
         view.setMode(OdGsView::kFlatShadedWithWireframe);
     }},
};

class WhatIsSeen : public testing::WithParamInterface<Renderer>, public SelectionFixture
{
protected:
    WhatIsSeen() : SelectionFixture(GetParam())
    {
        m_scene = Seen::BuildScene(Database(), [this](OdDbEntity* entity, const OdDbObjectId& block) {
            const OdDbObjectId id = Add(entity, block);
            return id;
        });
        for (const Seen::Member& member : m_scene)
            if (!member.ground.isNull())
                Erase(member.ground);
    }

    /// The pixels of each entity drawn alone, and then the whole scene once more.
    void LookAtEach()
    {
        for (const Seen::Member& member : m_scene)
            Erase(member.id);
        const QImage blank = Render();
        m_ink.clear();
        for (const Seen::Member& member : m_scene)
        {
            QImage without = blank;
            if (!member.ground.isNull())
            {
                Erase(member.ground, false);
                without = Render();
            }
            Erase(member.id, false);
            if (!member.dashes.isNull())
                Edit<OdDbEntity>(member.id)->setLinetype(Database().getLinetypeContinuousId());
            m_ink.emplace_back(Render(), without);
            if (!member.dashes.isNull())
                Edit<OdDbEntity>(member.id)->setLinetype(member.dashes);
            Erase(member.id);
            if (!member.ground.isNull())
                Erase(member.ground);
        }
        for (const Seen::Member& member : m_scene)
            Erase(member.id, false);
        m_picture = Render();
    }

    // Between the window's logical pixels and the world, through the target's plane.
    OdGePoint3d WorldAt(const QPointF& pixel) const
    {
        // The eye's plane z = 0 holds the target, where even a perspective maps the eye's x and y affinely.
        const OdGeMatrix3d toScreen = View().getEyeToScreenMatrix();
        const OdGePoint3d origin = toScreen * OdGePoint3d::kOrigin;
        const OdGeVector3d alongX = toScreen * OdGePoint3d(1, 0, 0) - origin;
        const OdGeVector3d alongY = toScreen * OdGePoint3d(0, 1, 0) - origin;
        const double determinant = alongX.x * alongY.y - alongX.y * alongY.x;
        const double dx = pixel.x() - origin.x;
        const double dy = pixel.y() - origin.y;
        const OdGePoint3d eye((dx * alongY.y - dy * alongY.x) / determinant,
                              (alongX.x * dy - alongX.y * dx) / determinant, 0);
        return View().getEyeToWorldTransform() * eye;
    }
    OdGePoint3dArray WorldAt(const Contour& contour) const
    {
        OdGePoint3dArray points;
        for (const QPointF& p : contour.points)
            points.push_back(WorldAt(p));
        return points;
    }
    double EyeUnitsPerPixel() const
    {
        return (View().getWorldToEyeTransform() * WorldAt({1, 0})).distanceTo(
            View().getWorldToEyeTransform() * WorldAt({0, 0}));
    }

    /// Holds what the set took against each entity's verdict, and notes what differs.
    void Judge(const std::string& what, const Contour& contour,
               const std::function<Verdict(const Seen::Member&, const Seen::Ink&)>& verdict)
    {
        for (std::size_t i = 0; i < m_scene.size(); ++i)
        {
            const Verdict expected = verdict(m_scene[i], m_ink[i]);
            const bool taken = m_set->IsMember(m_scene[i].id);
            ++m_counts[int(expected)];
            if ((expected == Verdict::Must && !taken) || (expected == Verdict::MustNot && taken))
                Note(what, contour, i, expected);
        }
    }

    void Note(const std::string& what, const Contour& contour, std::size_t member, Verdict expected)
    {
        std::ostringstream text;
        text << m_context << ", " << what << " " << contour.Describe() << ": the " << m_scene[member].name << " "
             << Seen::NameOf(expected);
        m_findings.push_back(text.str());
        SavePicture(contour, member);
    }

    /// Into WZ_SELECTION_PICTURES, when it names a folder: the scene, the entity's ink and the contour.
    void SavePicture(const Contour& contour, std::size_t member)
    {
        const QString folder = qEnvironmentVariable("WZ_SELECTION_PICTURES");
        if (folder.isEmpty() || m_saved > 40)
            return;
        const Seen::Ink& ink = m_ink[member];
        QRectF box;
        for (const QPointF& p : ink.All())
            box |= QRectF(p - QPointF(0.5, 0.5), QSizeF(1, 1));
        box.adjust(-12, -12, 12, 12);
        constexpr double kZoom = 6;
        QImage picture((box.size() * kZoom).toSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(kZoom, kZoom);
        painter.translate(-box.topLeft());
        painter.setPen(Qt::NoPen);
        for (const QPointF& p : ink.All())
            painter.fillRect(QRectF(p - QPointF(0.5, 0.5) / ink.Ratio(), QSizeF(1, 1) / ink.Ratio()), Qt::black);
        for (const QPointF& p : ink.Rim())
            painter.fillRect(QRectF(p - QPointF(0.5, 0.5) / ink.Ratio(), QSizeF(1, 1) / ink.Ratio()), Qt::red);
        painter.setPen(QPen(Qt::blue, 0));
        QPolygonF polygon;
        for (const QPointF& p : contour.points)
            polygon << p;
        contour.closed ? painter.drawPolygon(polygon) : painter.drawPolyline(polygon);
        painter.end();
        QDir().mkpath(folder);
        picture.save(QString("%1/%2.png").arg(folder).arg(m_saved++));
        m_picture.save(QString("%1/scene-%2.png").arg(folder).arg(m_saved - 1));
    }

    /// Every operation on a seed's contours, in the view as it stands.
    void SelectOnSeed(unsigned seed, int rounds)
    {
        const CWzView* view = DrawnView();
        Seen::Contours contours(seed, QSizeF(m_picture.size()) / m_picture.devicePixelRatio());
        const auto windowVerdict = [](const Contour& c) {
            return [c](const Seen::Member& member, const Seen::Ink& ink) {
                return Seen::ForWindow(ink, c, member.outlineOnly);
            };
        };
        const auto crossingVerdict = [](const Contour& c) {
            return [c](const Seen::Member& member, const Seen::Ink& ink) {
                return Seen::ForCrossing(ink, c, member.outlineOnly);
            };
        };
        for (int round = 0; round < rounds; ++round)
        {
            const Contour box = contours.Rectangle();
            const OdGePoint3d first = WorldAt(box.points[0]);
            const OdGePoint3d second = WorldAt(box.points[2]);
            m_set->Clear();
            m_set->SelectByWindow(first, second, view, nullptr);
            Judge("SelectByWindow", box, windowVerdict(box));
            m_set->Clear();
            m_set->SelectByCrossingWindow(first, second, view, nullptr);
            Judge("SelectByCrossingWindow", box, crossingVerdict(box));

            const Contour polygon = contours.Polygon();
            m_set->Clear();
            m_set->SelectByPolygon(WorldAt(polygon), view, nullptr);
            Judge("SelectByPolygon", polygon, windowVerdict(polygon));
            m_set->Clear();
            m_set->SelectByCrossingPolygon(WorldAt(polygon), view, nullptr);
            Judge("SelectByCrossingPolygon", polygon, crossingVerdict(polygon));

            const Contour fence = contours.Fence();
            m_set->Clear();
            m_set->SelectByFence(WorldAt(fence), view, nullptr);
            Judge("SelectByFence", fence, [&fence](const Seen::Member& member, const Seen::Ink& ink) {
                return Seen::ForFence(ink, fence, member.fine);
            });

            const QPointF at = contours.Point();
            const Contour aperture{{at + QPointF(-kPickPixels, -kPickPixels), at + QPointF(kPickPixels, -kPickPixels),
                                    at + QPointF(kPickPixels, kPickPixels), at + QPointF(-kPickPixels, kPickPixels)}};
            m_set->Clear();
            m_set->SelectByPoint(WorldAt(at), kPickPixels * EyeUnitsPerPixel(), view, nullptr, false);
            Judge("SelectByPoint", aperture, crossingVerdict(aperture));
            JudgeSinglePick(at, aperture);
        }
    }

    /// One of those that the aperture must take, or none when it takes none, and never one that it must leave.
    void JudgeSinglePick(const QPointF& at, const Contour& aperture)
    {
        m_set->Clear();
        m_set->SelectByPoint(WorldAt(at), kPickPixels * EyeUnitsPerPixel(), DrawnView(), nullptr, true);
        const Ids taken = Members();
        bool anyMust = false;
        for (std::size_t i = 0; i < m_scene.size(); ++i)
        {
            const Verdict expected = Seen::ForCrossing(m_ink[i], aperture, m_scene[i].outlineOnly);
            anyMust = anyMust || expected == Verdict::Must;
            if (expected == Verdict::MustNot && m_set->IsMember(m_scene[i].id))
                Note("SelectByPoint single", aperture, i, expected);
        }
        if (taken.size() > 1 || (anyMust && taken.empty()))
        {
            std::ostringstream text;
            text << m_context << ", SelectByPoint single " << aperture.Describe() << ": took " << taken.size();
            m_findings.push_back(text.str());
        }
    }

    void Report()
    {
        std::cerr << "verdicts: " << m_counts[0] << " taken, " << m_counts[1] << " left, " << m_counts[2]
                  << " open\n";
        std::ostringstream text;
        for (std::size_t i = 0; i < std::min<std::size_t>(m_findings.size(), 40); ++i)
            text << m_findings[i] << '\n';
        EXPECT_TRUE(m_findings.empty()) << m_findings.size() << " findings:\n" << text.str();
    }

    std::vector<Seen::Member> m_scene;
    std::vector<Seen::Ink> m_ink;
    QImage m_picture;
    std::string m_context;
    std::vector<std::string> m_findings;
    int m_saved = 0;
    int m_counts[3] = {};
};

TEST_P(WhatIsSeen, EverySelectionTakesWhatThePicturesShowInEveryView)
{
    const int rounds = PositiveFromEnvironment("WZ_SELECTION_ROUNDS", 4);
    for (const Look& look : kLooks)
    {
        look.set(View());
        LookAtEach();
        for (const unsigned seed : Seen::Seeds({3, 11}))
        {
            m_context = std::string(look.name) + ", seed " + std::to_string(seed);
            SelectOnSeed(seed, rounds);
        }
    }
    Report();
}

INSTANTIATE_TEST_SUITE_P(, WhatIsSeen, testing::ValuesIn(AllRenderers()), testing::PrintToStringParamName());
} // namespace
