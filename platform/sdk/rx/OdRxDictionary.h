#pragma once

#include "sdk/rx/OdRxObject.h"

#include <map>

/// Run-time objects by name. Derived classes may compute their entries, as a device's properties do.
class OdRxDictionary : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdRxDictionary);

    /// Null for an unknown key.
    virtual OdRxObjectPtr getAt(const OdString& key) const;
    /// Gives the entry that was replaced, if any.
    virtual OdRxObjectPtr putAt(const OdString& key, OdRxObject* object);
    virtual OdRxObjectPtr remove(const OdString& key);
    virtual bool has(const OdString& key) const;
    virtual OdUInt32 numEntries() const;

private:
    std::map<OdString, OdRxObjectPtr> m_entries;
};
using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;
