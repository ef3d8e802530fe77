// The roads that a user takes, against the pixels that each entity draws alone: a click through the input manager
// and the select tracker, and a window or a crossing dragged with real events, over the scene of every kind of
// entity, in several views and under a turned UCS.
//
// WZ_SELECTION_SEED runs one seed of its own, and WZ_SELECTION_ROUNDS sets how many clicks and drags a seed makes.

#include "commands/trackers/WzCursor.h"
#include "input/TrackerFixture.h"
#include "sdk/db/views/OdDbLayout.h"
#include "selection/SeenFixture.h"
#include "support/Environment.h"

namespace
{
using Seen::Contour;

/// A way of looking at the scene: its camera, and the UCS that the pointer's points lie in.
struct Look
{
    const char* name;
    OdGePoint3d position;
    OdGeVector3d up;
    double width;
    OdGsView::Projection projection = OdGsView::kParallel;
    /// The UCS's axes, turned from the world's by this.
    OdGeMatrix3d ucs;
};

const OdGePoint3d kTarget(10.5, 8, 0);

const Look kLooks[] = {
    {"plan", kTarget + OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 48, OdGsView::kParallel, {}},
    {"twisted", kTarget + OdGeVector3d::kZAxis, OdGeVector3d(-0.5, 0.866, 0), 54, OdGsView::kParallel, {}},
    {"parallel under a turned ucs",
     {40, -32, 40},
     OdGeVector3d::kZAxis,
     60,
     OdGsView::kParallel,
     OdGeMatrix3d::rotation(0.9, OdGeVector3d(1, 0.3, 0).normal()) * OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis)},
    {"perspective", {40, -32, 40}, OdGeVector3d::kZAxis, 60, OdGsView::kPerspective, {}},
    {"plan of a turned ucs", kTarget + OdGeVector3d(0.3, -0.4, 1).normal() * 50,
     OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis) * OdGeVector3d::kYAxis, 56, OdGsView::kParallel,
     OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis)},
};

class WhatIsSeenByHand : public testing::WithParamInterface<WzRenderer>, public SeenFixture<TrackerFixture>
{
protected:
    WhatIsSeenByHand() : SeenFixture(GetParam()) {}

    void Show(const Look& look)
    {
        const OdGeMatrix3d& turn = look.ucs;
        Viewport()->setUcs(kTarget, turn * OdGeVector3d::kXAxis, turn * OdGeVector3d::kYAxis);
        View().StartTransaction();
        View().setView(look.position, kTarget, look.up, look.width, look.width * 0.75, look.projection);
        View().EndTransaction();
        // The pictures of the entities must show neither the cursor nor a highlight.
        Input().MainSelection().Clear();
        MoveToPixel({1, 1});
        Input().GetCursor()->Hide();
        LookAtEach();
    }

    static Contour Box(const QPoint& a, const QPoint& b)
    {
        return {{QPointF(a), QPointF(b.x(), a.y()), QPointF(b), QPointF(a.x(), b.y())}, true};
    }
    static Contour PickBox(const QPoint& at)
    {
        const int reach = WzSettings().pickBox;
        return Box(at - QPoint(reach, reach), at + QPoint(reach, reach));
    }
    /// Whether the pointer may press there: within the entered viewport's clip, when there is one.
    bool IsInReach(const QPointF& at, double margin) const
    {
        return !m_reach || (m_reach->Contains(at) && m_reach->DistanceTo(at) > margin);
    }
    /// Whether a box between the corners lies wholly within the reach.
    bool IsInReach(const Contour& box) const
    {
        if (!m_reach)
            return true;
        for (std::size_t i = 0; i < box.points.size(); ++i)
        {
            const QPointF& from = box.points[i];
            const QPointF& to = box.points[(i + 1) % box.points.size()];
            const int steps = int(std::hypot(to.x() - from.x(), to.y() - from.y())) + 1;
            for (int step = 0; step <= steps; ++step)
                if (!IsInReach(from + (to - from) * (double(step) / steps), Seen::kEdge))
                    return false;
        }
        return std::ranges::none_of(m_reach->points, [&](const QPointF& corner) { return box.Contains(corner); });
    }

