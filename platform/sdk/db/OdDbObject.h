#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/gi/OdGiDrawable.h"
#include "sdk/rx/OdError.h"
#include "sdk/rx/OdString.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

class OdDbObjectReactor;
class OdResBuf;
struct OdDbAnnotationData;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

/// Anything that a database can hold.
///
/// A new object is open for write. Once added to a database it is owned by it, and it is closed when the last
/// smart pointer outside the database lets go, or by downgradeOpen(). The first change after opening tells the
/// reactors "opened for modify", and closing tells them "modified"; opening without a change tells nobody.
///
/// Any number of threads may open and read objects at once. Changes must not overlap with those reads.
class OdDbObject : public OdGiDrawable
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObject);

    OdDbObject();
    OdDbObject(const OdDbObject&) = delete;
    ~OdDbObject() override;

    void addRef() final { m_references.fetch_add(1, std::memory_order_relaxed); }
    void release() final;
    long numRefs() const final { return m_references; }

    /// A copy outside the database, with the same contents.
    OdDbObjectPtr clone() const;
    /// Takes the contents of an object of this class or of one derived from it. Supplied by ODDB_DEFINE_MEMBERS.
    virtual void copyFrom(const OdRxObject* source) = 0;

    // Identity

    OdDbObjectId objectId() const { return m_id; }
    OdDbHandle getDbHandle() const { return m_id.getHandle(); }
    OdDbObjectId ownerId() const { return m_ownerId; }
    OdDbDatabase* database() const { return m_id.database(); }
    /// Whether the object is database-resident.
    bool isDBRO() const { return !m_id.isNull(); }

    // Opening and changing

    bool isWriteEnabled() const { return hasState(kWriteEnabled); }
    bool isNewObject() const { return hasState(kNew); }
    bool isModified() const { return hasState(kModified); }
    bool isModifiedGraphics() const { return hasState(kGraphicsModified); }
    bool isErased() const { return hasState(kErased); }
    bool isUndoing() const;

    void upgradeOpen() { setState(kWriteEnabled, true); }
    /// Closes the object for writing now and sends the pending notifications.
    void downgradeOpen();
    /// Every setter calls this before it changes anything. Throws eNotOpenForWrite.
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    void recordGraphicsModified(bool graphicsModified = true);
    /// Erases or brings back an object that is open for write. It keeps its id and its contents.
    OdResult erase(bool erasing = true);

    // Reactors

    /// A transient reactor is not owned: it removes itself before it dies.
    void addReactor(OdDbObjectReactor* reactor) const;
    void removeReactor(OdDbObjectReactor* reactor) const;
    /// A persistent reactor is another object, told through modified() and erased(). The link is bookkeeping and
    /// does not count as a change.
    void addPersistentReactor(OdDbObjectId id);
    void removePersistentReactor(OdDbObjectId id);
    bool hasPersistentReactor(OdDbObjectId id) const;
    OdDbObjectIdArray getPersistentReactors() const;
    virtual void modified(const OdDbObject* /*source*/) {}
    virtual void erased(const OdDbObject* /*source*/, bool /*erasing*/) {}

    // Attached data

    /// A copy of one application's extended data, or of all without a name; null when there is none.
    OdResBufPtr xData(const OdString& application = OdString()) const;
    /// The list holds, for each application, its name and then its values. A name without values removes them.
    void setXData(const OdResBuf* list);
    /// Null for an object that was never made annotative. Changed through the annotation protocol extensions.
    const OdDbAnnotationData* annotationData() const;
    OdDbAnnotationData& editAnnotationData();

    // Drawable

    bool isPersistent() const override { return isDBRO(); }
    OdDbStub* id() const override { return m_id; }

protected:
    /// Copies the contents but not the identity, the state or the reactors. Cloning is built on assignment, so a
    /// derived class whose members copy properly needs no code for it.
    OdDbObject& operator=(const OdDbObject& source);

    /// Called when the object has got its id and its owner, before the reactors hear of it.
    virtual void subAppended() {}
    /// Called before the object is erased or brought back; any result but eOk refuses.
    virtual OdResult subErase(bool /*erasing*/) { return eOk; }
    /// Called when a modified object is closed, before the reactors hear of it.
    virtual void subClose() {}

    /// Forgets the ids of a database that is being destroyed, in case someone still holds the object.
    virtual void detach();

    /// The body of a plain setter.
    template <class Member, class Value>
    void modify(Member& member, const Value& value)
    {
        assertWriteEnabled();
        member = value;
    }

private:
    friend class OdDbDatabase;
    friend class CWzDbExtension;

    enum State : std::uint8_t
    {
        kWriteEnabled = 0x1,
        kNew = 0x2,
        kModified = 0x4,
        kGraphicsModified = 0x8,
        kErased = 0x10,
        kClosing = 0x20
    };
    /// What few objects have, kept apart so that the many stay small.
    struct Extras;

    bool hasState(State state) const { return (m_state.load(std::memory_order_relaxed) & state) != 0; }
    void setState(int states, bool on);
    Extras& extras() const;
    void notifyModified();
    void attach(OdDbObjectId id, OdDbObjectId ownerId);
    void sayGoodbye();
    /// Called when the object starts or stops counting as part of the drawing.
    virtual void presenceChanged(bool /*present*/) {}

    OdDbObjectId m_id;
    OdDbObjectId m_ownerId;
    mutable std::unique_ptr<Extras> m_extras;
    std::atomic<std::int32_t> m_references = 1;
    mutable std::int32_t m_drawOrder = 0;
    mutable std::uint16_t m_drawModes = 0;
    std::atomic<std::uint8_t> m_state = kWriteEnabled | kNew;
};

/// Completes an object's class with copying.
template <class T>
class OdDbObjectImpl final : public T
{
public:
    template <class... Arguments>
    static OdSmartPtr<T> createObject(Arguments&&... arguments)
    {
        return {new OdDbObjectImpl(std::forward<Arguments>(arguments)...), kOdRxObjAttach};
    }

    void copyFrom(const OdRxObject* source) override
    {
        const auto* original = dynamic_cast<const T*>(source);
        if (!original)
            throw OdError_NotThatKindOfClass();
        this->assertWriteEnabled();
        if constexpr (std::is_copy_assignable_v<T>)
            T::operator=(*original);
        else
            throw OdError(eNotApplicable);
    }

private:
    template <class... Arguments>
    explicit OdDbObjectImpl(Arguments&&... arguments) : T(std::forward<Arguments>(arguments)...)
    {
    }
};

/// Defines a class of database object that `createObject` can make, with its type name for selection filters.
#define ODDB_DEFINE_MEMBERS(Class, Parent, dxfName)                                                                    \
    OdRxObjectPtr Class::pseudoConstructor()                                                                           \
    {                                                                                                                  \
        return OdDbObjectImpl<Class>::createObject();                                                                  \
    }                                                                                                                  \
    ODRX_DEFINE_DESC(Class, Parent, &Class::pseudoConstructor, dxfName)
