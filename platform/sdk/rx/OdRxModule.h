#pragma once

#include "sdk/rx/OdRxObject.h"

#include <map>
#include <mutex>

/// An optional service that callers find by name.
class OdRxModule : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdRxModule);
};
using OdRxModulePtr = OdSmartPtr<OdRxModule>;

/// Makes each module on its first request and keeps it. Safe from any thread.
class OdRxDynamicLinker
{
public:
    void registerModule(const OdString& name, OdRxClass::Constructor constructor);
    /// For an unknown name: null when silent, else eKeyNotFound is thrown.
    OdRxModulePtr loadModule(const OdString& name, bool silent = true);
    OdRxModulePtr loadApp(const OdString& name, bool silent = true) { return loadModule(name, silent); }

private:
    struct Entry
    {
        OdRxClass::Constructor constructor = nullptr;
        OdRxModulePtr module;
    };
    std::recursive_mutex m_mutex;
    std::map<OdString, Entry, OdStringLessNoCase> m_modules;
};
OdRxDynamicLinker* odrxDynamicLinker();

/// Makes a module known under a name when its library is loaded.
#define ODRX_REGISTER_MODULE(name, Class)                                                                              \
    [[maybe_unused]] static const bool s_is##Class##Registered =                                                       \
        (odrxDynamicLinker()->registerModule(name,                                                                     \
                                             []() -> OdRxObjectPtr { return OdRxObjectImpl<Class>::createObject(); }), \
         true);
