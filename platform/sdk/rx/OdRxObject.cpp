/*
 * Implements run-time classes: their registration by name, the creation of instances and the
 * lookup of protocol extensions. Constructing an OdRxClass enters it in a registry shared by the
 * process, and destroying it takes it out again. Queries on an object start at its own class and
 * follow the parent links upwards. The registry's mutex guards the names only, not the extension
 * lists.
 */
#include "sdk/rx/OdRxObject.h"

#include <map>
#include <mutex>
#include <new>

namespace
{
struct ClassRegistry
{
    std::mutex mutex;
    std::map<OdString, OdRxClass*> classes;
};

/// Never destroyed: classes outlive every static that may still ask for them.
ClassRegistry& registry()
{
    static auto* const instance = new ClassRegistry;
    return *instance;
}
} // namespace

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::desc()
{
    static OdRxClass* const rxClass = new OdRxClass("OdRxObject", nullptr);
    return rxClass;
}

OdRxClass* OdRxObject::isA() const
{
    return desc();
}

OdRxObject* OdRxObject::queryX(const OdRxClass* protocol) const
{
    const OdRxClass* ownClass = isA();
    // A hosted class has no descriptor before `rxInit` or after `rxUninit`, so `isA` can give null
    // here.
    if (!ownClass)
        return nullptr;
    if (!ownClass->isDerivedFrom(protocol))
        return ownClass->getX(protocol).detach();
    // The temporary pointer adds a reference and `detach` leaves it to the caller, who must
    // release it or attach it to a smart pointer, as `cast` does.
    return OdRxObjectPtr(this).detach();
}

OdRxClass::OdRxClass(OdString name, OdRxClass* parent, Constructor constructor, OdString dxfName)
    : m_name(std::move(name)), m_dxfName(std::move(dxfName)), m_parent(parent), m_constructor(constructor)
{
    // The parent's `desc()` was evaluated as an argument, before this constructor began.
    // Registering a chain of classes thus never takes this non-recursive mutex twice at once.
    const std::lock_guard lock(registry().mutex);
    registry().classes[m_name] = this;
}

OdRxClass::~OdRxClass()
{
    const std::lock_guard lock(registry().mutex);
    registry().classes.erase(m_name);
}

OdRxObjectPtr OdRxClass::create() const
{
    if (!m_constructor)
        throw OdError(eNotApplicable, OdString(m_name + " is abstract"));
    return m_constructor();
}

OdRxObjectPtr OdRxClass::addX(const OdRxClass* protocol, OdRxObject* extension)
{
    // Removing first keeps at most one entry per protocol in a class, so the order of the list
    // does not matter to `getX`.
    OdRxObjectPtr previous = delX(protocol);
    m_extensions.emplace_back(protocol, extension);
    return previous;
}

OdRxObjectPtr OdRxClass::delX(const OdRxClass* protocol)
{
    for (auto entry = m_extensions.begin(); entry != m_extensions.end(); ++entry)
    {
        if (entry->first != protocol)
            continue;
        // The reference is moved out before `erase` destroys the entry, and the loop ends here
        // because `entry` is no longer valid afterwards.
        OdRxObjectPtr previous = std::move(entry->second);
        m_extensions.erase(entry);
        return previous;
    }
    return {};
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocol) const
{
    // The search begins with this class, so its own extension hides one that an ancestor has for
    // the same protocol.
    for (const OdRxClass* rxClass = this; rxClass; rxClass = rxClass->m_parent)
        for (const auto& [key, extension] : rxClass->m_extensions)
            if (key == protocol)
                return extension;
    return {};
}

OdRxClass* OdRxClassDictionary::getAt(const OdString& name) const
{
    const std::lock_guard lock(registry().mutex);
    const auto found = registry().classes.find(name);
    // The lock covers the lookup alone. The pointer is not counted and dangles once
    // `unregisterClass` deletes the class.
    return found == registry().classes.end() ? nullptr : found->second;
}

const OdRxClassDictionary* odrxClassDictionary()
{
    static const OdRxClassDictionary dictionary;
    return &dictionary;
}

void* odrxAlloc(std::size_t size)
{
    return ::operator new(size);
}

void odrxFree(void* block)
{
    ::operator delete(block);
}

OdRxObjectPtr OdRx::createInstance(const OdRxClass* rxClass)
{
    if (!rxClass)
        throw OdError(eNotInitializedYet, "The class is not registered");
    return rxClass->create();
}

void OdRx::registerClass(OdRxClass*& slot, const char* name, OdRxClass* parent, OdRxClass::Constructor constructor)
{
    if (slot)
        throw OdError(eExtendedError, "The class is already registered");
    slot = new OdRxClass(name, parent, constructor);
}

void OdRx::unregisterClass(OdRxClass*& slot)
{
    if (!slot)
        throw OdError(eNotInitializedYet, "The class is not registered");
    // The slot is cleared before the class is deleted, so `desc()` already gives null while the
    // destructor runs, and the class can be registered again later.
    delete std::exchange(slot, nullptr);
}
