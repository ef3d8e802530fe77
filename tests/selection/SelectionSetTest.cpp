/*
 * Checks how a selection set finds, merges, orders, counts, reports and releases its members. A
 * typical test draws entities, runs one or more operations on m_set, and reads the set back as
 * ids, flags, printed results or the list from GetNTHX. Enclose adds to what the set already
 * holds, while Pick, InWindow and Crossing empty it first, so the order of the steps decides what
 * counts as a duplicate. Several tests hang a reactor on the set to see the events in order or to
 * change the set in the middle of an operation.
 */
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzProperties.h"
#include "kernel/WzSelectionRecorder.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/OdResBuf.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/objects/OdDbSortentsTable.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "selection/SelectionFixture.h"
#include "selection/WzEntityDataImpl.h"
#include "views/context/WzDrawModes.h"

#include <sstream>

namespace
{
using Set = CWzSelectionSetImpl;

/// One word for each link: brackets, numbers, "p" for a point and "e" for an entity name.
std::string Shape(const qrb_resbufW* link)
{
    std::string text;
    for (; link; link = link->next.get())
    {
        // Numbers and "e" are followed by a space, while "p" and the brackets are not. A pick thus
        // reads "(1 e -1 (0 p))". A link of some other code becomes "?", so that it spoils the
        // comparison instead of going unseen.
        if (link->code == WzGroupCode::kShort)
            text += std::to_string(std::get<std::int32_t>(link->value)) + " ";
        else if (link->code == WzGroupCode::kPoint3d || link->code == WzGroupCode::kEntityName)
            text += link->code == WzGroupCode::kPoint3d ? "p" : "e ";
        else
            text += link->code == WzGroupCode::kListBegin ? "(" : link->code == WzGroupCode::kListEnd ? ")" : "?";
    }
    return text;
}

class SelectionSet : public SelectionFixture
{
protected:
    /// Into the set as it is: the posts from x = `from` to x = `to`.
    bool Enclose(int from, int to)
    {
        // Half a unit of margin on either side: Enclose(1, 3) spans x = 0.5 to 3.5, which holds
        // the posts at 1, 2 and 3 but not the one at 4. The posts run from y = 1 to 2, well inside
        // 0 to 3.
        return m_set->SelectByWindow(At(from - 0.5, 0), At(to + 0.5, 3), DrawnView(), m_filter);
    }
    CWzEntityData::Flags FlagsOf(const OdDbObjectId& id) const
    {
        // Membership is asked first, so an entity outside the set answers kNoFlags and its data is
        // not looked up.
        return m_set->IsMember(id) ? m_set->GetEntityData(id)->GetFlags() : CWzEntityData::kNoFlags;
    }
    std::string Describe(int n) const
    {
        qrb_resbufW* list = nullptr;
        // The list belongs to the caller. The temporary owner frees it at the end of the
        // statement, after Shape has copied what it needs into a string.
        return m_set->GetNTHX(n, &list) == kWzNormal ? Shape(std::unique_ptr<qrb_resbufW>(list).get()) : "error";
    }
};

TEST_F(SelectionSet, ASinglePickTakesTheTopmostWithItsAssociates)
{
    // The three lines cross at (5, 5) in the order they are drawn. The circle is far from the
    // pick, so it can join only through its group with the middle line.
    const auto bottom = Add(Line({0, 5}, {10, 5}));
    const auto middle = Add(Line({5, 0}, {5, 10}));
    const auto top = Add(Line({0, 0}, {10, 10}));
    const auto partner = Add(Circle({20, 5}, 1));
    const auto group = AddGroup({middle, partner});
    EXPECT_THAT(Pick({5, 5}), ElementsAre(bottom, middle, top, partner));
    // The top line is in no group, so a single pick brings no partner and counts no group.
    EXPECT_THAT(Pick({5, 5}, true), ElementsAre(top));
    EXPECT_EQ(m_set->GetGroupsFound(), 0u);

    // Raising the middle line makes it the one that a single pick takes, and also moves it behind
    // its partner in the id array, which follows the draw order.
    Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->getSortentsTable()->moveToTop({middle});
    EXPECT_THAT(Pick({5, 5}, true), ElementsAre(partner, middle));
    // The flags tell the two ways in apart: the line was hit by the pick, the circle came with the
    // group.
    EXPECT_EQ(FlagsOf(middle), CWzEntityData::kPicked);
    EXPECT_EQ(FlagsOf(partner), CWzEntityData::kGroupMember);
    EXPECT_THAT(m_set->GetSelectedGroups(), ElementsAre(group));
    EXPECT_EQ(Results(), "2 found, 1 egroup\n");
}

TEST_F(SelectionSet, AHatchBringsItsBoundaryUnderThatPickStyle)
{
    const auto boundary = Add(ClosedPolyline(Rectangle({0, 0}, {6, 6})));
    const auto hatch =
        Add(Hatch(Rectangle({0, 0}, {6, 6})).With(&OdDbHatch::setAssocObjIds, OdDbObjectIdArray{boundary}));
    // The point is two units from the nearest edge, ten times the aperture, so the pick hits the
    // hatch but not the polyline around it. The boundary can come in only by association.
    EXPECT_THAT(Pick({2, 3}, true), ElementsAre(hatch));
    m_set->SetPickStyle(int(PickStyle::HatchBoundaries));
    EXPECT_THAT(Pick({2, 3}, true), ElementsAre(boundary, hatch));
    EXPECT_EQ(FlagsOf(boundary), CWzEntityData::kHatchBoundary);
}

TEST_F(SelectionSet, MergeModesAreCountedAndPrinted)
{
    const Ids posts = AddPosts(8);
    Enclose(1, 3);
    EXPECT_EQ(Results(), "3 found\n");
    // Posts 3, 4 and 5 are found. Post 3 is already a member, so it is the one duplicate, and 3 +
    // 2 new ones make 5 in total.
    Enclose(3, 5);
    EXPECT_EQ(Results(), "3 found (1 duplicate), 5 total\n");

    m_set->SetRemoveMode(true);
    // All five posts from 4 to 8 count as found, but just 4 and 5 are members that can be removed,
    // which leaves 3.
    Enclose(4, 8);
    EXPECT_EQ(Results(), "5 found, 2 removed, 3 total\n");

    m_set->SetRemoveMode(false);
    m_set->SetToggleMode(true);
    // The set holds posts 1 to 3. Post 3 leaves, yet post 4 is not taken in: a member among the
    // found ones turns the whole step into a removal.
    Enclose(3, 4);
    EXPECT_THAT(Members(), ElementsAre(posts[0], posts[1]));
    // With this setting off, the found posts flip one by one: from the members 1 and 2, post 2
    // leaves and post 3 joins.
    WzSettings().reportDuplicates = false;
    Enclose(2, 3);
    EXPECT_THAT(Members(), ElementsAre(posts[0], posts[2]));
}

TEST_F(SelectionSet, ARejectedEntityIsCountedOnce)
{
    // The crossing window meets this line directly, and the group offers it again through its free
    // partner. The locked count must still be 1.
    const auto locked = Add(Line({1, 1}, {1, 2}).Layer(AddLayerThatIs(&OdDbLayerTableRecord::setIsLocked, "Locked")));
    const auto free = Add(Line({2, 1}, {2, 2}));
    AddGroup({locked, free});
    m_set->SetRemoveFlags(Set::kRemoveLocked);
    EXPECT_THAT(Crossing({0, 0}, {3, 3}), ElementsAre(free));
    EXPECT_EQ(Results(), "1 found, 1 egroup\n1 was on a locked layer.\n");
}

TEST_F(SelectionSet, RemoveFlagsKeepOutAndTakeOut)
{
    const auto sheetBlock = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
    const auto locked = AddLayerThatIs(&OdDbLayerTableRecord::setIsLocked, "Locked");
    // Extended data begins with an application name, and the values after it belong to that name.
    // This pair is what makes the block reference below count as a cloud.
    const auto mark = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString("PE_CLOUD"));
    mark->setNext(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, 1));
    // One entity stays and seven are turned away, for six reasons. ids[5] has two faults, a locked
    // layer and the sheet's block, but is counted once, as outside the drawing area. That is why
    // the locked count is 2 and not 3.
    const Ids ids{Add(Point({0, 0})),
                  Add(Point({0, 0}).Layer(locked)),
                  Add(Point({0, 0}).Layer(locked)),
                  Add(Point({0, 0}).Layer(AddLayerThatIs(&OdDbLayerTableRecord::setIsOff, "Off"))),
                  Add(Point({0, 0}).Layer(AddLayerThatIs(&OdDbLayerTableRecord::setIsFrozen, "Frozen"))),
                  Add(Point({0, 0}).Layer(locked), sheetBlock),
                  Add(Insert(AddBlock(Database(), "Cloud"), {0, 0}).With(&OdDbObject::setXData, mark.get())),
                  Add(Point({0, 0}))};
    // The last id is left out of the working set, which is the one thing wrong with that point.
    m_document.SetWorkingSet(CWzDocument::WorkingSet(ids.begin(), ids.end() - 1));
    constexpr int kEveryFlag = 0xFF;
    constexpr Set::RemoveInfo kCounts{2, 1, 1, 1, 1, 1};

    m_set->SetRemoveFlags(kEveryFlag);
    // With true the remove flags act on the ids as they are offered. The same call with false,
    // further down, lets all eight in although the flags are still set.
    m_set->Append(ids, true);
    EXPECT_THAT(Members(), ElementsAre(ids[0]));
    EXPECT_EQ(Results(), "1 found\n1 was not in drawing area.\n2 were on a locked layer.\n1 was on a hidden layer.\n"
                         "1 was on a frozen layer.\n1 was not in the working set.\n"
                         "1 cloud has been removed from selection.\n");

    m_set->Append(ids, false);
    const auto erased = Add(Point({0, 0}));
    // This point is not in the working set either, but it is erased before RemoveInvalid runs. It
    // stays a member and the working set count stays at 1, so an erased member is passed over.
    m_set->Add(erased);
    Erase(erased);
    CWzUserIO io;
    EXPECT_EQ(m_set->RemoveInvalid(kEveryFlag, &io, true), kCounts);
    EXPECT_THAT(Members(), ElementsAre(ids[0], erased));
    // The text names fewer reasons than the counts do: the members on the hidden and on the frozen
    // layer are taken out and counted without a line of their own.
    EXPECT_EQ(io.TakeOutput().toQString().toStdString(),
              "The entity is on a locked layer.\n1 was not in drawing area.\n1 was not in the working set.\n"
              "The cloud has been removed from selection.\n");

    m_set->Clear();
    m_set->SetRemoveFlags(0);
    // Flags given to a merge hold for that merge alone. They do the same work as SetRemoveFlags
    // did above, and the set's own flags still read 0 afterwards.
    EXPECT_EQ(m_set->Merge(ids, {.removeFlags = kEveryFlag}).removeInfo, kCounts);
    EXPECT_THAT(Members(), ElementsAre(ids[0]));
    EXPECT_EQ(m_set->GetRemoveFlags(), 0);
}

