// What needs a document window: sheets with viewports, and the input manager's preview and abort.

#include "sdk/db/views/OdDbLayout.h"
#include "selection/SelectionFixture.h"
#include "support/InputFixture.h"

namespace
{
// Runs the selection tests in a document window of the painter. A test builds and edits its sheet
// first and shows the layout last, because ShowLayout replaces the surface and every view
// reference taken before it.
class WindowSelection : public SelectionFixture
{
protected:
    WindowSelection() : SelectionFixture(WindowRenderer(WzRenderer::Painter)) {}

    // Entities given this block lie on the sheet itself, in sheet units. Without a block, Add puts
    // them into model space, where a viewport has to show them.
    OdDbObjectId SheetBlockId() const { return OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId(); }

    /// Shows model space twice as large about (100, 100), in a triangle that holds the viewport's lower left half.
    void ShowClippedViewport()
    {
        // The frame covers 60 to 140 both ways. The slanted side of the triangle runs along x + y
        // = 200, so a sheet point is inside the clip when its coordinates add up to less than
        // that.
        m_viewport = AddViewport({100, 100}, 80, 80);
        m_boundary = Add(ClosedPolyline({{60, 60}, {140, 60}, {60, 140}}), SheetBlockId());
        Edit<OdDbViewport>(m_viewport)->setCustomScale(2.0);
        Edit<OdDbViewport>(m_viewport)->setNonRectClipEntityId(m_boundary);
        Edit<OdDbViewport>(m_viewport)->setNonRectClipOn();
        // The surface is made after the edits, so that its views start out with the scale and the
        // clip already in place.
        ShowLayout(SheetId());
    }

