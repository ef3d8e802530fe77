/*
 * The fixture gives each test its own database and static helpers that open, add and list objects
 * by id. The helpers return smart pointers or ids; an object is closed when the last pointer to it
 * goes, which is when the tests on notifications expect to hear of a change.
 */
#pragma once

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

/// A fresh drawing, and short ways to put things into it.
class DatabaseFixture : public testing::Test
{
protected:
    template <class T>
    static OdSmartPtr<T> Read(OdDbObjectId id)
    {
        return id.safeOpenObject();
    }

    // The second argument lets erased objects open as well, which the tests need to bring them
    // back with erase(false). Read() throws for these.
    template <class T = OdDbEntity>
    static OdSmartPtr<T> Edit(OdDbObjectId id)
    {
        return id.safeOpenObject(OdDb::kForWrite, true);
    }

    template <class Record>
    static OdDbObjectId AddRecord(OdDbObjectId tableId, const OdString& name)
    {
        const OdSmartPtr<Record> record = Record::createObject();
        // The name is set first, because add() checks it against the records already in the table.
        record->setName(name);
        return Edit<OdDbSymbolTable>(tableId)->add(record);
    }

    static OdDbObjectId Append(OdDbObjectId blockId, OdDbEntity* entity)
    {
        return Edit<OdDbBlockTableRecord>(blockId)->appendOdDbEntity(entity);
    }

    static OdDbObjectId AppendLine(OdDbObjectId blockId, const OdGePoint3d& start = {},
                                   const OdGePoint3d& end = {1, 0, 0})
    {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(start);
        line->setEndPoint(end);
        return Append(blockId, line);
    }

    OdDbObjectId AddLine() { return AppendLine(m_modelSpaceId); }

    // The iterator is used up by the walk; a second walk needs a new one.
    static std::vector<OdDbObjectId> Walk(const OdDbObjectIteratorPtr& iterator)
    {
        std::vector<OdDbObjectId> ids;
        for (; !iterator->done(); iterator->step())
            ids.push_back(iterator->objectId());
        return ids;
    }

    /// The code that an action throws; eOk when it throws nothing.
    template <class Action>
    static OdResult ErrorOf(const Action& action)
    {
        try
        {
            action();
        }
        catch (const OdError& error)
        {
            return error.code();
        }
        return eOk;
    }

    OdDbDatabasePtr m_db = OdDbDatabase::createObject();
    // Declared after m_db, since its initializer reads from it.
    OdDbObjectId m_modelSpaceId = m_db->getModelSpaceId();
};
