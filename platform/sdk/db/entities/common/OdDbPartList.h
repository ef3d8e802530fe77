#pragma once

#include "sdk/db/OdDbEntity.h"

/// Walks the parts of an entity as they were when it was made, without the erased ones. Unlike an
/// OdDbObjectIterator it also serves an entity that is in no database, whose parts have no ids.
class OdDbPartIterator : public OdRxObject
{
public:
    explicit OdDbPartIterator(OdDbEntityPtrArray parts) : m_parts(std::move(parts)) {}

    void start() { m_position = 0; }
    bool done() const { return m_position >= m_parts.size(); }
    void step() { ++m_position; }
    /// Both are null when done.
    OdDbObjectId objectId() const { return done() ? OdDbObjectId::kNull : m_parts[m_position]->objectId(); }
    OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead) const;

private:
    OdDbEntityPtrArray m_parts;
    std::size_t m_position = 0;
};
using OdDbPartIteratorPtr = OdSmartPtr<OdDbPartIterator>;

/// The entities that another one is made of: vertices or attributes. The list owns them until their owner joins a
/// database, which then takes them over. Assignment copies the parts themselves, so a clone has its own.
class OdDbPartList
{
public:
    OdDbPartList() = default;
    OdDbPartList(const OdDbPartList&) = delete;
    OdDbPartList& operator=(const OdDbPartList& source);

    /// The part's id, which is null while the owner is in no database.
    OdDbObjectId append(OdDbEntity& owner, OdDbEntity* part);
    /// Hands the parts that wait for it to the owner's database, if it has one.
    void settle(const OdDbEntity& owner);

    bool isEmpty() const { return m_ids.isEmpty() && m_waiting.isEmpty(); }
    /// Those that are not erased.
    OdDbEntityPtrArray open(OdDb::OpenMode mode = OdDb::kForRead) const;
    OdDbPartIteratorPtr newIterator() const { return OdRxObjectImpl<OdDbPartIterator>::createObject(open()); }

private:
    OdDbObjectIdArray m_ids;
    OdDbEntityPtrArray m_waiting;
};
