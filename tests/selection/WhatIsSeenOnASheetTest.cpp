// Picks and crossing polygons on a sheet, reaching through a clipped viewport into model space, against the pixels
// that each model entity draws alone there.
//
// WZ_SELECTION_SEED runs one seed of its own, and WZ_SELECTION_ROUNDS sets how many picks and polygons a seed makes.

#include "sdk/db/tables/OdDbSymbolTable.h"
#include "sdk/db/views/OdDbLayout.h"
#include "selection/SeenFixture.h"
#include "support/Environment.h"

namespace
{
using Seen::Contour;

constexpr double kPickPixels = 3.0;

/// How the viewport looks at the model.
struct Look
{
    const char* name;
    OdGeVector3d direction;
    OdGeVector3d up;
    OdGsView::Projection projection = OdGsView::kParallel;
};

const Look kLooks[] = {
    {"plan", OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, OdGsView::kParallel},
    {"twisted", OdGeVector3d::kZAxis, OdGeVector3d(0.5, 0.866, 0), OdGsView::kParallel},
    {"parallel", OdGeVector3d(0.6, -0.8, 0.8), OdGeVector3d::kZAxis, OdGsView::kParallel},
    {"perspective", OdGeVector3d(0.6, -0.8, 0.8), OdGeVector3d::kZAxis, OdGsView::kPerspective},
};

class WhatIsSeenOnASheet : public testing::WithParamInterface<Renderer>, public SeenFixture<SelectionFixture>
{
protected:
    WhatIsSeenOnASheet() : SeenFixture(GetParam())
    {
        const OdDbObjectId sheet = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
        m_viewport = AddViewport({110, 100}, 120, 90);
        const Outline clip{{52, 58}, {168, 62}, {165, 140}, {110, 120}, {55, 142}};
        m_boundary = Add(ClosedPolyline(clip), sheet);
        Edit<OdDbViewport>(m_viewport)->setNonRectClipEntityId(m_boundary);
        Edit<OdDbViewport>(m_viewport)->setNonRectClipOn();
        const OdDbObjectId frozen =
            OdDbSymbolTablePtr(Database().getLayerTableId().safeOpenObject())->getAt(Seen::kFrozenInViewport);
        Edit<OdDbViewport>(m_viewport)->freezeLayersInViewport({frozen});
        ShowLayout(SheetId());
        LookAt({110, 100}, 2.8);
        for (const At& corner : clip)
            m_clip.points.push_back(QPointF(World(corner.x, corner.y)) + QPointF(0.5, 0.5));
        m_set->SetNestedEntSelect(true);
        // An owner-drawn frame is filled only outside nested selection, which every pick through a viewport is.
        for (Seen::Member& member : m_scene)
            member.outlineOnly = member.outlineOnly || member.name == "ole frame";
    }

    void Show(const Look& look)
    {
        CWzView& model = *Database().GetWzView(m_viewport);
        const OdGePoint3d target(10.5, 8, 0);
        model.StartTransaction();
        model.setView(target + look.direction * 60, target, look.up, 56, 42, look.projection);
        model.EndTransaction();
        // Unclipped and without its boundary, whose stroke would hide what lies along it.
        Edit<OdDbViewport>(m_viewport)->setNonRectClipOn(false);
        Erase(m_boundary);
        LookAtEach();
        m_unclipped = m_ink;
        Erase(m_boundary, false);
        Edit<OdDbViewport>(m_viewport)->setNonRectClipOn();
        LookAtEach();
    }

