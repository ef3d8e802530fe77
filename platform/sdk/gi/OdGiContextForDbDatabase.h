/// The Gi context of a drawing: answers from its system variables and from a plot-style table.
#pragma once

#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdPsPlotStyleTable.h"

class OdDbDatabase;
struct OdGsClientViewInfo;

class OdGiContextForDbDatabase : public OdGiDefaultContext
{
public:
    ODRX_DECLARE_MEMBERS(OdGiContextForDbDatabase);

    /// Does not own the database. Its variables are read when asked for, so they are tracked whatever the flag says.
    void setDatabase(OdDbDatabase* database, bool trackChanges = true);

    void setPlotGeneration(bool isPlotGeneration) { m_isPlotGeneration = isPlotGeneration; }

    /// Wishes that layout set-up reads.
    void enableGsModel(bool enable) { m_useGsModel = enable; }
    bool useGsModel() const { return m_useGsModel; }
    void disableLayoutHelperLinkReactors(bool disable) { m_linkReactorsDisabled = disable; }

    /// Describes a viewport or a viewport record to the view that is to show it.
    void fillGsClientViewInfo(OdDbStub* viewportId, OdGsClientViewInfo& info) const;

    OdRxObject* database() const override;
    bool isPlotGeneration() const override { return m_isPlotGeneration; }
    bool fillTtf() const override;
    bool fillMode() const override;
    double linetypeScale() const override;

    PStyleType plotStyleType() const override;
    const OdPsPlotStyleData* plotStyle(int penNumber) const override;
    const OdPsPlotStyleData* plotStyle(OdDbStub* nameId) const override;

protected:
    /// The active table, or null.
    OdPsPlotStyleTablePtr m_pPlotStyleTable;

private:
    OdDbDatabase* m_database = nullptr;
    bool m_isPlotGeneration = false;
    bool m_useGsModel = false;
    bool m_linkReactorsDisabled = false;
};

using OdGiContextForDbDatabasePtr = OdSmartPtr<OdGiContextForDbDatabase>;
