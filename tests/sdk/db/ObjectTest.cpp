/*
 * These tests check the life of a database object: opening, changing, closing, erasing, cloning
 * and outliving its database, and what reactors hear of it. A journal registered with the database
 * writes each event down as text, and taking the text empties it, so that a check sees just what
 * happened since the last one. Changes are announced when the object closes, so the scope of the
 * smart pointers decides when an event appears.
 */
#include "DatabaseFixture.h"
#include "sdk/db/OdResBuf.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/gs/OdGsCache.h"

#include <functional>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
/// Writes down what a database says about its lines and its variables.
class Journal : public OdStaticRxObject<OdDbDatabaseReactor>
{
public:
    std::vector<std::string> Take() { return std::exchange(m_events, {}); }

    std::function<void()> onModified;

private:
    // Events of other objects, such as the block that receives a line, are left out. The colour
    // index tells which state the reactor saw: the old one on opening, the new one after the
    // change.
    void Note(const std::string& event, const OdDbObject* object)
    {
        if (const OdDbLinePtr line = OdDbLine::cast(object))
            m_events.push_back(event + " " + std::to_string(line->colorIndex()));
    }

    void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { Note("appended", object); }
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override { Note("opened", object); }
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override
    {
        Note(erased ? "erased" : "unerased", object);
    }
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override
    {
        // A change that affects the picture is told apart from one that does not by the flag still
        // set on the object.
        Note(object->isModifiedGraphics() ? "graphics" : "modified", object);
        if (onModified)
            onModified();
    }
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
    {
        m_events.push_back(name.toStdString());
    }
    void headerSysVar_PDMODE_WillChange(const OdDbDatabase* db) override
    {
        // The database is asked for the value during the call, which proves that this notice comes
        // before the change and the next one after it.
        m_events.push_back("from " + std::to_string(db->getPDMODE()));
    }
    void headerSysVar_PDMODE_Changed(const OdDbDatabase* db) override
    {
        m_events.push_back("to " + std::to_string(db->getPDMODE()));
    }

    std::vector<std::string> m_events;
};

class DbObject : public DatabaseFixture
{
protected:
    DbObject() { m_db->addReactor(&m_journal); }
    // The journal is destroyed before the members of the base class. Releasing the database here,
    // while the journal still exists, keeps it from notifying a dead reactor.
    ~DbObject() override { m_db.release(); }

    Journal m_journal;
};
} // namespace

TEST_F(DbObject, ClosingANewEntityCountsAsAModification)
{
    AddLine();
    // The end points are set before the line is in the database and go unreported. Colour 256
    // means by layer.
    EXPECT_THAT(m_journal.Take(), ElementsAre("appended 256", "graphics 256"));
}

TEST_F(DbObject, ChangesAreAnnouncedOnceBeforeAndOnceAfter)
{
    const OdDbObjectId id = AddLine();
    m_journal.Take();

    // Opening for write and closing without a change is silent.
    Edit(id);
    EXPECT_THAT(m_journal.Take(), IsEmpty());

    OdDbEntityPtr line = Edit(id);
    line->setColorIndex(1);
    line->setColorIndex(2);
    // The notice comes with the first change, before it takes effect, hence 256 and not 1. The
    // second change adds nothing, and closing reports the final colour once.
    EXPECT_THAT(m_journal.Take(), ElementsAre("opened 256"));
    line.release();
    EXPECT_THAT(m_journal.Take(), ElementsAre("graphics 2"));

    EXPECT_EQ(ErrorOf([&] { Read<OdDbEntity>(id)->setColorIndex(3); }), eNotOpenForWrite);
    EXPECT_EQ(Read<OdDbEntity>(id)->colorIndex(), 2);
}

TEST_F(DbObject, ErasedObjectOpensOnlyOnRequestAndComesBack)
{
    const OdDbObjectId id = AddLine();
    m_journal.Take();

    EXPECT_EQ(Edit(id)->erase(), eOk);
    // For an erased object openObject() returns null while safeOpenObject() throws, with a code
    // that differs from the one for a null id.
    EXPECT_TRUE(id.openObject().isNull());
    EXPECT_EQ(ErrorOf([&] { id.safeOpenObject(); }), eWasErased);
    EXPECT_EQ(ErrorOf([] { OdDbObjectId::kNull.safeOpenObject(); }), eNullObjectId);
    // Erasing twice is answered with a code and adds no event, as the list at the end shows.
    EXPECT_EQ(Edit(id)->erase(), eWasErased);
    EXPECT_EQ(Read<OdDbBlockTableRecord>(m_modelSpaceId)->numEntities(), 0);

    Edit(id)->erase(false);
    EXPECT_THAT(Walk(Read<OdDbBlockTableRecord>(m_modelSpaceId)->newIterator()), ElementsAre(id));
    EXPECT_THAT(m_journal.Take(), ElementsAre("erased 256", "unerased 256"));
}