TEST_F(SelectionSet, IdArraysFollowDrawOrderAndOperations)
{
    const Ids posts = AddPosts(4);
    Enclose(2, 4);
    // Enclose has just rendered and nothing has changed since, so the view can be used without
    // drawing it again.
    m_set->SelectByPoint(At(1, 1.5), kAperture, &View(), nullptr, true);
    EXPECT_EQ(Members(), posts);
    // The two arrays use different orders. GetIdArray goes by draw order across the whole set. The
    // LISP array goes through the operations from first to last and gives the newest entity of
    // each one first: the window's 4, 3, 2, and then the picked post 1.
    EXPECT_THAT(m_set->GetIdArrayLISP(), ElementsAre(posts[3], posts[2], posts[1], posts[0]));
    // Four members take the indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(m_set->GetId(4), OdError_InvalidIndex);

    Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->getSortentsTable()->moveToTop({posts[0]});
    Render();
    m_set->Clear();
    // Without this flag the sheet's overall viewport would be selected as well and appear in both
    // arrays.
    m_set->SetRemoveFlags(Set::kRemoveOtherSpace);
    EXPECT_TRUE(m_set->SelectAll(nullptr));
    EXPECT_THAT(Members(), ElementsAre(posts[1], posts[2], posts[3], posts[0]));
    // Raising the first post moved it to the end of the id array but did not touch the LISP order,
    // which is therefore not simply the id array reversed.
    EXPECT_THAT(m_set->GetIdArrayLISP(), ElementsAre(posts[3], posts[2], posts[1], posts[0]));
}

