/*
 * Maps module names to constructors and creates each module when it is first loaded, under one
 * lock.
 */
#include "sdk/rx/OdRxModule.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdRxModule, OdRxObject)

void OdRxDynamicLinker::registerModule(const OdString& name, OdRxClass::Constructor constructor)
{
    const std::lock_guard lock(m_mutex);
    // Registering a name again also drops the module already made for it, so the next load calls
    // the new constructor.
    m_modules[name] = {constructor, {}};
}

OdRxModulePtr OdRxDynamicLinker::loadModule(const OdString& name, bool silent)
{
    // The lock stays held while a module is constructed; being recursive, it lets that constructor
    // load further modules on the same thread.
    const std::lock_guard lock(m_mutex);
    const auto found = m_modules.find(name);
    if (found == m_modules.end())
    {
        if (silent)
            return {};
        throw OdError(eKeyNotFound, OdString("No module is named " + name));
    }
    Entry& entry = found->second;
    if (!entry.module)
        entry.module = entry.constructor();
    return entry.module;
}

OdRxDynamicLinker* odrxDynamicLinker()
{
    static auto* const linker = new OdRxDynamicLinker;
    return linker;
}
