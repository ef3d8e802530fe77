/// The SDK's object model: reference-counted objects that know their run-time class.
#pragma once

#include "sdk/rx/OdError.h"

#include <atomic>
#include <concepts>
#include <memory>
#include <utility>
#include <vector>

class OdRxClass;
class OdRxObject;

/// Tells OdSmartPtr to take over a reference that the caller already holds.
enum OdRxObjMod
{
    kOdRxObjAttach
};

/// Holds one reference to a run-time object. Made from a pointer to another class, it casts through `queryX` and
/// throws OdError_NotThatKindOfClass when that fails; `T::cast` gives null instead.
template <class T>
class OdSmartPtr
{
public:
    OdSmartPtr() = default;
    OdSmartPtr(std::nullptr_t) {}
    OdSmartPtr(const T* object, OdRxObjMod) : m_object(const_cast<T*>(object)) {}
    OdSmartPtr(const OdSmartPtr& other) : OdSmartPtr(other.m_object) {}
    OdSmartPtr(OdSmartPtr&& other) noexcept : m_object(other.detach()) {}
    template <class U>
    OdSmartPtr(const OdSmartPtr<U>& other) : OdSmartPtr(other.get())
    {
    }
    template <class U>
    OdSmartPtr(const U* object)
    {
        if (!object)
            return;
        if constexpr (std::is_convertible_v<const U*, const T*>)
        {
            m_object = const_cast<U*>(object);
            m_object->addRef();
        }
        else if (!(m_object = static_cast<T*>(object->queryX(T::desc()))))
            throw OdError_NotThatKindOfClass();
    }
    ~OdSmartPtr() { release(); }

    OdSmartPtr& operator=(OdSmartPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }
    bool isNull() const { return !m_object; }

    void release()
    {
        if (T* object = detach())
            object->release();
    }
    /// Gives up the pointer together with its reference.
    T* detach() { return std::exchange(m_object, nullptr); }
    void attach(const T* object) { *this = OdSmartPtr(object, kOdRxObjAttach); }

private:
    T* m_object = nullptr;
};

template <class T>
using OdSharedPtr = std::shared_ptr<T>;
using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

/// The root of every run-time class. Counting is supplied last, by OdRxObjectImpl or OdStaticRxObject.
class OdRxObject
{
public:
    virtual ~OdRxObject();

    static OdRxClass* desc();
    static OdRxObjectPtr cast(const OdRxObject* object) { return object; }

    /// This object if it is of the class, else its protocol extension of that class, else null. Adds a reference.
    virtual OdRxObject* queryX(const OdRxClass* protocol) const;
    virtual OdRxClass* isA() const;
    virtual void addRef() = 0;
    virtual void release() = 0;
    virtual long numRefs() const { return 1; }

    inline bool isKindOf(const OdRxClass* rxClass) const;
};

/// A run-time class: a name, a parent, a way to make instances, and the protocol extensions that its instances and
/// those of its descendants answer. Classes and extensions are registered at start-up, before other threads look.
class OdRxClass
{
public:
    using Constructor = OdRxObjectPtr (*)();

    OdRxClass(OdString name, OdRxClass* parent, Constructor constructor = nullptr, OdString dxfName = {});
    OdRxClass(const OdRxClass&) = delete;
    ~OdRxClass();

    const OdString& name() const { return m_name; }
    /// The type name that selection filters know the class by, such as "LINE".
    const OdString& dxfName() const { return m_dxfName; }
    OdRxClass* myParent() const { return m_parent; }
    bool isDerivedFrom(const OdRxClass* ancestor) const
    {
        for (const OdRxClass* rxClass = this; rxClass; rxClass = rxClass->m_parent)
            if (rxClass == ancestor)
                return true;
        return false;
    }

    /// Throws eNotApplicable for an abstract class.
    OdRxObjectPtr create() const;
    Constructor constructor() const { return m_constructor; }
    void setConstructor(Constructor constructor) { m_constructor = constructor; }

    /// Sets or removes this class's own extension for a protocol, and gives the one that it had.
    OdRxObjectPtr addX(const OdRxClass* protocol, OdRxObject* extension);
    OdRxObjectPtr delX(const OdRxClass* protocol);
    /// The extension of this class or of its nearest ancestor that has one.
    OdRxObjectPtr getX(const OdRxClass* protocol) const;

private:
    OdString m_name;
    OdString m_dxfName;
    OdRxClass* m_parent;
    Constructor m_constructor;
    std::vector<std::pair<const OdRxClass*, OdRxObjectPtr>> m_extensions;
};

inline bool OdRxObject::isKindOf(const OdRxClass* rxClass) const
{
    return isA()->isDerivedFrom(rxClass);
}

/// The classes that exist at present, by name.
class OdRxClassDictionary
{
public:
    OdRxClass* getAt(const OdString& name) const;
};
const OdRxClassDictionary* odrxClassDictionary();

/// Completes T with an atomic reference count, for objects on the heap.
template <class T, class Interface = T>
class OdRxObjectImpl final : public T
{
public:
    template <class... Args>
    static OdSmartPtr<Interface> createObject(Args&&... args)
    {
        return {new OdRxObjectImpl(std::forward<Args>(args)...), kOdRxObjAttach};
    }

    void addRef() override { m_references.fetch_add(1, std::memory_order_relaxed); }
    void release() override
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        m_references = kDying;
        delete this;
    }
    long numRefs() const override { return m_references; }

private:
    template <class... Args>
    explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }

    /// Keeps a smart pointer that is made during destruction from deleting the object again.
    static constexpr OdInt32 kDying = 1 << 30;
    std::atomic<OdInt32> m_references = 1;
};