TEST_F(SelectionSet, ManyMembersGoByDrawOrderAndThenByHandle)
{
    // Enough members to be counted into place. Model space numbers its entities from 1, and those of a sheet that was
    // never drawn share the draw order 0, so both distinct and equal draw orders occur.
    constexpr int kEach = 3000;
    const OdDbObjectId sheet = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
    Ids model;
    for (int i = 0; i < kEach; ++i)
    {
        // Model space and sheet entities are created by turns, so their handles interleave and
        // sorting by handle alone would mix the two spaces.
        model.push_back(Add(Line({double(i), 1}, {double(i), 2})));
        Add(Line({double(i), 3}, {double(i), 4}), sheet);
    }
    Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())
        ->getSortentsTable()
        ->moveToTop({model[10], model[0], model[kEach / 2]});
    Render();

    EXPECT_TRUE(m_set->SelectAll(nullptr));
    const Ids members = Members();
    const auto key = [&](const OdDbObjectId& id) {
        // The pair compares the draw order first and turns to the handle where draw orders are
        // equal, which is the order that the members must have.
        return std::pair(m_set->GetEntityData(id)->GetDrawOrder(), std::uint64_t(id.getHandle()));
    };
    EXPECT_TRUE(std::ranges::is_sorted(members, {}, key));
    // A sorted range may still hold equal neighbours. Comparing the size of a real set shows that
    // no id was placed twice.
    EXPECT_EQ(std::set(members.begin(), members.end()).size(), members.size());
    EXPECT_EQ(members.size(), m_set->GetTotal());
    // The raised entities end up in the order they had among themselves, not the order in which
    // they were passed: 0, 10, 1500 and not 10, 0, 1500.
    EXPECT_THAT(std::vector(members.end() - 3, members.end()), ElementsAre(model[0], model[10], model[kEach / 2]));
}

TEST_F(SelectionSet, SelectAllTakesEverySpaceAndTheSheetsViewportsUntilTheirFlagSaysNot)
{
    const Ids posts = AddPosts(2);
    const OdDbObjectId detail = AddViewport({100, 100}, 50, 40);
    const OdDbObjectId overall = OdDbLayoutPtr(SheetId().safeOpenObject())->overallVportId();
    ASSERT_NE(overall, detail);
    EXPECT_TRUE(m_set->SelectAll(nullptr));
    EXPECT_THAT(Members(), UnorderedElementsAre(posts[0], posts[1], overall, detail));

    // Even with the sheet current, the posts in model space are still selected. The flag takes out
    // the overall viewport and leaves the other viewport in.
    Database().setCurrentLayout(SheetId());
    m_set->Clear();
    m_set->SetRemoveFlags(Set::kRemoveOverallViewport);
    EXPECT_TRUE(m_set->SelectAll(nullptr));
    EXPECT_THAT(Members(), UnorderedElementsAre(posts[0], posts[1], detail));
}

/// Everything that a caller can learn of a set after an operation, and the members that its reactors were told of.
class Portrait : public OdStaticRxObject<CWzSelectionSetReactor>
{
public:
    explicit Portrait(CWzSelectionSetImpl& set) : m_set(set) { set.AddReactor(this); }
    ~Portrait() override { m_set.RemoveReactor(this); }

    void OnObjectAppended(const OdDbObjectId& id) override { m_appended += Handle(id) + " "; }

    std::string Take()
    {
        std::ostringstream text;
        // Exchanging the text with an empty one makes the next call tell just the members appended
        // after this one.
        text << "appended " << std::exchange(m_appended, {}) << "\nmembers ";
        for (std::uint64_t i = 0; i < m_set.GetLength(); ++i)
        {
            const OdDbObjectId& id = m_set.GetId(i);
            const CWzEntityData& entity = *m_set.GetEntityData(id);
            // Written as handle:flags/index/number of paths. A "?" follows if the first path is
            // not the plain path of the entity itself.
            text << Handle(id) << ":" << entity.GetFlags() << "/" << entity.GetIndex() << "/"
                 << m_set.SubentGetLength(i) << (m_set.SubentGetId(i, 0) == OdDbFullSubentPath(id) ? " " : "? ");
        }
        text << "\nlisp ";
        for (const OdDbObjectId& id : m_set.GetIdArrayLISP())
            text << Handle(id) << " ";
        const CWzSelectionSet::RemoveInfo& reasons = m_set.GetRemoveInfo();
        text << "\nfound " << m_set.GetFound() << " duplicated " << m_set.GetDuplicated() << " groups "
             << m_set.GetGroupsFound() << "/" << m_set.GetSelectedGroups().size() << " locked " << reasons.locked
             << " records " << m_set.GetSelectionDataSize() << " total " << m_set.GetTotal();
        return text.str();
    }

private:
    static std::string Handle(const OdDbObjectId& id) { return std::to_string(std::uint64_t(id.getHandle())); }

