#pragma once

// The fixture of the differential selection tests: the scene of every kind of entity on some fixture's surface, the
// pixels that each of its entities draws alone, and the judging of a selection set against them.

#include "selection/SeenScene.h"
#include "selection/SelectionFixture.h"

#include <QDir>
#include <QPainter>

#include <iostream>
#include <map>
#include <sstream>

/// Base is a fixture with a drawing and a view: the selection fixture, or one with an interactive window.
template <class Base>
class SeenFixture : public Base
{
protected:
    using Contour = Seen::Contour;
    using Verdict = Seen::Verdict;

    template <class... Arguments>
    explicit SeenFixture(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...)
    {
        m_scene = Seen::BuildScene(this->Database(), [this](OdDbEntity* entity, const OdDbObjectId& block) {
            return this->Add(entity, block);
        });
        for (const Seen::Member& member : m_scene)
            if (!member.ground.isNull())
                this->Erase(member.ground);
    }
    /// The pixels of each entity drawn alone, and then the whole scene once more.
    void LookAtEach()
    {
        for (const Seen::Member& member : m_scene)
            this->Erase(member.id);
        const QImage blank = this->Render();
        m_ink.clear();
        for (const Seen::Member& member : m_scene)
        {
            QImage without = blank;
            // Set back from the entity, away from the eye, so that a depth test cannot put it in front.
            const OdGeVector3d back = (this->View().target() - this->View().position()).normal() * Seen::kGroundSetBack;
            if (!member.ground.isNull())
            {
                this->Erase(member.ground, false);
                Edit<OdDbEntity>(member.ground)->transformBy(OdGeMatrix3d::translation(back));
                without = this->Render();
            }
            this->Erase(member.id, false);
            if (!member.dashes.isNull())
                Edit<OdDbEntity>(member.id)->setLinetype(this->Database().getLinetypeContinuousId());
            m_ink.emplace_back(this->Render(), without);
            if (!member.dashes.isNull())
                Edit<OdDbEntity>(member.id)->setLinetype(member.dashes);
            this->Erase(member.id);
            if (!member.ground.isNull())
            {
                Edit<OdDbEntity>(member.ground)->transformBy(OdGeMatrix3d::translation(-back));
                this->Erase(member.ground);
            }
        }
        for (const Seen::Member& member : m_scene)
            this->Erase(member.id, false);
        m_picture = this->Render();
        FindOverlaps();
    }

    // Between the window's logical pixels and the world, through the target's plane.
    OdGePoint3d WorldAt(const QPointF& pixel) const
    {
        // The eye's plane z = 0 holds the target, where even a perspective maps the eye's x and y affinely.
        const OdGeMatrix3d toScreen = this->View().getEyeToScreenMatrix();
        const OdGePoint3d origin = toScreen * OdGePoint3d::kOrigin;
        const OdGeVector3d alongX = toScreen * OdGePoint3d(1, 0, 0) - origin;
        const OdGeVector3d alongY = toScreen * OdGePoint3d(0, 1, 0) - origin;
        const double determinant = alongX.x * alongY.y - alongX.y * alongY.x;
        const double dx = pixel.x() - origin.x;
        const double dy = pixel.y() - origin.y;
        const OdGePoint3d eye((dx * alongY.y - dy * alongY.x) / determinant,
                              (alongX.x * dy - alongX.y * dx) / determinant, 0);
        return this->View().getEyeToWorldTransform() * eye;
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
        return (this->View().getWorldToEyeTransform() * WorldAt({1, 0}))
            .distanceTo(this->View().getWorldToEyeTransform() * WorldAt({0, 0}));
    }

    /// Holds what the set took against each entity's verdict, and notes what differs.
    void Judge(const CWzSelectionSetImpl& set, const std::string& what, const Contour& contour,
               const std::function<Verdict(const Seen::Member&, const Seen::Ink&)>& verdict)
    {
        for (std::size_t i = 0; i < m_scene.size(); ++i)
        {
            const Verdict expected = Passes(m_scene[i]) ? verdict(m_scene[i], m_ink[i]) : Verdict::MustNot;
            const bool taken = set.IsMember(m_scene[i].id);
            ++m_counts[int(expected)];
            if ((expected == Verdict::Must && !taken) || (expected == Verdict::MustNot && taken))
                Note(what, contour, i, expected);
        }
    }

