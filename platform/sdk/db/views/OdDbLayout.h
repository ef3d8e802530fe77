#pragma once

#include "sdk/db/views/OdDbPlotSettings.h"
#include "sdk/ge/OdGePoint3d.h"

/// Model space or one sheet of paper space: a block, its page set-up and its viewports. Made by the database.
class OdDbLayout : public OdDbPlotSettings
{
public:
    ODRX_DECLARE_MEMBERS(OdDbLayout);

    const OdString& getLayoutName() const { return m_name; }
    OdDbObjectId getBlockTableRecordId() const { return m_blockId; }
    bool modelType() const;

    /// The viewports that are not erased: the "*Active" records of the model layout, else the entities, the
    /// overall one first.
    OdDbObjectIdArray getViewportArray() const;
    /// Null for the model layout.
    OdDbObjectId overallVportId() const;
    /// The first viewport until another is chosen, and again while that one is erased.
    OdDbObjectId activeViewportId() const;

    bool annoAllVisible() const { return m_annoAllVisible; }
    void setAnnoAllVisible(bool on) { modify(m_annoAllVisible, on); }
    bool getPSLTSCALE() const { return m_psltscale; }
    void setPSLTSCALE(bool on) { modify(m_psltscale, on); }
    const OdGePoint2d& getLIMMIN() const { return m_limmin; }
    void setLIMMIN(const OdGePoint2d& value) { modify(m_limmin, value); }
    const OdGePoint2d& getLIMMAX() const { return m_limmax; }
    void setLIMMAX(const OdGePoint2d& value) { modify(m_limmax, value); }
    /// As last drawn; empty at first.
    const OdGePoint3d& getEXTMIN() const { return m_extmin; }
    void setEXTMIN(const OdGePoint3d& value) { modify(m_extmin, value); }
    const OdGePoint3d& getEXTMAX() const { return m_extmax; }
    void setEXTMAX(const OdGePoint3d& value) { modify(m_extmax, value); }

protected:
    OdResult subErase(bool erasing) override;

private:
    friend class OdDbDatabase;

    static constexpr double kEmptyExtent = 1e20;

    OdString m_name;
    OdDbObjectId m_blockId;
    OdDbObjectId m_activeViewportId;
    OdGePoint2d m_limmin;
    OdGePoint2d m_limmax{297.0, 210.0};
    OdGePoint3d m_extmin{kEmptyExtent, kEmptyExtent, kEmptyExtent};
    OdGePoint3d m_extmax{-kEmptyExtent, -kEmptyExtent, -kEmptyExtent};
    bool m_annoAllVisible = true;
    bool m_psltscale = true;
};
using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;