    /// A place where a click finds nothing, so that a press there starts a box.
    std::optional<QPoint> EmptyPlace(Seen::Contours& contours)
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const QPoint at = contours.Point().toPoint();
            if (!IsInReach(at, Seen::kEdge))
                continue;
            const Contour box = PickBox(at);
            if (std::all_of(m_ink.begin(), m_ink.end(), [&](const Seen::Ink& ink) {
                    return Seen::ForCrossing(ink, box, false) == Seen::Verdict::MustNot;
                }))
                return at;
        }
        return {};
    }

    void ClickOnSeed(unsigned seed, int rounds)
    {
        Seen::Contours contours(seed, QSizeF(m_picture.size()) / m_picture.devicePixelRatio());
        CWzSelectionSetImpl& selection = Input().MainSelection();
        for (int round = 0; round < rounds; ++round)
        {
            const QPoint at = (round % 2 ? contours.Point() : NearInk(contours)).toPoint();
            if (!IsInReach(at, WzSettings().pickBox + Seen::kEdge))
                continue;
            selection.Clear();
            MoveToPixel(at);
            const OdDbObjectId previewed = Input().GetSelectionPreviewData();
            Press();
            Release();
            JudgeSingle(selection, "a click", PickBox(at));
            JudgePreview(previewed, selection, PickBox(at));
            Key(Qt::Key_Escape); // ends the box that a click on nothing starts

            const std::optional<QPoint> first = EmptyPlace(contours);
            if (!first)
                continue;
            const QPoint second = contours.Point().toPoint();
            const Contour box = Box(*first, second);
            if ((second - *first).manhattanLength() < 2 * QApplication::startDragDistance() || !IsInReach(box))
                continue;
            selection.Clear();
            MoveToPixel(*first);
            Press();
            MoveToPixel((*first + second) / 2, Qt::LeftButton);
            MoveToPixel(second, Qt::LeftButton);
            Release();
            if (second.x() > first->x())
                Judge(selection, "a window dragged", box, WindowVerdict(box));
            else
                Judge(selection, "a crossing dragged", box, CrossingVerdict(box));
            Key(Qt::Key_Escape);
        }
    }

    /// What lights under the pointer is what the pick box must or may take, and what the click then takes.
    void JudgePreview(const OdDbObjectId& previewed, const CWzSelectionSetImpl& selection, const Contour& box)
    {
        bool anyMust = false;
        for (std::size_t i = 0; i < m_scene.size(); ++i)
        {
            const Seen::Verdict expected = Seen::ForCrossing(m_ink[i], box, m_scene[i].outlineOnly,
                                                             m_scene[i].fine ? Seen::kFineEdge : Seen::kEdge);
            anyMust = anyMust || expected == Seen::Verdict::Must;
            if (m_scene[i].id == previewed && expected == Seen::Verdict::MustNot)
                Note("the light under the pointer", box, i, expected);
        }
        const bool tookOther = !previewed.isNull() && !selection.IsMember(previewed);
        if ((anyMust && previewed.isNull()) || tookOther)
        {
            std::ostringstream text;
            text << m_context << ", the light under the pointer " << box.Describe() << ": "
                 << (previewed.isNull() ? "lit nothing" : "the click took another");
            m_findings.push_back(text.str());
        }
    }

    /// Where presses count, in the window's logical pixels: the clip of the viewport that the user has entered.
    std::optional<Contour> m_reach;
};

TEST_P(WhatIsSeenByHand, ClicksAndDraggedBoxesTakeWhatThePicturesShowInEveryView)
{
    const int rounds = PositiveFromEnvironment("WZ_SELECTION_ROUNDS", 4);
    for (const Look& look : kLooks)
    {
        Show(look);
        for (const unsigned seed : Seen::Seeds({5, 17}))
        {
            m_context = std::string(look.name) + ", seed " + std::to_string(seed);
            ClickOnSeed(seed, rounds);
        }
    }
    Report();
}

/// On a sheet, inside a clipped viewport that the user has entered: clicks and boxes take what it shows.
TEST_P(WhatIsSeenByHand, ClicksAndDraggedBoxesInAViewportOfASheetTakeWhatItShows)
{
    const OdDbObjectId sheet = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
    const OdDbObjectId viewport = AddViewport({110, 100}, 120, 90);
    const OdDbObjectId boundary = Add(ClosedPolyline({{52, 58}, {168, 62}, {165, 140}, {110, 120}, {55, 142}}), sheet);
    Edit<OdDbViewport>(viewport)->setNonRectClipEntityId(boundary);
    Edit<OdDbViewport>(viewport)->setNonRectClipOn();
    Database().setCurrentLayout(SheetId());
    Window().ShowLayout(SheetId());
    Screen();
    View().StartTransaction();
    LookAt({110, 100}, 2.8);
    View().EndTransaction();
    CWzView& model = *Database().GetWzView(viewport);
    model.StartTransaction();
    model.setView({10.5, 8, 1}, {10.5, 8, 0}, OdGeVector3d(0.5, 0.866, 0), 56, 42);
    model.EndTransaction();
    // What lies beyond the clip is not shown, so presses and boxes keep within it.
    m_reach.emplace();
    for (const At& corner : Outline{{52, 58}, {168, 62}, {165, 140}, {110, 120}, {55, 142}})
        m_reach->points.push_back(QPointF(Pixel(corner)));
    Database().setActiveViewportId(viewport);
    ASSERT_EQ(&View(), &model);

    Input().MainSelection().Clear();
    MoveToPixel({1, 1});
    Input().GetCursor()->Hide();
    LookAtEach();
    for (const unsigned seed : Seen::Seeds({5, 17}))
    {
        m_context = "entered viewport, seed " + std::to_string(seed);
        ClickOnSeed(seed, PositiveFromEnvironment("WZ_SELECTION_ROUNDS", 4));
    }
    Report();
}

WZ_RUN_IN_EVERY_WINDOW(WhatIsSeenByHand);
} // namespace