    CWzSelectionSetImpl& m_set;
    std::string m_appended;
};

/// Nested selection keeps the candidates in the ordered map, which finds one at once; without it they wait in a list
/// until the merge. Entities offered out of the order of their ids, and more than once, must come out the same.
TEST_F(SelectionSet, SelectAllGivesTheSameSetWithAndWithoutNestedSelection)
{
    const auto sheetBlock = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
    const auto onSheet = Add(Line({0, 0}, {1, 1}), sheetBlock);
    const Ids posts = AddPosts(4);
    const auto boundary = Add(ClosedPolyline(Rectangle({0, 0}, {6, 6})));
    Add(Hatch(Rectangle({0, 0}, {6, 6})).With(&OdDbHatch::setAssocObjIds, OdDbObjectIdArray{boundary}));
    const auto locked = Add(Line({1, 1}, {1, 2}).Layer(AddLayerThatIs(&OdDbLayerTableRecord::setIsLocked, "Locked")));
    // The partners are listed out of creation order and include a locked line and one on the
    // sheet, so the group offers again what the search of the spaces also finds.
    AddGroup({posts[3], locked, posts[0], onSheet});
    Render();

    const auto portraitOfSelectAll = [&](bool nested, const qrb_resbufW* filter) {
        const auto set = NewSet();
        set->SetRemoveFlags(Set::kRemoveLocked);
        set->SetPickStyle(int(PickStyle::Groups) | int(PickStyle::HatchBoundaries));
        set->SetNestedEntSelect(nested);
        // Declared after the set, so that it is destroyed first and its destructor still has a set
        // to leave.
        Portrait portrait(*set);
        // One member beforehand gives SelectAll a duplicate to meet, and accounts for the first of
        // the two records.
        set->Add(posts[1]);
        // The result is dropped on purpose: it uses up the append of posts[1], so the next
        // portrait lists only what SelectAll added.
        portrait.Take();
        EXPECT_TRUE(set->SelectAll(filter));
        return portrait.Take();
    };
    // Cuts the portrait before its counts, because the two modes count differently while members,
    // order and events must agree.
    const auto described = [](const std::string& portrait) { return portrait.substr(0, portrait.find("\nfound")); };
    const std::string everything = portraitOfSelectAll(false, nullptr);
    const std::string nested = portraitOfSelectAll(true, nullptr);
    EXPECT_EQ(described(everything), described(nested));
    // Nine entities are offered: four posts, the line on the sheet, the boundary, the hatch, the
    // locked line and the overall viewport. The locked one is refused, which leaves 8, and
    // posts[1] is the duplicate.
    EXPECT_THAT(everything, testing::HasSubstr("found 8 duplicated 1 groups 1/1 locked 1 records 2 total 8"));
    // A nested set merges the paths of a member that is found again instead.
    EXPECT_THAT(nested, testing::HasSubstr("found 8 duplicated 0 groups 1/1 locked 1 records 2 total 8"));

    // Without nested selection the filter list acts as each candidate comes, and with it in the merge, which counts
    // what it turns away as found.
    const CWzResbufList lines{{WzGroupCode::kType, "LINE"}};
    const std::string filtered = portraitOfSelectAll(false, lines.Get());
    // The filter leaves the four posts and the line on the sheet. The locked line passes it too,
    // but is refused and counted as locked.
    EXPECT_THAT(filtered, testing::HasSubstr("found 5 duplicated 1 groups 1/1 locked 1 records 2 total 5"));
    EXPECT_EQ(described(filtered), described(portraitOfSelectAll(true, lines.Get())));
}

TEST_F(SelectionSet, ASetThatCannotBeStoppedCountsItsMembersWithoutItsArray)
{
    const Ids posts = AddPosts(3);
    const OdDbObjectId overall = OdDbLayoutPtr(SheetId().safeOpenObject())->overallVportId();
    const std::unique_ptr<CWzSelectionSetImpl> set(
        GetWzRenderBaseGate()->CreateSelectionSetImpl(&m_document, false, false));
    EXPECT_TRUE(set->SelectAll(nullptr));
    // Asked before an id array has been fetched from this set, and again right after a removal, so
    // the length has to be right without one. The four are the posts and the sheet's overall
    // viewport.
    EXPECT_EQ(set->GetLength(), 4u);
    set->Remove(posts[1]);
    EXPECT_EQ(set->GetLength(), 3u);
    EXPECT_THAT(Ids(set->GetIdArray()), ElementsAre(overall, posts[0], posts[2]));
    EXPECT_THAT(Ids(set->GetIdArrayLISP()), ElementsAre(posts[2], posts[0], overall));
}

