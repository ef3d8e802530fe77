/*
 * Walks a stored list of ids in either direction, passing over erased objects when asked to.
 */
#include "sdk/db/OdDbObjectIterator.h"

ODRX_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject)

OdDbObjectIteratorPtr OdDbObjectIterator::create(std::vector<OdDbObjectId> ids, bool atBeginning, bool skipErased)
{
    OdDbObjectIteratorPtr iterator = createObject();
    iterator->m_ids = std::move(ids);
    iterator->m_skipErased = skipErased;
    iterator->start(atBeginning);
    return iterator;
}

void OdDbObjectIterator::start(bool atBeginning)
{
    // One place outside the list, because step() moves before it looks: with three ids, backwards
    // starts at 3 and lands on 2.
    m_position = atBeginning ? -1 : std::ssize(m_ids);
    step(atBeginning);
}

void OdDbObjectIterator::step(bool forward)
{
    do
        m_position += forward ? 1 : -1;
    while (m_skipErased && !done() && objectId().isErased());
}
