/*
 * Runs the life of a database object, from joining a database through changes, closing and erasing
 * to its end. assertWriteEnabled() announces the first change and sets state flags; when the last
 * outside smart pointer is released, downgradeOpen() sends the modified notices and clears them.
 * erase() reports at once instead. Both tell the object's own reactors first, then the persistent
 * reactors named by id, then those of the database.
 */
#include "sdk/db/OdDbObject.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/OdResBuf.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/gs/OdGsCache.h"

#include <QScopeGuard>

#include <map>
#include <optional>

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbObject, OdGiDrawable)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbObjectReactor, OdRxObject)

namespace
{
/// Keeps a smart pointer that a reactor makes during the goodbye from deleting the object again.
constexpr std::int32_t kDyingReferences = 1 << 30;
} // namespace

struct OdDbObject::Extras
{
    using XDataItem = std::pair<int, OdResBuf::Value>;

    OdDbReactorList<OdDbObjectReactor> reactors;
    OdDbObjectIdArray persistentReactors;
    std::map<OdString, std::vector<XDataItem>, OdStringLessNoCase> xData;
    std::optional<OdDbAnnotationData> annotation;
};

OdDbObject::OdDbObject() = default;
OdDbObject::~OdDbObject() = default;

OdDbObject& OdDbObject::operator=(const OdDbObject& source)
{
    // Only extended data and annotation data are copied; id, owner, state and reactors stay those
    // of the target. A source without extras stands for empty data and so clears the target's.
    if (m_extras || source.m_extras)
    {
        const Extras none;
        const Extras& original = source.m_extras ? *source.m_extras : none;
        extras().xData = original.xData;
        extras().annotation = original.annotation;
    }
    return *this;
}

OdDbObjectPtr OdDbObject::clone() const
{
    OdDbObjectPtr copy = isA()->create();
    copy->copyFrom(this);
    return copy;
}

void OdDbObject::release()
{
    // Read first: only a database's reference keeps the object alive once ours is given up.
    const bool resident = isDBRO();
    // A resident object held by one smart pointer counts 2, so 1 left means that only the database
    // holds it and a writable object can be closed.
    const std::int32_t remaining = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0)
    {
        // A smart pointer made during the goodbye raises the count to 2^30 + 1 and drops it back
        // to 2^30, which reaches neither branch here. Reactors are told before the delete, while
        // the derived object is still whole.
        m_references = kDyingReferences;
        sayGoodbye();
        delete this;
    }
    else if (remaining == 1 && resident && isWriteEnabled())
    {
        try
        {
            downgradeOpen();
        }
        catch (const OdError&)
        {
            // This runs in a smart pointer's destructor. Whoever wants a reactor's error closes explicitly.
        }
    }
}

bool OdDbObject::isUndoing() const
{
    return isDBRO() && database()->isUndoing();
}

void OdDbObject::setState(int states, bool on)
{
    if (on)
        m_state.fetch_or(std::uint8_t(states), std::memory_order_relaxed);
    else
        m_state.fetch_and(std::uint8_t(~states), std::memory_order_relaxed);
}

void OdDbObject::downgradeOpen()
{
    // Reactors open and release the object while it closes; what they change joins the pending modification.
    if (!isDBRO() || (m_state.fetch_or(kClosing) & kClosing))
        return;
    // Clears the flags even if a reactor throws, and only after the notices: until then a
    // reactor's change finds kModified set and starts no second round.
    const auto finish =
        qScopeGuard([this] { setState(kWriteEnabled | kNew | kModified | kGraphicsModified | kClosing, false); });
    if (isModified())
        notifyModified();
}

void OdDbObject::notifyModified()
{
    subClose();
    ++database()->m_changeCount;
    if (m_extras)
    {
        m_extras->reactors.notify(&OdDbObjectReactor::modified, this);
        // The ids come as a copy, so a reactor may add or remove persistent reactors during the
        // loop. An id that cannot be opened is skipped.
        for (const OdDbObjectId id : getPersistentReactors())
            if (const OdDbObjectPtr reactor = id.openObject())
                reactor->modified(this);
    }
    database()->m_reactors.notify(&OdDbDatabaseReactor::objectModified, database(), this);
}

void OdDbObject::assertWriteEnabled(bool /*autoUndo*/, bool recordModified)
{
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);
    if (!recordModified || (isModified() && isModifiedGraphics()))
        return;
    // Read before the flags are set, so that the notices below go out for the first change only.
    // Callers write their new value after this method, so reactors still see the old one.
    const bool firstChange = !isModified();
    setState(kModified | kGraphicsModified, true);
    if (!firstChange || !isDBRO())
        return;
    if (m_extras)
        m_extras->reactors.notify(&OdDbObjectReactor::openedForModify, this);
    database()->m_reactors.notify(&OdDbDatabaseReactor::objectOpenedForModify, database(), this);
}

void OdDbObject::recordGraphicsModified(bool graphicsModified)
{
    assertWriteEnabled(false, graphicsModified);
    setState(kGraphicsModified, graphicsModified);
}