    /// The pixels that more than one entity inks, where a single pick must choose.
    void FindOverlaps()
    {
        std::map<std::pair<int, int>, int> inkings;
        for (const Seen::Ink& ink : m_ink)
            for (const QPointF& p : ink.All())
                ++inkings[{int(p.x() * ink.Ratio()), int(p.y() * ink.Ratio())}];
        m_overlaps.clear();
        const double ratio = m_picture.devicePixelRatio();
        for (const auto& [pixel, count] : inkings)
            if (count > 1)
                m_overlaps.emplace_back((pixel.first + 0.5) / ratio, (pixel.second + 0.5) / ratio);
    }
    /// Where entities overlap, or near some ink when none do.
    QPointF AtAnOverlap(Seen::Contours& contours)
    {
        if (m_overlaps.empty())
            return NearInk(contours);
        return m_overlaps[std::size_t(contours.Between(0, double(m_overlaps.size()) - 1e-9))];
    }

    /// Whether the filters of the selections let the entity in.
    bool Passes(const Seen::Member& member) const { return !m_passes || m_passes(member); }

    /// Near the ink of a random entity, where a pick has something to choose from.
    QPointF NearInk(Seen::Contours& contours)
    {
        const Seen::Ink& ink = m_ink[std::size_t(contours.Between(0, double(m_ink.size()) - 1e-9))];
        if (ink.Rim().empty())
            return contours.Point();
        const QPointF& p = ink.Rim()[std::size_t(contours.Between(0, double(ink.Rim().size()) - 1e-9))];
        return p + QPointF(contours.Between(-5, 5), contours.Between(-5, 5));
    }

    static auto WindowVerdict(const Contour& contour)
    {
        return [contour](const Seen::Member& member, const Seen::Ink& ink) {
            return Seen::ForWindow(ink, contour, member.outlineOnly, member.fine ? Seen::kFineEdge : Seen::kEdge);
        };
    }
    static auto CrossingVerdict(const Contour& contour)
    {
        return [contour](const Seen::Member& member, const Seen::Ink& ink) {
            return Seen::ForCrossing(ink, contour, member.outlineOnly, member.fine ? Seen::kFineEdge : Seen::kEdge);
        };
    }
    static auto FenceVerdict(const Contour& fence)
    {
        return [fence](const Seen::Member& member, const Seen::Ink& ink) {
            return Seen::ForFence(ink, fence, member.fine);
        };
    }

    /// A single pick takes one of those that its aperture must take, or none when it must take none, and never one
    /// that it must leave. Without a preview to follow, it takes the one drawn last, which lies on top: none that must
    /// be taken comes later in the scene, which is in the order of drawing.
    void JudgeSingle(const CWzSelectionSetImpl& set, const std::string& what, const Contour& aperture,
                     bool topmost = false)
    {
        bool anyMust = false;
        std::string must;
        std::optional<std::size_t> lastMust;
        std::optional<std::size_t> chosen;
        for (std::size_t i = 0; i < m_scene.size(); ++i)
        {
            const Verdict expected = Passes(m_scene[i])
                                         ? Seen::ForCrossing(m_ink[i], aperture, m_scene[i].outlineOnly,
                                                             m_scene[i].fine ? Seen::kFineEdge : Seen::kEdge)
                                         : Verdict::MustNot;
            anyMust = anyMust || expected == Verdict::Must;
            if (expected == Verdict::Must)
            {
                must += (must.empty() ? "" : ", ") + m_scene[i].name;
                lastMust = i;
            }
            if (set.IsMember(m_scene[i].id))
                chosen = i;
            if (expected == Verdict::MustNot && set.IsMember(m_scene[i].id))
                Note(what, aperture, i, expected);
        }
        const std::size_t taken = set.GetIdArray().size();
        m_singles += taken == 1;
        m_picksAmongSeveral += must.find(',') != std::string::npos;
        if (taken > 1 || (anyMust && taken == 0))
        {
            std::ostringstream text;
            text << m_context << ", " << what << " " << aperture.Describe() << ": took " << taken
                 << " of those it must take (" << must << ")";
            m_findings.push_back(text.str());
        }
        else if (topmost && taken == 1 && chosen && lastMust && *lastMust > *chosen)
        {
            std::ostringstream text;
            text << m_context << ", " << what << " " << aperture.Describe() << ": took the " << m_scene[*chosen].name
                 << " from under the " << m_scene[*lastMust].name;
            m_findings.push_back(text.str());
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

    void Report()
    {
        std::cerr << "verdicts: " << m_counts[0] << " taken, " << m_counts[1] << " left, " << m_counts[2] << " open; "
                  << m_singles << " single picks took one, " << m_picksAmongSeveral << " among several\n";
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
    int m_singles = 0;
    /// Single picks among several that they must take.
    int m_picksAmongSeveral = 0;
    std::vector<QPointF> m_overlaps;
    /// What the filters of the selections let in; everything when empty.
    std::function<bool(const Seen::Member&)> m_passes;
};
