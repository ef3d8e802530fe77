#include "sdk/db/OdDbHostAppServices.h"

OdDbHostAppServices& OdDbHostAppServices::instance()
{
    // Never destroyed, because a database in a static may go later than any other static.
    static auto* const services = new OdDbHostAppServices;
    return *services;
}

void OdDbHostAppServices::withdrawDrawing(const OdDbDatabase* drawing)
{
    std::erase_if(m_drawings, [drawing](const auto& entry) { return entry.second == drawing; });
}

OdDbDatabasePtr OdDbHostAppServices::findDrawing(const OdString& path) const
{
    const auto found = m_drawings.find(path);
    return found == m_drawings.end() ? nullptr : found->second;
}
