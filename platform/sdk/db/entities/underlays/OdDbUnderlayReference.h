#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"
#include "sdk/db/entities/underlays/OdDbUnderlayDefinition.h"

/// A layer of an underlay's content, and whether a reference shows it.
struct OdUnderlayLayer
{
    enum State
    {
        kOff = 0,
        kOn = 1
    };

    const OdString& name() const { return m_name; }
    State state() const { return m_state; }
    bool operator==(const OdUnderlayLayer&) const = default;

    OdString m_name;
    State m_state = kOn;
};

/// Places the content of an underlay definition behind the drawing. PDFFRAME says whether its frame is drawn.
class OdDbUnderlayReference : public OdDbDrawnEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbUnderlayReference);

    OdDbObjectId definitionId() const { return m_definitionId; }
    void setDefinitionId(OdDbObjectId id);

    /// From the content's coordinates, which are the reference's own.
    OdGeMatrix3d transform() const { return m_transform; }
    void setTransform(const OdGeMatrix3d& transform) { modify(m_transform, transform); }
    OdGePoint3d position() const { return m_transform.getCsOrigin(); }
    OdGeVector3d normal() const;

    /// In the reference's own coordinates. Two points are a rectangle; none show all.
    void setClipBoundary(const OdGePoint2dArray& boundary) { modify(m_clipBoundary, boundary); }
    /// Whether the clip hides its inside instead of its outside.
    bool isClipInverted() const { return m_clipInverted; }
    void setClipInverted(bool inverted) { modify(m_clipInverted, inverted); }
    /// The corners of the clip boundary, else of the content; none without either.
    OdGePoint2dArray frame() const;
    /// The content outside the clip boundary, as one polygon; empty without a clip boundary.
    OdGePoint2dArray invertedClip() const;

    bool isOn() const { return m_on; }
    void setIsOn(bool on) { modify(m_on, on); }
    /// Both run from 0 to 100; full contrast and no fade leave the content as it is.
    OdUInt8 contrast() const { return m_contrast; }
    void setContrast(OdUInt8 contrast) { modify(m_contrast, std::min(contrast, kFull)); }
    OdUInt8 fade() const { return m_fade; }
    void setFade(OdUInt8 fade) { modify(m_fade, std::min(fade, kFull)); }
    bool isMonochrome() const { return m_monochrome; }
    void setIsMonochrome(bool monochrome) { modify(m_monochrome, monochrome); }
    /// Whether dark ink turns light on a dark background.
    bool isAdjustedForBackground() const { return m_adjustedForBackground; }
    void setIsAdjustedForBackground(bool adjusted) { modify(m_adjustedForBackground, adjusted); }

    OdUInt32 underlayLayerCount() const { return m_layers.length(); }
    OdResult getUnderlayLayer(int index, OdUnderlayLayer& layer) const;
    void setUnderlayLayers(const OdArray<OdUnderlayLayer>& layers) { modify(m_layers, layers); }

    static constexpr OdUInt8 kFull = 100;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    void subAppended() override { linkToDefinition(true); }
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

private:
    OdDbUnderlayItemPtr item() const;
    void linkToDefinition(bool link);

    OdDbObjectId m_definitionId;
    OdGeMatrix3d m_transform;
    OdGePoint2dArray m_clipBoundary;
    OdArray<OdUnderlayLayer> m_layers;
    OdUInt8 m_contrast = kFull;
    OdUInt8 m_fade = 0;
    bool m_on = true;
    bool m_clipInverted = false;
    bool m_monochrome = false;
    bool m_adjustedForBackground = true;
};
using OdDbUnderlayReferencePtr = OdSmartPtr<OdDbUnderlayReference>;