TEST_F(SelectionSet, LastGroupAndPreviousAreRecorded)
{
    struct Recorder : CWzSelectionRecorder
    {
        // A recorder that reports itself active is told of the operations. This one keeps just
        // their kinds, in order.
        bool IsActive() const override { return true; }
        void Record(CWzSelectionSet*, Operation operation, const OdGePoint3dArray&, const OdDbObjectId&) override
        {
            operations.push_back(operation);
        }
        std::vector<int> operations;
    } recorder;
    m_document.SetSelectionRecorder(&recorder);
    const Ids posts = AddPosts(6);
    // The newest post is erased, so the last entity that can be selected is posts[4].
    Erase(posts[5]);
    m_document.SetPreviousSelection({posts[0]});

    // The empty pick draws the view. It does not appear among the recorded operations checked
    // below.
    EXPECT_THAT(Pick({20, 20}), IsEmpty());
    EXPECT_TRUE(m_set->SelectLast(&m_document));
    EXPECT_TRUE(m_set->SelectGroup(AddGroup({posts[1], posts[2]}), nullptr));
    EXPECT_TRUE(m_set->SelectPrevious(&m_document, nullptr));
    EXPECT_THAT(m_set->GetIdArrayLISP(), ElementsAre(posts[4], posts[2], posts[1], posts[0]));
    EXPECT_EQ(m_set->GetPickStyle(), 0);
    EXPECT_THAT(recorder.operations, ElementsAre(Recorder::kLast, Recorder::kGroup, Recorder::kPrevious));
    // The document outlives this local recorder, so it must let go of the pointer before the test
    // returns.
    m_document.SetSelectionRecorder(nullptr);
}

TEST_F(SelectionSet, EachEntityTellsHowItWasSelected)
{
    AddPosts(4);
    Enclose(1, 3);
    const std::string entity = "(2 e -1 -1 )";
    const std::string polygon = "(-1 (0 p)(0 p)(0 p)(0 p))";
    // An index of -1 asks for the whole set: an entry for each member comes first, and then the
    // window's outline, repeated once per member. Other negative numbers, and 3 for a set of
    // three, are errors.
    EXPECT_EQ(Describe(-1), entity + entity + entity + polygon + polygon + polygon);
    EXPECT_EQ(Describe(-2), "error");
    EXPECT_EQ(Describe(3), "error");

    m_set->SelectByPoint(At(4, 1.5), kAperture, &View(), nullptr, true);
    // A picked entity carries its pick point in its own entry, where a window entry refers to an
    // outline by number.
    EXPECT_EQ(Describe(3), "(1 e -1 (0 p))");

    const auto nextPolygonId = [&](Set& set) {
        set.SelectByWindow(At(0, 0), At(9, 9), &View(), nullptr);
        // The newest operation is the last record, and it holds the number given to the window
        // just used.
        return set.GetSelectionData(set.GetSelectionDataSize() - 1)->GetPolygonId();
    };
    const auto other = NewSet();
    // Polygon numbers are shared between sets. The first window took -1 in m_set, so the other set
    // gets -2 and m_set then gets -3. Clearing the other set frees -2, which is handed out again
    // before the count goes on to -4.
    EXPECT_EQ(nextPolygonId(*other), -2);
    EXPECT_EQ(nextPolygonId(*m_set), -3);
    other->Clear();
    EXPECT_EQ(nextPolygonId(*m_set), -2);
    EXPECT_EQ(nextPolygonId(*m_set), -4);
}

TEST_F(SelectionSet, CopyingRepeatsTheOperationsAndMergingExpandsAttributes)
{
    const Ids posts = AddPosts(3);
    Enclose(1, 2);
    m_set->Add(posts[2]);
    const auto copy = NewSet();
    copy->SetIdArray(m_set.get(), false, true);
    EXPECT_EQ(Ids(copy->GetIdArray()), posts);
    // The copy has a record per operation instead of one for all its ids: the window with its four
    // corners, then the added post. The found count is that of the last one.
    ASSERT_EQ(copy->GetSelectionDataSize(), 2u);
    EXPECT_EQ(copy->GetSelectionData(0)->GetVertexCount(), 4u);
    EXPECT_EQ(copy->GetFound(), 1u);

    const auto reference = Add(Insert(AddBlock(Database(), "Tagged"), {0, 0}));
    const OdDbObjectIdArray attributes{Edit<OdDbBlockReference>(reference)->appendAttribute(Entity<OdDbAttribute>()),
                                       Edit<OdDbBlockReference>(reference)->appendAttribute(Entity<OdDbAttribute>())};
    m_set->Clear();
    // Both attributes stand for the block reference that owns them, so the merge finds one entity
    // and stores the path of the reference, not those of the attributes.
    EXPECT_EQ(m_set->Merge(attributes, {}).found, 1u);
    EXPECT_THAT(Members(), ElementsAre(reference));
    EXPECT_EQ(m_set->SubentGetId(0, 0), OdDbFullSubentPath(reference));

    WzSettings().reportDuplicates = false;
    m_set->SetToggleMode(true);
    // Toggling per attribute would take the reference out and put it straight back. An empty set
    // shows that the two are folded into one before the toggle.
    m_set->Merge(attributes, {});
    EXPECT_THAT(Members(), IsEmpty());
}

TEST_F(SelectionSet, ClassesFollowTheMembers)
{
    const Ids lines = AddPosts(2);
    const auto circle = Add(Circle({0, 0}, 1));
    // The extension is attached for the time of the append and then detached, because class
    // descriptors are shared by the whole process and other tests would see it. The set still
    // answers with it afterwards, so it took note when the circle joined.
    OdDbCircle::desc()->addX(CWzPropertyBase::desc(), OdRxObjectImpl<CWzPropertyBase>::createObject());
    m_set->Append({lines[0], circle, lines[1]}, false);
    OdDbCircle::desc()->delX(CWzPropertyBase::desc());

    OdDbObjectIdArray ids;
    // Lines and circles both derive from the curve class, yet asking for curves gives nothing: the
    // lookup goes by the exact class of a member.
    m_set->GetObjectsByClass(OdDbCurve::desc(), ids);
    EXPECT_THAT(ids, IsEmpty());
    m_set->GetObjectsByClass(OdDbLine::desc(), ids);
    EXPECT_EQ(Ids(ids), lines);
    EXPECT_EQ(m_set->GetCommonBaseClass(), OdDbCurve::desc());
    EXPECT_EQ(m_set->GetCommonBasePEClass(), CWzPropertyBase::desc());

    // Removing the path of the entity as a whole removes the member. With the circle gone, the
    // common class narrows to lines and the extension goes with it.
    EXPECT_TRUE(m_set->SubentRemove(OdDbFullSubentPath(circle)));
    EXPECT_EQ(m_set->GetCommonBaseClass(), OdDbLine::desc());
    EXPECT_EQ(m_set->GetCommonBasePEClass(), nullptr);
}

