#pragma once

#include "sdk/db/OdDbEntity.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/db/views/OdDbViewSettings.h"

/// A window on paper through which model space is seen. The first viewport of a layout is its overall viewport,
/// which shows the paper itself. As an entity a viewport draws only its frame.
class OdDbViewport : public OdDbEntity, public OdDbViewSettings, public OdDbViewportSettings
{
public:
    ODRX_DECLARE_MEMBERS(OdDbViewport);

    /// The frame, in paper units.
    const OdGePoint3d& centerPoint() const { return m_centerPoint; }
    void setCenterPoint(const OdGePoint3d& value) { modify(m_centerPoint, value); }
    double width() const { return m_width; }
    void setWidth(double value) { modify(m_width, value); }
    double height() const { return m_height; }
    void setHeight(double value) { modify(m_height, value); }
    double viewWidth() const override;
    /// Paper units for each drawing unit.
    double customScale() const;
    void setCustomScale(double scale);

    bool isOn() const { return m_on; }
    void setOn(bool on = true) { modify(m_on, on); }
    void setOff() { setOn(false); }
    bool isLocked() const { return m_locked; }
    void setLocked(bool on) { modify(m_locked, on); }
    bool isOverall() const;
    /// The value of CVPORT for this viewport, from 1 on; -1 outside a layout. It never changes.
    std::int16_t number() const;

    /// A closed curve of the same layout that replaces the frame. The viewport becomes its persistent reactor.
    OdDbObjectId nonRectClipEntityId() const { return m_clipEntityId; }
    void setNonRectClipEntityId(OdDbObjectId curveId);
    bool isNonRectClipOn() const { return m_nonRectClipOn; }
    void setNonRectClipOn(bool on = true) { modify(m_nonRectClipOn, on); }

    /// Replaces the array's contents.
    void getFrozenLayerList(OdDbObjectIdArray& layerIds) const { layerIds = m_frozenLayerIds; }
    bool isLayerFrozenInViewport(OdDbObjectId layerId) const;
    void freezeLayersInViewport(const OdDbObjectIdArray& layerIds);
    void thawLayersInViewport(const OdDbObjectIdArray& layerIds);
    void thawAllLayersInViewport() { modify(m_frozenLayerIds, OdDbObjectIdArray()); }

    /// The database's current scale until one is set; null outside a database.
    OdDbAnnotationScalePtr annotationScale() const;
    void setAnnotationScale(const OdDbAnnotationScale* scale);

    /// How the viewport is plotted: an OdDbPlotSettings::ShadePlotType, and the visual style that one of them needs.
    int shadePlot() const { return m_shadePlot; }
    void setShadePlot(int value) { modify(m_shadePlot, value); }
    OdDbObjectId shadePlotId() const { return m_shadePlotId; }
    void setShadePlotId(OdDbObjectId value) { modify(m_shadePlotId, value); }
    bool hiddenLinesRemoved() const { return m_hiddenLinesRemoved; }
    void setHiddenLinesRemoved(bool on) { modify(m_hiddenLinesRemoved, on); }

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    /// Moves and scales the frame, which stays upright.
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void modified(const OdDbObject* source) override;
    void erased(const OdDbObject* source, bool erasing) override;

protected:
    using OdDbObject::modify;
    void willModify() override { assertWriteEnabled(); }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subAppended() override;

private:
    OdDbEntityPtr activeClipEntity() const;

    OdDbObjectId m_clipEntityId;
    OdDbObjectIdArray m_frozenLayerIds;
    OdDbAnnotationScalePtr m_annotationScale;
    OdGePoint3d m_centerPoint;
    double m_width = 1.0;
    double m_height = 1.0;
    int m_shadePlot = 0;
    OdDbObjectId m_shadePlotId;
    bool m_locked = false;
    bool m_hiddenLinesRemoved = false;
    bool m_on = true;
    bool m_nonRectClipOn = false;
};
using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
