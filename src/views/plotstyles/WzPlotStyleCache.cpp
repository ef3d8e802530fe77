/*
 * Finds, loads and keeps plot-style tables for the whole process, with one lock around both lookup
 * and loading.
 */
#include "views/plotstyles/WzPlotStyleCache.h"

#include "kernel/WzSystemServices.h"

#include <QFile>

namespace
{
/// The plot-style folder comes before the application's search folders.
CWzString FindTableFile(const CWzString& name)
{
    const CWzString inFolder = WzSettings().plotStyleFolder + name;
    // An empty result from both searches reaches LoadTable as an empty path, which gives null.
    return GetWzSystemServices()->FindFile(inFolder).isEmpty() ? GetWzSystemServices()->FindFile(name) : inFolder;
}

OdPsPlotStyleTablePtr LoadTable(const CWzString& path)
{
    QFile file(path.toQString());
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    try
    {
        const OdPsPlotStyleServicesPtr services = odrxDynamicLinker()->loadApp("PlotStyleServices");
        return services ? services->loadPlotStyleTable(file) : nullptr;
    }
    catch (const OdError&)
    {
        return nullptr;
    }
}
} // namespace

CWzPlotStyleCache* CWzPlotStyleCache::GetCache()
{
    static CWzPlotStyleCache cache;
    return &cache;
}

OdPsPlotStyleTablePtr CWzPlotStyleCache::GetTable(const CWzString& name)
{
    const std::scoped_lock lock(m_mutex);
    auto entry = m_tables.find(name);
    // Loading under the lock makes a second thread that wants the same name wait for the table
    // instead of parsing the file again.
    if (entry == m_tables.end())
        entry = m_tables.emplace(name, LoadTable(FindTableFile(name))).first;
    return entry->second;
}

void CWzPlotStyleCache::Reset()
{
    const std::scoped_lock lock(m_mutex);
    // Callers that still hold a table's smart pointer keep that table alive.
    m_tables.clear();
}