TEST_F(SelectionSet, EachClassCountsItsMembersOnceUntilTheyLeave)
{
    const Ids lines = AddPosts(3);
    const auto circle = Add(Circle({0, 0}, 1));
    m_set->Append({lines[0], circle, lines[1], lines[2]}, false);
    // Offering a member again must not raise the count of its class: three lines, one repeated,
    // one removed, gives 2.
    m_set->Append(lines[1], false);
    m_set->Remove(lines[0]);

    std::vector<OdRxClass*> classes;
    std::vector<std::uint64_t> counts;
    m_set->GetClassesFound(classes, counts);
    // The classes and counts come as parallel arrays. Gathering them in a map keeps the comparison
    // free of their order.
    std::map<OdRxClass*, std::uint64_t> found;
    for (std::size_t i = 0; i < classes.size(); ++i)
        found[classes[i]] = counts[i];
    EXPECT_EQ(found, (std::map<OdRxClass*, std::uint64_t>{{OdDbLine::desc(), 2}, {OdDbCircle::desc(), 1}}));
    OdDbObjectIdArray ids;
    m_set->GetObjectsByClass(OdDbLine::desc(), ids);
    EXPECT_EQ(Ids(ids), Ids({lines[1], lines[2]}));

    m_set->Remove(lines[1]);
    m_set->Remove(lines[2]);
    classes.clear();
    counts.clear();
    m_set->GetClassesFound(classes, counts);
    // A class whose last member has left drops out of the list instead of staying with a count of
    // 0.
    EXPECT_THAT(classes, ElementsAre(OdDbCircle::desc()));
    ids.clear();
    m_set->GetObjectsByClass(OdDbLine::desc(), ids);
    EXPECT_THAT(ids, IsEmpty());
}

TEST_F(SelectionSet, MembersOfAFrozenLayerLeaveOneByOne)
{
    const auto layer = AddLayer(Database(), "Walls");
    const Ids ids{Add(Point({0, 0}).Layer(layer)), Add(Point({1, 0})), Add(Point({2, 0}).Layer(layer))};
    m_set->Append(ids, false);
    Listener listener(*m_set);
    // The layer has not changed in a way that matters, so the notice takes out nobody and sends no
    // events.
    m_set->LayerModified(layer);
    EXPECT_THAT(listener.events, IsEmpty());

    Edit<OdDbLayerTableRecord>(layer)->setIsFrozen(true);
    m_set->LayerModified(layer);
    EXPECT_THAT(Members(), ElementsAre(ids[1]));
    EXPECT_THAT(listener.events, ElementsAre("remove", "remove"));

    // Here the layer stays as it is and the entity moves onto it. Update checks this one member
    // again and drops it.
    Edit<OdDbEntity>(ids[1])->setLayer(layer);
    m_set->Update(ids[1]);
    EXPECT_THAT(Members(), IsEmpty());
}

TEST_F(SelectionSet, ReactorsHearEachStepAndMayReadTheSet)
{
    const Ids posts = AddPosts(2);
    Listener listener(*m_set);
    // The set is still empty, and the expected events begin with the window's "start": clearing an
    // empty set tells the reactors nothing.
    m_set->Clear();
    Enclose(1, 2);
    // The reactor is told before the member goes, so it still reads both posts.
    listener.Once("remove", [&] { EXPECT_EQ(Members(), posts); });
    m_set->Remove(posts[0]);
    EXPECT_THAT(Members(), ElementsAre(posts[1]));
    // Reading the ids while the set is being cleared must not leave an array behind that later
    // answers with the old members.
    listener.Once("clearing", [&] { Members(); });
    m_set->Clear();
    EXPECT_THAT(Members(), IsEmpty());
    // A plain Remove sends a single "remove", while a window and a clear are framed by "start" and
    // "end".
    EXPECT_THAT(listener.events,
                ElementsAre("start", "append", "append", "end", "remove", "start", "clearing", "cleared", "end"));
}