TEST_F(DbObject, ReactorMayRemoveReactorsOrThrowWhileItIsTold)
{
    const OdDbObjectId id = AddLine();
    Journal later;
    m_db->addReactor(&later);
    // The journal was registered first and is told first. It removes the other reactor while the
    // database is still going through its list, and the removed one must not be called any more:
    // it has heard of the opening but not of the change.
    m_journal.onModified = [&] { m_db->removeReactor(&later); };
    Edit(id)->setColorIndex(1);
    EXPECT_THAT(later.Take(), ElementsAre("opened 256"));

    m_journal.onModified = [] { throw OdError(eInvalidInput); };
    // The temporary closes in its destructor, where an exception must not escape, so the reactor's
    // error is swallowed.
    Edit(id)->setColorIndex(2);
    const OdDbEntityPtr line = Edit(id);
    line->setColorIndex(3);
    // An explicit downgrade passes the error on to the caller, yet the object still ends up closed
    // for writing.
    EXPECT_EQ(ErrorOf([&] { line->downgradeOpen(); }), eInvalidInput);
    EXPECT_FALSE(line->isWriteEnabled());
}

TEST_F(DbObject, VariablesNotifyOnlyWhenTheyChange)
{
    // These are the values already in force, so nothing is announced.
    m_db->setPDMODE(0);
    m_db->setTILEMODE(true);
    m_db->setCVPORT(m_db->getCVPORT());
    EXPECT_THAT(m_journal.Take(), IsEmpty());

    m_db->setPDMODE(3);
    m_db->setTILEMODE(false);
    // The general notice with the name falls between the two special ones for PDMODE.
    EXPECT_THAT(m_journal.Take(), ElementsAre("from 0", "PDMODE", "to 3", "TILEMODE"));
}

TEST_F(DbObject, StoringTheDrawnExtentsIsNoChangeOfTheDrawing)
{
    const auto before = m_db->changeCount();
    m_db->setEXTMAX({5, 6, 7});
    EXPECT_EQ(m_db->getEXTMAX(), OdGePoint3d(5, 6, 7));
    // The extents are stored but must not count as an edit, unlike the fill mode below.
    EXPECT_EQ(m_db->changeCount(), before);
    m_db->setFILLMODE(false);
    EXPECT_GT(m_db->changeCount(), before);
}

TEST_F(DbObject, CloneHasTheContentsButNotTheIdentity)
{
    const OdDbLinePtr line = Edit<OdDbLine>(AppendLine(m_modelSpaceId, {}, {3, 4, 0}));
    // Extended data is a chain: the name of the application, then its values. The lookup below
    // ignores case and returns the node with the name, so the value is in the next one.
    const OdResBufPtr data = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString("APP"));
    data->setNext(OdResBuf::newRb(OdResBuf::kDxfXdReal, 2.5));
    line->setXData(data);
    line->addPersistentReactor(m_modelSpaceId);

    const OdDbLinePtr copy = line->clone();
    EXPECT_EQ(copy->endPoint(), OdGePoint3d(3, 4, 0));
    EXPECT_EQ(copy->layer(), "0");
    EXPECT_EQ(std::get<double>(copy->xData("app")->next()->value()), 2.5);
    EXPECT_TRUE(copy->xData("OTHER").isNull());
    // The copy belongs to no database, and the reactors stay with the original.
    EXPECT_FALSE(copy->isDBRO());
    EXPECT_THAT(copy->getPersistentReactors(), IsEmpty());

    // A name without values removes the data of that application. The original keeps its own, so
    // the two do not share a chain.
    copy->setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString("APP")));
    EXPECT_TRUE(copy->xData().isNull());
    EXPECT_FALSE(line->xData().isNull());
}

TEST_F(DbObject, DyingDatabaseReleasesNodesAndLeavesHeldObjectsUsable)
{
    struct Node : OdStaticRxObject<OdGsCache>
    {
        OdGsModel* model() const override { return nullptr; }
        bool extents(OdGeExtents3d&) const override { return false; }
        void setDrawableNull() override { ++releases; }
        int releases = 0;
    } node;

    // The line stays open while its database is destroyed. The node must be told once at that
    // point, and not again when the last pointer to the line goes.
    OdDbEntityPtr line = Read<OdDbEntity>(AddLine());
    line->setGsNode(&node);
    m_db.release();
    EXPECT_EQ(node.releases, 1);
    EXPECT_EQ(line->database(), nullptr);
    EXPECT_EQ(line->settingsDatabase(), nullptr);
    line.release();
    EXPECT_EQ(node.releases, 1);
}

TEST_F(DbObject, IdsStayValidAsTheDrawingGrowsAndOpenFromManyThreads)
{
    constexpr int kLines = 10000;
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < kLines; ++i)
        ids.push_back(AppendLine(m_modelSpaceId, {double(i), 0, 0}));
    m_journal.Take();

    std::atomic<int> found = 0;
    {
        // The threads join at the end of this block, before the count is read. Each of the four
        // adds one per line found in place, which makes 40000.
        std::vector<std::jthread> readers;
        for (int thread = 0; thread < 4; ++thread)
            readers.emplace_back([&] {
                for (int i = 0; i < kLines; ++i)
                    found += Read<OdDbLine>(ids[i])->startPoint().x == i;
            });
    }
    EXPECT_EQ(found, 4 * kLines);
    EXPECT_THAT(m_journal.Take(), IsEmpty());
    // The handle goes through its text form and back. The last line has the highest handle, so the
    // next number belongs to no object and gives a null id.
    EXPECT_EQ(m_db->getOdDbObjectId(OdDbHandle(ids.back().getHandle().ascii())), ids.back());
    EXPECT_TRUE(m_db->getOdDbObjectId(ids.back().getHandle() + 1).isNull());
}
