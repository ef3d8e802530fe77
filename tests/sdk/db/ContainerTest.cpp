/*
 * These tests check how a drawing keeps its contents: names in symbol tables, the draw order in a
 * block, references to a block, groups and external references. Each starts from the fixture's new
 * drawing, changes it through short-lived opened objects and reads the outcome back as ids in
 * iteration order. The tests on external references add further databases, which the host services
 * find under the path they were published with.
 */
#include "DatabaseFixture.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/xrefs/OdDbXRefMan.h"
#include "sdk/db/xrefs/OdDbXrefGraph.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
using DbContainer = DatabaseFixture;

/// The least that makes an entity a reference to a block.
class Marker : public OdDbEntity
{
public:
    explicit Marker(OdDbObjectId blockId) : m_blockId(blockId) {}
    // The entity holds no insertion data, so the block can learn of the reference through this
    // override alone.
    OdDbObjectId referencedBlockId() const override { return m_blockId; }

private:
    OdDbObjectId m_blockId;
};
} // namespace

TEST_F(DbContainer, RecordNamesAreUniqueWhateverTheirCase)
{
    const OdDbObjectId tableId = m_db->getLayerTableId();
    const OdDbObjectId walls = AddRecord<OdDbLayerTableRecord>(tableId, "Walls");
    EXPECT_EQ(ErrorOf([&] { AddRecord<OdDbLayerTableRecord>(tableId, "WALLS"); }), eDuplicateKey);
    // Renaming passes the same check as adding: "0" is the name of the layer that a new drawing
    // already has.
    EXPECT_EQ(ErrorOf([&] { Edit<OdDbLayerTableRecord>(walls)->setName("0"); }), eDuplicateKey);

    Edit<OdDbLayerTableRecord>(walls)->setName("Doors");
    // A rename gives up the old name at once, and the record is then found under the new one in
    // any case. The entity keeps the id of the layer, not its name.
    EXPECT_FALSE(Read<OdDbSymbolTable>(tableId)->has("Walls"));
    const OdDbEntityPtr line = Edit(AddLine());
    EXPECT_EQ(line->setLayer(OdString("doors")), eOk);
    EXPECT_EQ(line->layerId(), walls);
    // An unknown layer is reported by the returned code, whereas the duplicate names above arrive
    // as exceptions.
    EXPECT_EQ(line->setLayer(OdString("Walls")), eKeyNotFound);

    // An erased record no longer holds its name: the same name can be added again, and a lookup
    // must give the successor, not the erased record.
    Edit<OdDbObject>(walls)->erase();
    const OdDbObjectId successor = AddRecord<OdDbLayerTableRecord>(tableId, "Doors");
    EXPECT_EQ(Read<OdDbSymbolTable>(tableId)->getAt("Doors"), successor);
    EXPECT_EQ(Edit<OdDbObject>(m_db->getLayerZeroId())->erase(), eNotApplicable);
}

TEST_F(DbContainer, DrawOrderFollowsTheMovesAndNewEntitiesLieOnTop)
{
    const OdDbObjectId a = AddLine(), b = AddLine(), c = AddLine(), d = AddLine();
    const OdDbBlockTableRecordPtr block = Read<OdDbBlockTableRecord>(m_modelSpaceId);
    // With these arguments the iterator follows the draw order. It is created anew for each check,
    // so that it sees the latest move.
    const auto order = [&] { return Walk(block->newIterator(true, true, true)); };
    const OdDbSortentsTablePtr table = block->getSortentsTable();

    // Entities moved together keep their order among themselves, whatever the order of the
    // argument: a, b, c, d becomes c, d, a, b although b is named first.
    table->moveToTop({b, a});
    EXPECT_THAT(order(), ElementsAre(c, d, a, b));
    table->moveToBottom({b});
    EXPECT_THAT(order(), ElementsAre(b, c, d, a));
    table->moveAbove({b}, d);
    EXPECT_THAT(order(), ElementsAre(c, d, b, a));
    // From c, d, b, a this gives c, a, d, b. The line added afterwards is unknown to the moves and
    // goes on top.
    table->moveBelow({a}, d);
    const OdDbObjectId e = AddLine();
    EXPECT_THAT(order(), ElementsAre(c, a, d, b, e));

    // An entity cannot be its own target, and an id that is no entity of the block, here the
    // block's own, is refused too.
    EXPECT_EQ(ErrorOf([&] { table->moveAbove({a}, a); }), eInvalidInput);
    EXPECT_EQ(ErrorOf([&] { table->moveToTop({m_modelSpaceId}); }), eInvalidInput);
    // The plain iterator ignores the moves and keeps the order of appending.
    EXPECT_THAT(Walk(block->newIterator()), ElementsAre(a, b, c, d, e));
}