TEST_F(SelectionSet, ReactorsMayChangeTheSetOrThrow)
{
    const Ids posts = AddPosts(4);
    Listener listener(*m_set);
    // The nested Add runs inside the window's first append. The window goes on with its remaining
    // posts afterwards, and all four end up as members.
    listener.Once("append", [&] { m_set->Add(posts[3]); });
    Enclose(1, 3);
    EXPECT_EQ(Members(), posts);

    // The operation that a reactor runs at the start of another keeps its own record, and so does the other.
    m_set->Clear();
    listener.Once("start", [&] { m_set->Add(posts[0]); });
    // The window finds nothing and answers false even though its reactor added a post. It leaves
    // no record, so the one that is counted belongs to the Add.
    EXPECT_FALSE(Enclose(20, 21));
    EXPECT_THAT(Members(), ElementsAre(posts[0]));
    EXPECT_EQ(m_set->GetSelectionDataSize(), 1u);
    listener.Once("start", [&] { m_set->Add(posts[3]); });
    EXPECT_TRUE(Enclose(2, 3));
    ASSERT_EQ(m_set->GetSelectionDataSize(), 3u);
    // Record 0 is the earlier Add, 1 is the window with posts 2 and 3, and 2 is the Add that ran
    // inside it. The outer operation keeps its place ahead of the nested one.
    EXPECT_EQ(m_set->GetSelectionData(1)->GetEntityCount(), 2u);
    EXPECT_EQ(m_set->GetSelectionData(2)->GetEntityCount(), 1u);
    const std::string window = "(-1 (0 p)(0 p)(0 p)(0 p))";
    EXPECT_EQ(Describe(-1), "(0 e -1 )(2 e -1 -1 )(2 e -1 -1 )(0 e -1 )" + window + window);

    m_set->Clear();

    // Clearing in the middle of an operation also ends what is left of it: the three posts not yet
    // appended must not join the emptied set. The same holds for a merge.
    listener.Once("append", [&] { m_set->Clear(); });
    Enclose(1, 4);
    EXPECT_THAT(Members(), IsEmpty());
    listener.Once("append", [&] { m_set->Clear(); });
    m_set->Merge(posts, {});
    EXPECT_THAT(Members(), IsEmpty());

    const CWzResbufList lines{{WzGroupCode::kType, "LINE"}};
    m_filter = lines.Get();
    listener.Once("append", [] { throw std::runtime_error("reactor"); });
    EXPECT_THROW(Enclose(1, 4), std::runtime_error);
    // The exception passes through the operation to the caller, and the filter it had put in force
    // is taken back on the way.
    EXPECT_EQ(m_set->GetFilter(), nullptr);

    // The given filter is in force from just after the start to just after the end.
    m_set->Clear();
    listener.Once("start", [&] { EXPECT_EQ(m_set->GetFilter(), nullptr); });
    listener.Once("end", [&] { EXPECT_EQ(m_set->GetFilter(), lines.Get()); });
    EXPECT_TRUE(m_set->SelectAll(lines.Get()));
    EXPECT_EQ(m_set->GetFilter(), nullptr);
}

TEST_F(SelectionSet, AReactorRemovedOrAddedDuringAnEventMissesTheRestOfIt)
{
    const Ids posts = AddPosts(2);
    Listener first(*m_set);
    std::optional<Listener> removed(std::in_place, *m_set);
    std::optional<Listener> added;
    first.Once("append", [&] {
        // Both lists of reactors change while the first append is being told. The new listener
        // hears of the second append and of the end, but not of the append during which it
        // arrived.
        removed.reset();
        added.emplace(*m_set);
    });
    first.Once("end", [&] { EXPECT_THAT(added->events, ElementsAre("append")); });
    Enclose(1, 2);
    EXPECT_THAT(first.events, ElementsAre("start", "append", "append", "end"));
    EXPECT_THAT(added->events, ElementsAre("append", "end"));

    // A reactor that leaves during an event of its own is not told the rest of that event.
    added->Once("remove", [&] { m_set->RemoveReactor(&*added); });
    m_set->Remove(posts[0]);
    m_set->Remove(posts[1]);
    EXPECT_THAT(added->events, ElementsAre("append", "end", "remove"));
    EXPECT_THAT(first.events, ElementsAre("start", "append", "append", "end", "remove", "remove"));
}

TEST_F(SelectionSet, AReactorOfTheSecondKindIsToldTheSetAndTheResult)
{
    struct Counter : OdStaticRxObject<CWzSelectionSetReactor2>
    {
        // Adds 1 only if the id is already a member when the append is told, so a notice that came
        // too early would lower the total.
        void OnObjectAppended(CWzSelectionSet* set, const OdDbObjectId& id) override { appended += set->IsMember(id); }
        void OnSelectionEnded(CWzSelectionSet* set, bool, const CWzSelectionSet::MergeResult* result) override
        {
            duplicated = result->duplicated;
            // Leaving at the first end makes the counter deaf to the second window, which would
            // otherwise raise appended to 3.
            set->RemoveReactor(this);
        }
        int appended = 0;
        std::uint64_t duplicated = 0;
    } counter;
    m_set->Add(AddPosts(4).front());
    m_set->AddReactor(&counter);
    // Post 1 is already in, so this window appends posts 2 and 3 and meets one duplicate.
    Enclose(1, 3);
    Enclose(1, 4);
    EXPECT_EQ(counter.appended, 2);
    EXPECT_EQ(counter.duplicated, 1u);
}

