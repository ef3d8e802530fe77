#pragma once

#include "kernel/WzString.h"
#include "sdk/db/OdDbObjectId.h"

#include <unordered_map>

/// What a page set-up that is being edited would change in the look of its layout.
struct CWzPageSetup
{
    bool showPlotStyles = false;
    CWzString styleSheet;
};

/// Holds page set-ups that are not yet written to their layouts, so that views can show their effect beforehand.
/// The host makes one for as long as it edits page set-ups.
class CWzPlotSettingsManager
{
public:
    CWzPlotSettingsManager();
    ~CWzPlotSettingsManager();
    CWzPlotSettingsManager(const CWzPlotSettingsManager&) = delete;
    CWzPlotSettingsManager& operator=(const CWzPlotSettingsManager&) = delete;

    /// The innermost living manager; null when there is none.
    static CWzPlotSettingsManager* GetManager();

    void SetPageSetup(const OdDbObjectId& layoutId, CWzPageSetup setup) { m_setups[layoutId] = std::move(setup); }
    /// Null when the layout's own settings hold.
    const CWzPageSetup* GetPageSetup(const OdDbObjectId& layoutId) const;

private:
    CWzPlotSettingsManager* m_outer;
    std::unordered_map<OdDbObjectId, CWzPageSetup> m_setups;
};