    // Both ids are null until ShowClippedViewport fills them.
    OdDbObjectId m_viewport;
    OdDbObjectId m_boundary;
};

TEST_F(WindowSelection, ANestedPickOnASheetReachesThroughAViewport)
{
    const auto line = Add(Line({-15, -10}, {19, -10})); // on the sheet: (70, 80) to (138, 80)
    ShowClippedViewport();
    m_set->SetNestedEntSelect(true);

    // What is found through a viewport does not become a member of the set. It goes into the paper
    // space results, under the id of that viewport, and still counts in the message.
    EXPECT_THAT(Pick({90, 80}), IsEmpty());
    ASSERT_EQ(m_set->GetPaperSpaceResults().size(), 1u);
    const auto& [viewportId, found] = m_set->GetPaperSpaceResults().first();
    EXPECT_EQ(viewportId, m_viewport);
    EXPECT_THAT(found->GetIdArray(), ElementsAre(line));
    EXPECT_EQ(Results(), "1 found\n");

    // The line reaches x = 138 on the sheet and the point is inside the frame, but 133 + 80 = 213
    // is past the slanted side at 200. At y = 80 the clip ends at x = 120, so the hidden part of
    // the line must not be found.
    Pick({133, 80});
    EXPECT_EQ(m_set->GetPaperSpaceResults().size(), 0u);
}

TEST_F(WindowSelection, AClipBoundaryBringsItsViewport)
{
    ShowClippedViewport();
    // The point is the middle of the slanted side, so the pick hits the boundary, and the viewport
    // is added because of it. The flag checked below tells such a member from one that was picked.
    EXPECT_THAT(Pick({100, 100}, true), UnorderedElementsAre(m_boundary, m_viewport));
    ASSERT_TRUE(m_set->IsMember(m_viewport));
    EXPECT_EQ(m_set->GetEntityData(m_viewport)->GetFlags(), CWzEntityData::kClippedViewport);

    // Used on a filled set, the flag takes out the boundary together with its viewport. Set before
    // a pick, as below, it keeps the viewport from coming along and leaves the boundary.
    m_set->RemoveInvalid(CWzSelectionSet::kRemoveClippedViewports, nullptr, false);
    EXPECT_THAT(Members(), IsEmpty());
    m_set->SetRemoveFlags(CWzSelectionSet::kRemoveClippedViewports);
    EXPECT_THAT(Pick({100, 100}), ElementsAre(m_boundary));
}

TEST_F(WindowSelection, SelectAllBringsTheViewportOfAClipBoundaryWithAndWithoutNestedSelection)
{
    ShowClippedViewport();
    // Refused on its own, the viewport still comes with its boundary.
    Edit<OdDbEntity>(m_viewport)->setLayer(AddLayerThatIs(&OdDbLayerTableRecord::setIsLocked, "Locked"));
    for (const bool nested : {false, true})
    {
        m_set->Clear();
        m_set->SetNestedEntSelect(nested);
        m_set->SetRemoveFlags(CWzSelectionSet::kRemoveLocked);
        EXPECT_TRUE(m_set->SelectAll(nullptr));
        ASSERT_TRUE(m_set->IsMember(m_viewport)) << nested;
        EXPECT_EQ(m_set->GetEntityData(m_viewport)->GetFlags(), CWzEntityData::kClippedViewport);
        EXPECT_EQ(m_set->GetEntityData(m_boundary)->GetFlags(), CWzEntityData::kPicked);
        // The viewport is refused once as an entity on a locked layer, and is a member all the
        // same through its boundary. That the count is 1 in the second pass too shows that it does
        // not add up over the passes.
        EXPECT_EQ(m_set->GetRemoveInfo().locked, 1u);
    }
}

// Covers a view that is not the active one, with a line type and a layer frozen in that viewport
// alone, and then the time after the view is gone.
TEST_F(WindowSelection, AViewportThatIsNotActiveIsSelectedWithoutTheIndex)
{
    const auto solid = Add(Line({-5, 0}, {5, 0}));
    const auto dashed = Add(Line({-5, 2}, {5, 2}).Linetype(AddLinetype(Database(), "Dashes", {1.0, -0.5})));
    const auto frozen = AddLayer(Database(), "Frozen here");
    const auto hidden = Add(Line({-5, 1}, {5, 1}).Layer(frozen));
    const auto viewport = AddViewport({100, 100}, 80, 80);
    Edit<OdDbViewport>(viewport)->freezeLayersInViewport({frozen});
    ShowLayout(SheetId());
    const CWzView* view = Database().GetWzView(viewport);
    ASSERT_FALSE(view->IsActive());

    // The lines run to x = 5 and this window ends at x = 3. A window takes what lies wholly inside
    // it, so it finds nothing. The next one ends at x = 6 and holds all three lines, of which the
    // frozen one is left out.
    EXPECT_FALSE(m_set->SelectByWindow(At(-6, -1), At(3, 3), view, nullptr));
    m_set->SelectByWindow(At(-6, -1), At(6, 3), view, nullptr);
    EXPECT_THAT(Members(), ElementsAre(solid, dashed));

    // The set remembers the viewport, whose view dies with the layout.
    ShowLayout(Database().modelLayoutId());
    m_set->SetRemoveFlags(CWzSelectionSet::kRemoveFrozen);
    m_set->Append(hidden, true);
    // The layer is frozen in the viewport and not in the drawing as a whole, so a count of 1 means
    // that the set still judges by that viewport.
    EXPECT_EQ(m_set->GetRemoveInfo().frozen, 1u);
}

TEST_F(WindowSelection, AnAbortedMergeKeepsWhatItHasMerged)
{
    const Ids posts = AddPosts(5);
    CWzHostInputManager input(m_document);
    Listener listener(*m_set);
    // The abort is asked for from within the first append, so the merge stops with one post in the
    // set. The listener answers once, which lets the second selection run undisturbed.
    listener.Once("append", [&] {
        input.AllowAbortOperation(true);
        input.ResetAbortOperation(true, 0);
    });

    EXPECT_FALSE(m_set->SelectByWindow(At(0, 0), At(9, 9), DrawnView(), nullptr));
    EXPECT_EQ(m_set->GetSelectionStatus(), CWzSelectionSetImpl::kAborted);
    // Withdrawn before the second selection, which has to run to its end and complete the set
    // without taking the first post twice.
    input.AllowAbortOperation(false);
    EXPECT_THAT(Members(), ElementsAre(posts[0]));
    EXPECT_TRUE(m_set->SelectByWindow(At(0, 0), At(9, 9), &View(), nullptr));
    EXPECT_EQ(Members(), posts);
}

using InteractiveSelection = InputFixture;

TEST_F(InteractiveSelection, ASinglePickTakesThePreviewedEntity)
{
    const auto lower = Add(Line({-50, 0}, {50, 0}));
    const auto upper = Add(Line({0, -50}, {0, 50}));
    Screen();
    CWzSelectionSetImpl& set = Input().MainSelection();
    // Both lines pass through the picked point, so the geometry cannot decide between them. The
    // pick does not move the pointer, and the preview is whatever the last MoveTo left.
    const auto pickAtCrossing = [&] {
        set.Clear();
        set.SelectByPoint(At(0, 0), 2.0, &View(), nullptr, true);
        return Ids(set.GetIdArray());
    };

    MoveTo({90, 90});
    // Away from both lines nothing is previewed, and the line added later wins. With the pointer
    // on the lower line the same pick has to turn to that one.
    EXPECT_THAT(pickAtCrossing(), ElementsAre(upper));
    MoveTo({-30, 0});
    ASSERT_EQ(Input().GetSelectionPreviewData(), lower);
    EXPECT_THAT(pickAtCrossing(), ElementsAre(lower));
}
} // namespace