TEST_F(SelectionSet, EntityRecordsCompareByIdThenByTheirPathsAndCopiesHaveNoIndex)
{
    const auto polyline = Add(Polyline({{0, 0}, {5, 0}, {5, 5}, {10, 5}}));
    const auto edge = [&](int index) { return OdDbFullSubentPath(polyline, OdDb::kEdgeSubentType, index); };
    CEntityData first(polyline);
    first.SubentAdd(edge(1));
    first.SubentAdd(edge(3));
    CEntityData second(polyline);
    second.SubentAdd(edge(2));
    second.SubentAdd(edge(3));

    // The last paths agree, so the first ones decide.
    EXPECT_GT(CEntityData::Compare(first, second), 0);
    EXPECT_LT(CEntityData::Compare(second, first), 0);
    EXPECT_TRUE(first < second);
    EXPECT_FALSE(first == second);
    second.SubentRemove(edge(2));
    EXPECT_TRUE(second < first) << "fewer paths come first";
    // The edges now went in as 3 and then 1, against 1 and then 3 in the other record. They are
    // equal, so the order of adding does not show.
    second.SubentAdd(edge(1));
    EXPECT_TRUE(first == second);

    const auto post = AddPosts(1).front();
    EXPECT_EQ(CEntityData(polyline) < CEntityData(post), polyline < post);

    // A path is refused when the next one stored extends it.
    CEntityData outer(polyline);
    // The longer path is stored first. Its shorter beginning and the same path again are refused,
    // while a path that goes one step deeper is accepted, which makes two.
    EXPECT_TRUE(outer.SubentAdd(OdDbFullSubentPath(OdDbObjectIdArray{polyline, post})));
    EXPECT_FALSE(outer.SubentAdd(OdDbFullSubentPath(polyline)));
    EXPECT_FALSE(outer.SubentAdd(OdDbFullSubentPath(OdDbObjectIdArray{polyline, post})));
    EXPECT_TRUE(outer.SubentAdd(OdDbFullSubentPath(OdDbObjectIdArray{polyline, post, post})));
    EXPECT_EQ(outer.SubentGetLength(), 2u);

    m_set->Add(post);
    m_set->Add(polyline);
    const auto& member = static_cast<const CEntityData&>(*m_set->GetEntityData(polyline));
    // The index follows the order of joining: the polyline was drawn first but added second. A
    // copy stands outside the set and so has the index -1.
    EXPECT_EQ(member.GetIndex(), 1);
    EXPECT_EQ(CEntityData(member).GetIndex(), -1);
}

TEST_F(SelectionSet, IteratorsSeekRecordsEntitiesAndPaths)
{
    const Ids posts = AddPosts(3);
    m_set->Add(posts[0]);
    Enclose(1, 3);

    const auto records = m_set->CreateIterator();
    ASSERT_TRUE(records->Seek(m_set->GetSelectionData(1)));
    const auto entities = records->Get()->CreateIterator();
    // The window also enclosed posts[0], but that post was a member already and stays in the
    // record of the Add. A failed search leaves the iterator at its end, from where a new search
    // can still succeed.
    EXPECT_FALSE(entities->Seek(posts[0]));
    EXPECT_TRUE(entities->Done());
    ASSERT_TRUE(entities->Seek(posts[2]));
    EXPECT_EQ(entities->Get()->GetIndex(), 2);
    EXPECT_TRUE(entities->Get()->CreateIterator()->Seek(OdDbFullSubentPath(posts[2])));
}

TEST_F(SelectionSet, EditingAReferenceKeepsToItsWorkingSet)
{
    const Ids posts = AddPosts(2);
    m_document.SetWorkingSet(CWzDocument::WorkingSet{posts[1]});
    // The working set has no effect until a reference edit is named in the settings. The same
    // window then takes just the post that belongs to it.
    EXPECT_EQ(InWindow({0, 0}, {3, 3}), posts);
    WzSettings().referenceEditName = "Door";
    EXPECT_THAT(InWindow({0, 0}, {3, 3}), ElementsAre(posts[1]));
}

TEST_F(SelectionSet, OnlyANestedSetTakesFurtherPathsOfAMember)
{
    const auto polyline = Add(Polyline({{0, 0}, {5, 0}, {5, 5}}));
    const OdDbFullSubentPath first(polyline, OdDb::kEdgeSubentType, 1);
    const OdDbFullSubentPath second(polyline, OdDb::kEdgeSubentType, 2);
    m_set->SubentAdd(first);
    m_set->SubentAdd(second);
    // This set does not take nested entities, so the second edge counts as a duplicate and the
    // member keeps the one path it came with.
    EXPECT_EQ(m_set->GetDuplicated(), 1u);
    EXPECT_EQ(m_set->SubentGetLength(0), 1u);

    Render();
    auto& model = static_cast<CWzGsModelImpl&>(*Database().GetGsModel());
    model.RedrawEntity(first, WzDrawMode::kHighlighted, 0);
    model.RedrawEntity(second, WzDrawMode::kHighlighted, 0);
    ASSERT_TRUE(model.GetHighlightSet());
    // The model's highlight set gathers both edges under the one polyline, where m_set above kept
    // just the first.
    EXPECT_EQ(model.GetHighlightSet()->SubentGetLength(0), 2u);
}
} // namespace

// As one that a script keeps after its drawing was closed: it still answers for its members, selects nothing more, and
// can be emptied and deleted.
TEST_F(SelectionSet, ASetThatOutlivesItsDocumentKeepsItsMembersAndSelectsNothingMore)
{
    auto document = std::make_unique<CWzHostDocument>();
    const auto first = document->Add(Line({0, 0}, {10, 0}));
    const auto second = document->Add(Line({0, 5}, {10, 5}));
    const std::unique_ptr<Set> set(GetWzRenderBaseGate()->CreateSelectionSetImpl(document.get(), true, true));
    ASSERT_TRUE(set->Add(first) && set->Add(second));
    // The set loses its document here but is not deleted. From now on it has to answer null for
    // the document and the database.
    document.reset();
    // The fixture's document is made the active one, so the orphaned set is used while a different
    // drawing is active.
    GetWzSystemServices()->GetDocumentManager().SetActiveDocument(&m_document);

    EXPECT_EQ(set->GetWzDocument(), nullptr);
    EXPECT_EQ(set->GetWzDatabase(), nullptr);
    // Switching the highlight touches how members are shown, and has to work with no document to
    // show them in.
    set->SetHighlightEnabled(!set->IsHighlightEnabled());
    EXPECT_FALSE(set->SelectAll(nullptr));
    EXPECT_THAT(Ids(set->GetIdArray()), ElementsAre(first, second));
    EXPECT_TRUE(set->Remove(first));
    EXPECT_THAT(Ids(set->GetIdArray()), ElementsAre(second));
    set->Clear();
    EXPECT_EQ(set->GetTotal(), 0u);
}
