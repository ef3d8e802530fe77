#pragma once

#include "sdk/db/OdDbEntity.h"

#include <cstddef>
#include <vector>

class OdDbObjectIterator;
using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;

/// Walks the members of a container as they were when it was made, so the container may change meanwhile.
class OdDbObjectIterator : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObjectIterator);

    static OdDbObjectIteratorPtr create(std::vector<OdDbObjectId> ids, bool atBeginning = true, bool skipErased = true);

    /// Whether erased members are skipped is settled when the iterator is made.
    void start(bool atBeginning = true);
    bool done() const { return m_position < 0 || m_position >= std::ssize(m_ids); }
    void step(bool forward = true);
    void next() { step(); }

    /// Null when done.
    OdDbObjectId objectId() const { return done() ? OdDbObjectId::kNull : m_ids[std::size_t(m_position)]; }
    OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const
    {
        return objectId().openObject(mode, openErased);
    }
    OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const
    {
        return getObject(mode, openErased);
    }

private:
    std::vector<OdDbObjectId> m_ids;
    std::ptrdiff_t m_position = 0;
    bool m_skipErased = true;
};