    /// As a crossing, but the clip's edge blurs the picture as a contour's does: the ink along it may spill over by a
    /// pixel, and what the clip cuts off so near it that no pixel shows it may still be taken.
    auto ClippedCrossingVerdict(const Contour& contour)
    {
        return [this, contour](const Seen::Member& member, const Seen::Ink& ink) {
            const auto isDeep = [](const Contour& outline, const QPointF& p) {
                return outline.Contains(p) && outline.DistanceTo(p) > Seen::kEdge;
            };
            const auto isNear = [](const Contour& outline, const QPointF& p) {
                return outline.Contains(p) || outline.DistanceTo(p) <= Seen::kEdge;
            };
            const Seen::Verdict verdict =
                Seen::ForCrossing(ink, contour, member.outlineOnly, member.fine ? Seen::kFineEdge : Seen::kEdge);
            if (verdict == Seen::Verdict::Must)
            {
                const auto& pixels = member.outlineOnly ? ink.Rim() : ink.All();
                const bool clearOfTheClip = std::ranges::any_of(
                    pixels, [&](const QPointF& p) { return isDeep(contour, p) && isDeep(m_clip, p); });
                return clearOfTheClip ? verdict : Seen::Verdict::Either;
            }
            if (verdict == Seen::Verdict::MustNot)
            {
                const Seen::Ink& whole = m_unclipped[std::size_t(&member - m_scene.data())];
                if (std::ranges::any_of(whole.All(),
                                        [&](const QPointF& p) { return isNear(contour, p) && isNear(m_clip, p); }))
                    return Seen::Verdict::Either;
            }
            return verdict;
        };
    }

    /// What the pick found in the viewport, or an empty set. Where the viewport's clip cuts the contour in pieces,
    /// each piece is picked on its own and has a result of its own.
    const CWzSelectionSetImpl& FoundInViewport()
    {
        m_found->Clear();
        for (const auto& [viewportId, found] : m_set->GetPaperSpaceResults())
            if (viewportId == m_viewport)
                for (const OdDbObjectId& id : found->ss_impl()->GetIdArray())
                    m_found->Append(id, false);
        return *m_found;
    }

    void SelectOnSeed(unsigned seed, int rounds)
    {
        const CWzView* view = DrawnView();
        Seen::Contours contours(seed, QSizeF(m_picture.size()) / m_picture.devicePixelRatio());
        for (int round = 0; round < rounds; ++round)
        {
            const QPointF at = round % 2 ? contours.Point() : NearInk(contours);
            const Contour aperture{{at + QPointF(-kPickPixels, -kPickPixels), at + QPointF(kPickPixels, -kPickPixels),
                                    at + QPointF(kPickPixels, kPickPixels), at + QPointF(-kPickPixels, kPickPixels)}};
            m_set->Clear();
            m_set->SelectByPoint(WorldAt(at), kPickPixels * EyeUnitsPerPixel(), view, nullptr, false);
            Judge(FoundInViewport(), "a nested pick", aperture, ClippedCrossingVerdict(aperture));

            const Contour polygon = contours.Polygon();
            m_set->Clear();
            m_set->SelectByCrossingPolygon(WorldAt(polygon), view, nullptr);
            Judge(FoundInViewport(), "a nested crossing polygon", polygon, ClippedCrossingVerdict(polygon));
        }
    }

    OdDbObjectId m_viewport;
    OdDbObjectId m_boundary;
    /// The viewport's clip, in the window's logical pixels.
    Contour m_clip;
    std::vector<Seen::Ink> m_unclipped;
    /// All that the pick found in the viewport.
    const std::unique_ptr<CWzSelectionSetImpl> m_found = NewSet();
};

TEST_P(WhatIsSeenOnASheet, NestedPicksReachWhatTheViewportShows)
{
    const int rounds = PositiveFromEnvironment("WZ_SELECTION_ROUNDS", 4);
    for (const Look& look : kLooks)
    {
        Show(look);
        for (const unsigned seed : Seen::Seeds({7, 23}))
        {
            m_context = std::string(look.name) + " viewport, seed " + std::to_string(seed);
            SelectOnSeed(seed, rounds);
        }
    }
    Report();
}

INSTANTIATE_TEST_SUITE_P(, WhatIsSeenOnASheet,
                         testing::Values(WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore)),
                         testing::PrintToStringParamName());
} // namespace
