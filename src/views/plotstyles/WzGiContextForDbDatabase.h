#pragma once

#include "common/WzExport.h"
#include "kernel/WzString.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"

/// The Gi context that devices give their views: the SDK's, with a plot-style table that is loaded once per
/// regeneration and can be hidden and shown again without being reloaded.
class WZRENDER_EXPORT CWzGiContextForDbDatabase : public OdGiContextForDbDatabase
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzGiContextForDbDatabase);

    /// Takes effect only on the first call, while plot styles are shown, after construction or Invalidate.
    bool ApplyPlotStyleTable(const CWzString& name);
    /// True when that changed how things look.
    bool DisplayPlotStyle(bool show);
    void Invalidate() { m_pending = true; }

private:
    bool m_pending = true;
    bool m_hidden = false;
    OdPsPlotStyleTablePtr m_savedTable;
};

using CWzGiContextForDbDatabasePtr = OdSmartPtr<CWzGiContextForDbDatabase>;

/// Shows or hides plot styles while it lives, and does the opposite when it ends. The context may be null.
class WZRENDER_EXPORT CWzPlotStyleDisplayScope
{
public:
    CWzPlotStyleDisplayScope(CWzGiContextForDbDatabasePtr context, bool show);
    ~CWzPlotStyleDisplayScope();
    Q_DISABLE_COPY_MOVE(CWzPlotStyleDisplayScope)

private:
    CWzGiContextForDbDatabasePtr m_context;
    bool m_show;
};
