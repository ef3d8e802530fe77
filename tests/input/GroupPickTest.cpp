// Picking or hovering over a member of a group takes in the other members that can be selected, and only those.

#include "input/TrackerFixture.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"

using namespace testing;

namespace
{
/// Level lines of one group: two plain ones, one on a frozen layer, one erased, and one on the sheet at the height
/// where model space has none.
class GroupMembers : public EveryWindow
{
protected:
    // All five lines join the group first; only then is the layer frozen and the line erased, so
    // the group holds their ids although they cannot be picked. The picture is taken last, with
    // the pointer away from the lines, as the state without highlights.
    GroupMembers()
    {
        // The sheet's line has to go into the block that belongs to the layout, since Add()
        // without an owner serves model space here.
        const OdDbObjectId sheet = OdDbLayoutPtr(SheetId().safeOpenObject())->getBlockTableRecordId();
        m_plain = {Add(Line({-100, 50}, {100, 50}).Color(kRed)), Add(Line({-100, 0}, {100, 0}).Color(kRed))};
        m_frozen = Add(Line({-100, -50}, {100, -50}).Color(kRed).Layer(m_frozenLayer));
        m_erased = Add(Line({-100, -100}, {100, -100}).Color(kRed));
        m_onTheSheet = Add(Line({-100, 100}, {100, 100}).Color(kRed), sheet);
        const OdDbObjectId group =
            Edit<OdDbDictionary>(Database().getGroupDictionaryId())->setAt("lines", OdDbGroup::createObject());
        for (const OdDbObjectId& id : {m_plain[0], m_plain[1], m_frozen, m_erased, m_onTheSheet})
            Edit<OdDbGroup>(group)->append(id);
        Edit<OdDbLayerTableRecord>(m_frozenLayer)->setIsFrozen(true);
        Erase(m_erased);
        MoveTo(kAside);
        m_plainPicture = Overlay();
    }

    std::vector<OdDbObjectId> Selected() { return Input().MainSelection().GetIdArray(); }
    /// Along each line, from the top.
    std::vector<bool> ChangedLines()
    {
        // The heights stand for the sheet's line, the two plain ones, the frozen and the erased
        // one, in that order. They are sampled at x = 50 while the picks are made at x = -50, so
        // the pointer itself does not count as a change.
        std::vector<bool> changed;
        for (const double y : {100, 50, 0, -50, -100})
            changed.push_back(HasChangedAt(m_plainPicture, {50, y}));
        return changed;
    }

    const At kAside{150, 120};
    const At kOnTheFirst{-50, 50};
    // Initialised before the constructor's body runs, which needs the layer for the third line.
    const OdDbObjectId m_frozenLayer = AddLayer(Database(), "frozen");
    std::vector<OdDbObjectId> m_plain;
    OdDbObjectId m_frozen;
    OdDbObjectId m_erased;
    OdDbObjectId m_onTheSheet;
    QImage m_plainPicture;
};
} // namespace

WZ_RUN_IN_EVERY_WINDOW(GroupMembers);

TEST_P(GroupMembers, UnderThePointerOnlyTheMembersInTheViewLightUp)
{
    MoveTo(kOnTheFirst);
    EXPECT_THAT(ChangedLines(), ElementsAre(false, true, true, false, false));
}

TEST_P(GroupMembers, APickSelectsTheMembersThatCanBeSelectedAsTheyComeAndGo)
{
    Click(kOnTheFirst);
    EXPECT_THAT(Selected(), UnorderedElementsAre(m_plain[0], m_plain[1]));
    MoveTo(kAside);
    EXPECT_THAT(ChangedLines(), ElementsAre(false, true, true, false, false));

    Input().MainSelection().Clear();
    // Passing false brings the erased line back. With the layer thawed as well, the same click now
    // takes in four members; the sheet's line still stays out.
    Erase(m_erased, false);
    Edit<OdDbLayerTableRecord>(m_frozenLayer)->setIsFrozen(false);
    Click(kOnTheFirst);
    EXPECT_THAT(Selected(), UnorderedElementsAre(m_plain[0], m_plain[1], m_frozen, m_erased));
    Erase(m_plain[1]);
    // No new pick is made: erasing a selected line is enough to drop it from the selection.
    EXPECT_THAT(Selected(), UnorderedElementsAre(m_plain[0], m_frozen, m_erased));
}

TEST_P(GroupMembers, AShiftPickTakesTheWholeGroupOutAndAPickBringsItBack)
{
    const OdDbObjectId other = Add(Line({-100, -130}, {100, -130}).Color(kRed));
    Click(kOnTheFirst);
    Click({-50, -130});
    // Hits the second line although the first was the one picked, so any member must do for taking
    // the group out. The line at y = -130 belongs to no group and stays.
    Click({-50, 0}, Qt::ShiftModifier);
    EXPECT_THAT(Selected(), ElementsAre(other));
    MoveTo(kAside);
    EXPECT_THAT(ChangedLines(), ElementsAre(false, false, false, false, false));
    // A plain pick adds to the selection, so `other` is still in it afterwards.
    Click({-50, 0});
    EXPECT_THAT(Selected(), UnorderedElementsAre(m_plain[0], m_plain[1], other));
}

TEST_P(GroupMembers, AnInsertionThatIsAMemberBringsItsGroupWhereverItsBlockIsPicked)
{
    const OdDbObjectId block = AddBlock(Database(), "cross", {Line({-10, 0}, {10, 0}), Line({0, -10}, {0, 10})});
    const OdDbObjectId insertion = Add(Insert(block, {-150, -120}).Color(kRed));
    const OdDbObjectId partner = Add(Line({100, -120}, {180, -120}).Color(kRed));
    const OdDbObjectId group =
        Edit<OdDbDictionary>(Database().getGroupDictionaryId())->setAt("cross", OdDbGroup::createObject());
    for (const OdDbObjectId& id : {insertion, partner})
        Edit<OdDbGroup>(group)->append(id);
    // Taken again because the insertion and its partner were added after the fixture's picture.
    m_plainPicture = Overlay();
    // The block's upright line runs from y = -130 to -110 here, so this point is on it but 5 away
    // from the insertion point.
    MoveTo({-150, -115});
    EXPECT_TRUE(HasChangedAt(m_plainPicture, {140, -120})) << "the partner under the pointer";
    Click({-150, -115});
    // The selection holds the insertion itself, not the line inside the block that was hit.
    EXPECT_THAT(Selected(), UnorderedElementsAre(insertion, partner));
}
