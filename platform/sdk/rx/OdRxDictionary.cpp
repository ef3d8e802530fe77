/*
 * Implements the dictionary on an ordered map whose entries each hold a reference to their object.
 */
#include "sdk/rx/OdRxDictionary.h"

ODRX_DEFINE_MEMBERS(OdRxDictionary, OdRxObject)

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? OdRxObjectPtr() : found->second;
}

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* object)
{
    // Indexing creates a null entry for a new key, so the exchange then returns null; for a known
    // key it returns the former object with its reference.
    return std::exchange(m_entries[key], object);
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key)
{
    auto entry = m_entries.extract(key);
    return entry ? std::move(entry.mapped()) : OdRxObjectPtr();
}

bool OdRxDictionary::has(const OdString& key) const
{
    return m_entries.contains(key);
}

OdUInt32 OdRxDictionary::numEntries() const
{
    return static_cast<OdUInt32>(m_entries.size());
}
