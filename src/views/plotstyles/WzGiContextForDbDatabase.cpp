/*
 * Keeps a plot-style table in one of two slots, the one in use or the saved one, and swaps them to
 * hide or show it.
 */
#include "views/plotstyles/WzGiContextForDbDatabase.h"

#include "views/plotstyles/WzPlotStyleCache.h"

ODRX_DEFINE_HOSTED_MEMBERS(CWzGiContextForDbDatabase, OdGiContextForDbDatabase, CWzGiContextForDbDatabase)

bool CWzGiContextForDbDatabase::ApplyPlotStyleTable(const CWzString& name)
{
    // While styles are hidden the request stays pending, so a later call after showing them still
    // loads the table.
    if (m_pending && !m_hidden)
    {
        m_pending = false;
        m_pPlotStyleTable = CWzPlotStyleCache::GetCache()->GetTable(name);
    }
    return true;
}

bool CWzGiContextForDbDatabase::DisplayPlotStyle(bool show)
{
    // Already in the wanted state; a second swap would undo the first.
    if (m_hidden != show)
        return false;
    m_hidden = !show;
    std::swap(m_pPlotStyleTable, m_savedTable);
    return m_pPlotStyleTable || m_savedTable;
}

CWzPlotStyleDisplayScope::CWzPlotStyleDisplayScope(CWzGiContextForDbDatabasePtr context, bool show)
    : m_context(std::move(context)), m_show(show)
{
    if (m_context)
        m_context->DisplayPlotStyle(m_show);
}

CWzPlotStyleDisplayScope::~CWzPlotStyleDisplayScope()
{
    if (m_context)
        m_context->DisplayPlotStyle(!m_show);
}
