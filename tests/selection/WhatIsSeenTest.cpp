// Every selection operation against the pixels that each entity draws alone: for random windows, polygons, fences and
// picks over a scene of every kind of entity, in several views, what the set takes must be what the picture shows.
//
// Each seed draws its own contours; WZ_SELECTION_SEED runs that one seed, and WZ_SELECTION_ROUNDS sets how many
// contours of each kind a seed draws (a few by default, so that the suite stays quick).

#include "kernel/WzResbuf.h"
#include "kernel/WzResources.h"
#include "selection/SeenFixture.h"
#include "support/Environment.h"

namespace
{
constexpr double kPickPixels = 3.0;

/// A way of looking at the scene, and its name in a failure.
struct Look
{
    const char* name;
    std::function<void(CWzView&)> set;
};

const Look kLooks[] = {
    {"plan",
     [](CWzView& view) {
         view.setView({10.5, 8, 1}, {10.5, 8, 0}, OdGeVector3d::kYAxis, 48, 36);
     }},
    {"twisted",
     [](CWzView& view) {
         view.setView({10.5, 8, 1}, {10.5, 8, 0}, OdGeVector3d(-0.5, 0.866, 0), 54, 40.5);
     }},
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

class WhatIsSeen : public testing::WithParamInterface<Renderer>, public SeenFixture<SelectionFixture>
{
protected:
    WhatIsSeen() : SeenFixture(GetParam()) {}

    /// Every operation on a seed's contours, in the view as it stands.
    void SelectOnSeed(unsigned seed, int rounds)
    {
        const CWzView* view = DrawnView();
        Seen::Contours contours(seed, QSizeF(m_picture.size()) / m_picture.devicePixelRatio());
        for (int round = 0; round < rounds; ++round)
        {
            const Contour box = contours.Rectangle();
            const OdGePoint3d first = WorldAt(box.points[0]);
            const OdGePoint3d second = WorldAt(box.points[2]);
            m_set->Clear();
            m_set->SelectByWindow(first, second, view, m_filter);
            Judge(*m_set, "SelectByWindow", box, WindowVerdict(box));
            m_set->Clear();
            m_set->SelectByCrossingWindow(first, second, view, m_filter);
            Judge(*m_set, "SelectByCrossingWindow", box, CrossingVerdict(box));

            const Contour polygon = contours.Polygon();
            m_set->Clear();
            m_set->SelectByPolygon(WorldAt(polygon), view, m_filter);
            Judge(*m_set, "SelectByPolygon", polygon, WindowVerdict(polygon));
            m_set->Clear();
            m_set->SelectByCrossingPolygon(WorldAt(polygon), view, m_filter);
            Judge(*m_set, "SelectByCrossingPolygon", polygon, CrossingVerdict(polygon));

            const Contour fence = contours.Fence();
            m_set->Clear();
            m_set->SelectByFence(WorldAt(fence), view, m_filter);
            Judge(*m_set, "SelectByFence", fence, FenceVerdict(fence));

            const QPointF at = round % 2 ? contours.Point() : NearInk(contours);
            const Contour aperture{{at + QPointF(-kPickPixels, -kPickPixels), at + QPointF(kPickPixels, -kPickPixels),
                                    at + QPointF(kPickPixels, kPickPixels), at + QPointF(-kPickPixels, kPickPixels)}};
            m_set->Clear();
            m_set->SelectByPoint(WorldAt(at), kPickPixels * EyeUnitsPerPixel(), view, m_filter, false);
            Judge(*m_set, "SelectByPoint", aperture, CrossingVerdict(aperture));
            m_set->Clear();
            m_set->SelectByPoint(WorldAt(at), kPickPixels * EyeUnitsPerPixel(), view, m_filter, true);
            JudgeSingle(*m_set, "SelectByPoint single", aperture, true);

            const QPointF overlap = AtAnOverlap(contours);
            const Contour onOverlap{
                {overlap + QPointF(-kPickPixels, -kPickPixels), overlap + QPointF(kPickPixels, -kPickPixels),
                 overlap + QPointF(kPickPixels, kPickPixels), overlap + QPointF(-kPickPixels, kPickPixels)}};
            m_set->Clear();
            m_set->SelectByPoint(WorldAt(overlap), kPickPixels * EyeUnitsPerPixel(), view, m_filter, true);
            JudgeSingle(*m_set, "SelectByPoint single where entities overlap", onOverlap, true);
        }
    }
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

/// Filters narrow what a contour takes to what passes them, of what it would take without them.
TEST_P(WhatIsSeen, FilteredSelectionsTakeWhatPassesOfWhatThePicturesShow)
{
    const OdDbObjectId walls = AddLayer(Database(), "WALLS");
    for (std::size_t i = 0; i < m_scene.size(); i += 3)
        if (m_scene[i].ground.isNull())
            Edit<OdDbEntity>(m_scene[i].id)->setLayer(walls);
    CWzResbufList list;
    list.Append(WzGroupCode::kOperator, "<OR");
    list.Append(WzGroupCode::kLayer, "W*");
    list.Append(WzGroupCode::kType, "CIRCLE");
    list.Append(WzGroupCode::kOperator, "OR>");
    m_filter = list.Get();
    m_set->AddObjectFilter(OdDbCurve::desc());
    m_passes = [walls](const Seen::Member& member) {
        const OdDbEntityPtr entity = member.id.safeOpenObject();
        return entity->isKindOf(OdDbCurve::desc()) &&
               (entity->layerId() == walls || entity->isA() == OdDbCircle::desc());
    };
    const int rounds = PositiveFromEnvironment("WZ_SELECTION_ROUNDS", 4);
    for (const Look& look : {kLooks[0], kLooks[4]})
    {
        look.set(View());
        LookAtEach();
        for (const unsigned seed : Seen::Seeds({13}))
        {
            m_context = std::string(look.name) + ", filtered, seed " + std::to_string(seed);
            SelectOnSeed(seed, rounds);
        }
    }
    Report();
}

/// In the product, the inside of an image is picked as well as its frame.
TEST_P(WhatIsSeen, InTheProductAnImageIsTakenByItsInsideToo)
{
    CWzResources& resources = *GetWzResources();
    const QScopedValueRollback product(resources.applicationName, CWzString(L"Quillmarch Draft"));
    for (Seen::Member& member : m_scene)
        member.outlineOnly = false;
    const int rounds = PositiveFromEnvironment("WZ_SELECTION_ROUNDS", 4);
    for (const Look& look : {kLooks[0], kLooks[5]})
    {
        look.set(View());
        LookAtEach();
        for (const unsigned seed : Seen::Seeds({19}))
        {
            m_context = std::string(look.name) + ", in the product, seed " + std::to_string(seed);
            SelectOnSeed(seed, rounds);
        }
    }
    Report();
}

// The GLSL renderer draws from the same cache as the core one, so a selection meets nothing new there.
INSTANTIATE_TEST_SUITE_P(, WhatIsSeen,
                         testing::Values(DirectPainter(), CachedPainter(), WindowRenderer(WzRenderer::GLCore),
                                         WindowRenderer(WzRenderer::GLFixed)),
                         testing::PrintToStringParamName());
} // namespace