TEST_F(DbContainer, BlockKnowsItsReferencesEvenWhenItContainsItself)
{
    const OdDbObjectId inner = AddRecord<OdDbBlockTableRecord>(m_db->getBlockTableId(), "Inner");
    const OdDbObjectId outer = AddRecord<OdDbBlockTableRecord>(m_db->getBlockTableId(), "Outer");
    const auto refer = [](OdDbObjectId from, OdDbObjectId to) {
        return Append(from, OdDbObjectImpl<Marker>::createObject(to));
    };
    // Inner lies in outer, and outer lies both in itself and in model space. A search that follows
    // the owners upwards must therefore stop at blocks it has already visited.
    const OdDbObjectId nested = refer(outer, inner), loop = refer(outer, outer), top = refer(m_modelSpaceId, outer);

    OdDbObjectIdArray all;
    // With false the list also takes in indirect references: first the one to inner, then those to
    // outer, which holds it.
    Read<OdDbBlockTableRecord>(inner)->getBlockReferenceIds(all, false);
    EXPECT_THAT(all, ElementsAre(nested, loop, top));

    Edit(top)->erase();
    // Just the loop is left; the reference called nested points to inner and does not count here.
    // Bringing top back makes it two again.
    EXPECT_EQ(Read<OdDbBlockTableRecord>(outer)->numReferences(), 1);
    Edit(top)->erase(false);
    EXPECT_EQ(Read<OdDbBlockTableRecord>(outer)->numReferences(), 2);
}

TEST_F(DbContainer, GroupIsFoundFromItsMembers)
{
    const OdDbObjectId a = AddLine(), b = AddLine();
    const OdDbGroupPtr group = OdDbGroup::createObject();
    // The group enters the dictionary before it gets members, as its object id is what the members
    // keep as a reactor.
    Edit<OdDbDictionary>(m_db->getGroupDictionaryId())->setAt("Pair", group);
    // The second a is a duplicate and must not show up twice in the walk.
    for (const OdDbObjectId id : {a, b, a})
        group->append(id);
    EXPECT_THAT(Walk(group->newIterator()), ElementsAre(a, b));
    EXPECT_THAT(Read<OdDbEntity>(a)->getPersistentReactors(), ElementsAre(group->objectId()));

    group->remove(a);
    // An erased member drops out of the walk without being removed from the group, while remove()
    // also takes the group off the entity's reactors.
    Edit(b)->erase();
    EXPECT_THAT(Walk(group->newIterator()), IsEmpty());
    EXPECT_THAT(Read<OdDbEntity>(a)->getPersistentReactors(), IsEmpty());
}

TEST_F(DbContainer, ExternalReferenceShowsTheOtherDrawingWhileLoaded)
{
    const OdDbDatabasePtr plan = OdDbDatabase::createObject();
    const OdDbObjectId line = AppendLine(plan->getModelSpaceId());
    // Attaching succeeds before the drawing is published; the block is created and records in its
    // status that nothing was found.
    const OdDbBlockTableRecordPtr block = Edit<OdDbBlockTableRecord>(OdDbXRefMan::attach(m_db, "plan", "Plan"));
    EXPECT_EQ(block->xrefStatus(), OdDb::kXrfFileNotFound);

    m_db->appServices()->publishDrawing("plan", plan);
    EXPECT_EQ(OdDbXRefMan::load(block), eOk);
    // The block lists the entities of the other drawing under their own ids, not copies of them.
    EXPECT_THAT(Walk(block->newIterator()), ElementsAre(line));
    EXPECT_EQ(plan->xrefBlockId(), block->objectId());

    OdDbXRefMan::unload(block);
    EXPECT_EQ(block->xrefStatus(), OdDb::kXrfUnloaded);
    EXPECT_THAT(Walk(block->newIterator()), IsEmpty());
    EXPECT_TRUE(plan->xrefBlockId().isNull());
}

TEST_F(DbContainer, GraphListsNestedReferencesAndCyclesAreRefused)
{
    const OdDbDatabasePtr floor = OdDbDatabase::createObject();
    const OdDbDatabasePtr room = OdDbDatabase::createObject();
    for (const auto& [path, drawing] : {std::pair{"site", m_db}, {"floor", floor}, {"room", room}})
        m_db->appServices()->publishDrawing(path, drawing);
    const OdDbObjectId roomBlock = OdDbXRefMan::attach(floor, "room", "Room");
    const OdDbObjectId floorBlock = OdDbXRefMan::attach(m_db, "floor", "Floor");

    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(m_db, graph);
    // The host, floor and room make three nodes, though room is attached to floor and not to the
    // host.
    EXPECT_EQ(graph.numNodes(), 3);
    EXPECT_EQ(graph.xrefNode(floorBlock)->out(0), graph.xrefNode(roomBlock));
    EXPECT_EQ(graph.xrefNode(floorBlock)->in(0), graph.hostDwg());
    // Room refers to nothing, so even index 0 is out of range.
    EXPECT_THROW(graph.xrefNode(roomBlock)->out(0), OdError_InvalidIndex);

    // This would close the ring site, floor, room, site, so the load is refused although "site" is
    // published.
    EXPECT_EQ(OdDbXRefMan::load(Edit<OdDbBlockTableRecord>(OdDbXRefMan::attach(room, "site", "Site"))), eSelfReference);
    // Publishing does not keep a drawing alive. When the host goes, the link back from floor and
    // the entry under its path must go with it.
    m_db.release();
    EXPECT_TRUE(floor->xrefBlockId().isNull());
    EXPECT_TRUE(floor->appServices()->findDrawing("site").isNull());
}