OdResult OdDbObject::erase(bool erasing)
{
    if (!isDBRO())
        return eNoDatabase;
    assertWriteEnabled(true, false);
    if (erasing == isErased())
        return erasing ? eWasErased : eOk;
    // The derived class can refuse here, before any state has changed.
    if (const OdResult refusal = subErase(erasing); refusal != eOk)
        return refusal;

    // Set before the notices, so that isErased() already gives the new answer to whoever receives
    // them.
    setState(kErased, erasing);
    presenceChanged(!erasing);
    ++database()->m_changeCount;
    if (m_extras)
    {
        m_extras->reactors.notify(&OdDbObjectReactor::erased, this, erasing);
        for (const OdDbObjectId id : getPersistentReactors())
            if (const OdDbObjectPtr reactor = id.openObject())
                reactor->erased(this, erasing);
    }
    database()->m_reactors.notify(&OdDbDatabaseReactor::objectErased, database(), this, erasing);
    return eOk;
}

void OdDbObject::attach(OdDbObjectId id, OdDbObjectId ownerId)
{
    m_id = id;
    m_ownerId = ownerId;
    // Setting kModified directly skips the openedForModify notice for a new object, yet its first
    // close still sends modified.
    setState(kWriteEnabled | kNew | kModified | kGraphicsModified, true);
    subAppended();
    presenceChanged(true);
}

void OdDbObject::sayGoodbye()
{
    if (m_extras)
    {
        m_extras->reactors.notify(&OdDbObjectReactor::goodbye, this);
        m_extras->reactors = {};
    }
    // The node must forget the object while gsNode() can still reach it, or it would go on
    // pointing at a deleted drawable.
    if (gsNode())
        gsNode()->setDrawableNull();
    setGsNode(nullptr);
}

void OdDbObject::detach()
{
    // Persistent reactors are ids as well and go with these; extended data, annotation data and
    // transient reactors stay.
    m_id.setNull();
    m_ownerId.setNull();
    if (m_extras)
        m_extras->persistentReactors.clear();
}

OdDbObject::Extras& OdDbObject::extras() const
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void OdDbObject::addReactor(OdDbObjectReactor* reactor) const
{
    extras().reactors.add(reactor);
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor) const
{
    if (m_extras)
        m_extras->reactors.remove(reactor);
}

void OdDbObject::addPersistentReactor(OdDbObjectId id)
{
    if (!id.isNull() && !hasPersistentReactor(id))
        extras().persistentReactors.append(id);
}

void OdDbObject::removePersistentReactor(OdDbObjectId id)
{
    if (m_extras)
        m_extras->persistentReactors.remove(id);
}

bool OdDbObject::hasPersistentReactor(OdDbObjectId id) const
{
    return m_extras && m_extras->persistentReactors.contains(id);
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const
{
    return m_extras ? m_extras->persistentReactors : OdDbObjectIdArray();
}

OdResBufPtr OdDbObject::xData(const OdString& application) const
{
    if (!m_extras)
        return nullptr;
    OdResBufPtr first;
    OdResBufPtr last;
    // The first link becomes head and tail, and later ones are added at the tail. Two applications
    // with 2 items and 1 item give 5 links, since each name takes one.
    const auto append = [&](int groupCode, const OdResBuf::Value& value) {
        const OdResBufPtr link = OdResBuf::newRb(groupCode, value);
        last = last ? last->setNext(link) : (first = link);
    };
    for (const auto& [name, items] : m_extras->xData)
    {
        if (!application.isEmpty() && application.iCompare(name) != 0)
            continue;
        append(OdResBuf::kDxfRegAppName, name);
        for (const auto& [groupCode, value] : items)
            append(groupCode, value);
    }
    return first;
}

void OdDbObject::setXData(const OdResBuf* list)
{
    decltype(Extras::xData) given;
    std::vector<Extras::XDataItem>* items = nullptr;
    // The whole list is parsed before the object is touched, so bad input throws with the old data
    // intact. Pointers into a map stay valid while further names are added.
    for (const OdResBuf* link = list; link; link = link->next())
    {
        const auto* name = std::get_if<OdString>(&link->value());
        if (link->restype() == OdResBuf::kDxfRegAppName && name)
            items = &given[*name];
        else if (items)
            items->emplace_back(link->restype(), link->value());
        else
            throw OdError(eInvalidInput, "Extended data must start with an application name");
    }

    assertWriteEnabled();
    // merge() takes over only names that the list lacks, so the given ones win. Names without
    // items are dropped afterwards, or their old data would come back. With A and B stored, a list
    // of bare A and of C with one item leaves B and C.
    given.merge(extras().xData);
    std::erase_if(given, [](const auto& entry) { return entry.second.empty(); });
    extras().xData = std::move(given);
}

const OdDbAnnotationData* OdDbObject::annotationData() const
{
    return m_extras && m_extras->annotation ? &*m_extras->annotation : nullptr;
}

OdDbAnnotationData& OdDbObject::editAnnotationData()
{
    assertWriteEnabled();
    std::optional<OdDbAnnotationData>& data = extras().annotation;
    // The first edit creates the data, so annotationData() no longer returns null afterwards.
    return data ? *data : data.emplace();
}