/// Completes T without counting, for members, locals and statics.
template <class T>
class OdStaticRxObject : public T
{
public:
    using T::T;
    void addRef() override {}
    void release() override {}
};

/// The SDK's raw allocator; throws std::bad_alloc rather than giving null.
void* odrxAlloc(std::size_t size);
void odrxFree(void* block);

/// Told when a hosted class is registered.
using AppNameChangeFuncPtr = void (*)(const OdRxClass*, OdString& newAppName, int saveVersion);

namespace OdRx
{
/// Throws eNotInitializedYet for a class that is not registered.
OdRxObjectPtr createInstance(const OdRxClass* rxClass);
/// Throws eExtendedError when `slot` already holds a class.
void registerClass(OdRxClass*& slot, const char* name, OdRxClass* parent, OdRxClass::Constructor constructor);
/// Throws eNotInitializedYet when `slot` holds none.
void unregisterClass(OdRxClass*& slot);
} // namespace OdRx

/// Declares a run-time class. Its source file holds one of the ODRX_DEFINE macros.
#define ODRX_DECLARE_MEMBERS(Class)                                                                                    \
    static OdRxClass* desc();                                                                                          \
    OdRxClass* isA() const override                                                                                    \
    {                                                                                                                  \
        return desc();                                                                                                 \
    }                                                                                                                  \
    static OdSmartPtr<Class> cast(const OdRxObject* object)                                                            \
    {                                                                                                                  \
        return {object ? static_cast<Class*>(object->queryX(desc())) : nullptr, kOdRxObjAttach};                       \
    }                                                                                                                  \
    /* The same for an object whose holder is given up: where the object is of the class, its reference is taken  */   \
    /* over, which spares taking one more and giving one up, each a locked instruction on the object's memory.    */   \
    template <class Held>                                                                                              \
    static OdSmartPtr<Class> cast(OdSmartPtr<Held>&& object)                                                           \
    {                                                                                                                  \
        const OdRxClass* heldClass = object ? object->isA() : nullptr;                                                 \
        if (!heldClass || !heldClass->isDerivedFrom(desc()))                                                           \
            return cast(object.get());                                                                                 \
        return {static_cast<Class*>(static_cast<OdRxObject*>(object.detach())), kOdRxObjAttach};                       \
    }                                                                                                                  \
    static OdSmartPtr<Class> createObject()                                                                            \
    {                                                                                                                  \
        return OdRx::createInstance(desc());                                                                           \
    }                                                                                                                  \
    static OdRxObjectPtr pseudoConstructor()

/// Defines an abstract class of the platform. Such classes register themselves on first use and are never removed.
#define ODRX_DEFINE_ABSTRACT_MEMBERS(Class, Parent) ODRX_DEFINE_DESC(Class, Parent, nullptr, "")

/// Defines a class of the platform that `createObject` can make.
#define ODRX_DEFINE_MEMBERS(Class, Parent) ODRX_DEFINE_DXF_MEMBERS(Class, Parent, "")

/// The same with a type name for selection filters.
#define ODRX_DEFINE_DXF_MEMBERS(Class, Parent, dxfName)                                                                \
    ODRX_DEFINE_CONSTRUCTOR(Class, Class)                                                                              \
    ODRX_DEFINE_DESC(Class, Parent, &Class::pseudoConstructor, dxfName)

/// Declares a class that exists only between the host's calls of `rxInit` and `rxUninit`.
#define ODRX_DECLARE_HOSTED_MEMBERS(Class)                                                                             \
    static OdRxClass* g_pDesc;                                                                                         \
    static void rxInit(AppNameChangeFuncPtr = nullptr);                                                                \
    static void rxUninit();                                                                                            \
    ODRX_DECLARE_MEMBERS(Class)

/// Defines a hosted class whose `createObject` makes an `Implementation` (mostly the class itself).
#define ODRX_DEFINE_HOSTED_MEMBERS(Class, Parent, Implementation)                                                      \
    ODRX_DEFINE_CONSTRUCTOR(Class, Implementation)                                                                     \
    ODRX_DEFINE_REGISTRATION(Class, Parent, #Class, &Class::pseudoConstructor)

#define ODRX_DEFINE_HOSTED_ABSTRACT_MEMBERS(Class, Parent) ODRX_DEFINE_REGISTRATION(Class, Parent, #Class, nullptr)

#define ODRX_DEFINE_CONSTRUCTOR(Class, Implementation)                                                                 \
    OdRxObjectPtr Class::pseudoConstructor()                                                                           \
    {                                                                                                                  \
        return {static_cast<Class*>(OdRxObjectImpl<Implementation>::createObject().detach()), kOdRxObjAttach};         \
    }

#define ODRX_DEFINE_DESC(Class, Parent, constructor, dxfName)                                                          \
    OdRxClass* Class::desc()                                                                                           \
    {                                                                                                                  \
        static OdRxClass* const rxClass = new OdRxClass(#Class, Parent::desc(), constructor, dxfName);                 \
        return rxClass;                                                                                                \
    }

#define ODRX_DEFINE_REGISTRATION(Class, Parent, name, constructor)                                                     \
    OdRxClass* Class::g_pDesc = nullptr;                                                                               \
    OdRxClass* Class::desc()                                                                                           \
    {                                                                                                                  \
        return g_pDesc;                                                                                                \
    }                                                                                                                  \
    void Class::rxInit(AppNameChangeFuncPtr)                                                                           \
    {                                                                                                                  \
        OdRx::registerClass(g_pDesc, name, Parent::desc(), constructor);                                               \
    }                                                                                                                  \
    void Class::rxUninit()                                                                                             \
    {                                                                                                                  \
        OdRx::unregisterClass(g_pDesc);                                                                                \
    }
