#pragma once

#include "common/WzExport.h"
#include "kernel/WzString.h"
#include "sdk/gi/OdPsPlotStyleTable.h"

#include <map>
#include <mutex>

/// The process's plot-style tables by name. Loading one means a file search and parsing, so a failure is remembered
/// too, until a regeneration resets the cache.
class WZRENDER_EXPORT CWzPlotStyleCache
{
public:
    /// Never null.
    static CWzPlotStyleCache* GetCache();

    /// Null when the file is missing or malformed.
    OdPsPlotStyleTablePtr GetTable(const CWzString& name);
    void Reset();

protected:
    CWzPlotStyleCache() = default;
    virtual ~CWzPlotStyleCache() = default;

private:
    /// Extents may be measured on another thread, and every pass asks for its table.
    std::mutex m_mutex;
    std::map<CWzString, OdPsPlotStyleTablePtr> m_tables;
};