namespace
{
/// A viewport on the sheet with a notch cut into the top of its clip, looking along the direction.
class ClippedViewport : public WindowSelection,
                        public testing::WithParamInterface<std::pair<OdGeVector3d, OdGeVector3d>>
{
protected:
    ClippedViewport()
    {
        // The frame runs from (50, 55) to (170, 145). The clip stays inside it and dips to (110,
        // 120) in the middle of its top, so there are hidden strips between the two.
        m_viewport = AddViewport({110, 100}, 120, 90);
        const auto boundary =
            Add(ClosedPolyline({{52, 58}, {168, 62}, {165, 140}, {110, 120}, {55, 142}}), SheetBlockId());
        Edit<OdDbViewport>(m_viewport)->setNonRectClipEntityId(boundary);
        Edit<OdDbViewport>(m_viewport)->setNonRectClipOn();
        ShowLayout(SheetId());
        // At 2.8 pixels to a unit the frame takes 336 by 252 pixels, which fits the picture of 400
        // by 300.
        LookAt({110, 100}, 2.8);
        CWzView& model = *Database().GetWzView(m_viewport);
        const auto& [direction, up] = GetParam();
        model.StartTransaction();
        // The field of 56 by 42 has the proportions of the frame, 120 by 90, so a model unit takes
        // about 2.14 sheet units both ways.
        model.setView(OdGePoint3d(10.5, 8, 0) + direction * 60, {10.5, 8, 0}, up, 56, 42);
        model.EndTransaction();
        Render();
        m_set->SetNestedEntSelect(true);
    }

    /// A line in model space that the viewport shows between these points of the sheet.
    OdDbObjectId AddLineSeenAt(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        const CWzView& model = *Database().GetWzView(m_viewport);
        // Read from right to left: from the sheet to the eye, then from the eye to the world.
        // Going through the view lets the same sheet coordinates serve for all directions of the
        // suite.
        const OdGeMatrix3d sheetToModel = model.getEyeToWorldTransform() * model.PaperSpaceToEye();
        return Add(Line(sheetToModel * from, sheetToModel * to));
    }

    Ids ThroughViewport(const Outline& outline)
    {
        m_set->Clear();
        m_set->SelectByCrossingPolygon(OdGePoint3dArray(outline.begin(), outline.end()), DrawnView(), nullptr);
        const auto& results = m_set->GetPaperSpaceResults();
        // Takes the first result alone, which is enough while the clip leaves the outline in one
        // piece. An outline that the notch parts gives several results, and they have to be read
        // from the set.
        return results.empty() ? Ids() : Ids(results.first().selectionSet->GetIdArray());
    }

    OdDbObjectId m_viewport;
};

TEST_P(ClippedViewport, ANestedPickLeavesWhatTheClipHidesBelowTheFrame)
{
    // The lower side of the clip rises from y = 58 to 62 and is at about 59.3 above x = 90, so
    // this line is inside the frame and outside the clip. The first outline, up to 58.5, lies
    // wholly in that strip.
    AddLineSeenAt({90, 57, 0}, {130, 57.5, 0}); // between the bottom of the frame and the clip
    const auto shown = AddLineSeenAt({90, 70, 0}, {130, 70, 0});
    EXPECT_THAT(ThroughViewport({{85, 56}, {135, 56}, {135, 58.5}, {85, 58.5}}), IsEmpty());
    EXPECT_THAT(ThroughViewport({{85, 56}, {135, 56}, {135, 72}, {85, 72}}), ElementsAre(shown));
}

TEST_P(ClippedViewport, ANestedPickLeavesWhatTheClipHidesInItsNotch)
{
    // At x = 105 the clip ends at y = 122, and at 115 at about 121.8. The line at 132 is in the
    // notch, the one at 110 below it.
    AddLineSeenAt({105, 132, 0}, {115, 132, 0});
    const auto shown = AddLineSeenAt({105, 110, 0}, {115, 110, 0});
    EXPECT_THAT(ThroughViewport({{100, 105}, {120, 105}, {120, 135}, {100, 135}}), ElementsAre(shown));
}

/// Where the notch parts a contour, each piece is picked through the viewport on its own.
TEST_P(ClippedViewport, AContourThatTheNotchPartsIsPickedInEachPiece)
{
    // At y = 125, the lower side of the contour, the notch is open from x = 97.5 to 123.75. The
    // clip therefore leaves two separate pieces of the contour, with one of these short lines in
    // each.
    const auto left = AddLineSeenAt({91, 126, 0}, {94, 126, 0});
    const auto right = AddLineSeenAt({127, 126, 0}, {129, 126, 0});
    AddLineSeenAt({105, 130, 0}, {115, 130, 0}); // in the notch
    m_set->Clear();
    m_set->SelectByCrossingPolygon(OdGePoint3dArray{{90, 125, 0}, {130, 125, 0}, {130, 135, 0}, {90, 135, 0}},
                                   DrawnView(), nullptr);
    Ids found;
    for (const auto& [viewportId, piece] : m_set->GetPaperSpaceResults())
    {
        EXPECT_EQ(viewportId, m_viewport);
        const Ids ids(piece->GetIdArray());
        found.insert(found.end(), ids.begin(), ids.end());
    }
    // Both pieces are filed under the same viewport id, so the results may hold an id more than
    // once.
    EXPECT_EQ(m_set->GetPaperSpaceResults().size(), 2u);
    EXPECT_THAT(found, UnorderedElementsAre(left, right));
}

// Straight from above, from above with the picture turned by 30 degrees, and at a slant.
INSTANTIATE_TEST_SUITE_P(, ClippedViewport,
                         testing::Values(std::pair(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis),
                                         std::pair(OdGeVector3d::kZAxis, OdGeVector3d(0.5, 0.866, 0)),
                                         std::pair(OdGeVector3d(0.6, -0.8, 0.8).normal(), OdGeVector3d::kZAxis)));
} // namespace
