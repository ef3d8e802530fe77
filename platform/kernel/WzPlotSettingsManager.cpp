/*
 * Keeps the living managers as a stack linked through `m_outer`: each constructor puts itself on
 * top and each destructor restores the one beneath, so they must be destroyed in reverse order of
 * creation.
 */
#include "kernel/WzPlotSettingsManager.h"

namespace
{
CWzPlotSettingsManager* g_manager = nullptr;
}

CWzPlotSettingsManager::CWzPlotSettingsManager() : m_outer(std::exchange(g_manager, this)) {}

CWzPlotSettingsManager::~CWzPlotSettingsManager()
{
    g_manager = m_outer;
}

CWzPlotSettingsManager* CWzPlotSettingsManager::GetManager()
{
    return g_manager;
}

const CWzPageSetup* CWzPlotSettingsManager::GetPageSetup(const OdDbObjectId& layoutId) const
{
    const auto found = m_setups.find(layoutId);
    return found == m_setups.end() ? nullptr : &found->second;
}
