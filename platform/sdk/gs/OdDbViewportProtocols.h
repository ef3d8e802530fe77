/// The abstract-view extensions that the SDK attaches to viewports and view records when it is loaded.
/// An application may attach descendants of its own in their place.
#pragma once

#include "sdk/gs/OdDbAbstractViewportData.h"

class OdDbViewport;

/// What is the same for every object that stores a view.
class OdDbAbstractViewportDataForDbObject : public OdDbAbstractViewportData
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewportDataForDbObject);

    using OdDbAbstractViewportData::setUcs;
    using OdDbAbstractViewportData::setView;

    OdGePoint3d target(const OdRxObject* view) const override;
    OdGeVector3d direction(const OdRxObject* view) const override;
    OdGeVector3d upVector(const OdRxObject* view) const override;
    double fieldWidth(const OdRxObject* view) const override;
    double fieldHeight(const OdRxObject* view) const override;
    bool isPerspective(const OdRxObject* view) const override;
    OdGeVector2d viewOffset(const OdRxObject* view) const override;
    bool hasViewOffset(const OdRxObject*) const override { return true; }
    double viewTwist(const OdRxObject* view) const override;
    void setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool isPerspective,
                 const OdGeVector2d& viewOffset = {}) const override;
    void setLensLength(OdRxObject* view, double millimetres) const override;
    double lensLength(const OdRxObject* view) const override;

    bool isFrontClipOn(const OdRxObject* view) const override;
    void setFrontClipOn(OdRxObject* view, bool on) const override;
    bool isBackClipOn(const OdRxObject* view) const override;
    void setBackClipOn(OdRxObject* view, bool on) const override;
    bool isFrontClipAtEyeOn(const OdRxObject* view) const override;
    void setFrontClipAtEyeOn(OdRxObject* view, bool on) const override;
    double frontClipDistance(const OdRxObject* view) const override;
    void setFrontClipDistance(OdRxObject* view, double distance) const override;
    double backClipDistance(const OdRxObject* view) const override;
    void setBackClipDistance(OdRxObject* view, double distance) const override;

    void setRenderMode(OdRxObject* view, OdDb::RenderMode mode) const override;
    OdDb::RenderMode renderMode(const OdRxObject* view) const override;
    void setVisualStyle(OdRxObject* view, OdDbStub* visualStyleId) const override;
    OdDbStub* visualStyle(const OdRxObject* view) const override;
    void setBackground(OdRxObject* view, OdDbStub* backgroundId) const override;
    OdDbStub* background(const OdRxObject* view) const override;
    bool isDefaultLightingOn(const OdRxObject* view) const override;
    void setDefaultLightingOn(OdRxObject* view, bool on) const override;
    OdGsView::DefaultLightingType defaultLightingType(const OdRxObject* view) const override;
    void setDefaultLightingType(OdRxObject* view, OdGsView::DefaultLightingType type) const override;

    bool hasUcs(const OdRxObject*) const override { return true; }
    OdDb::OrthographicView orthoUcs(const OdRxObject* view, const OdRxObject* baseUcs = nullptr) const override;
    void setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                const OdGeVector3d& yAxis) const override;
    bool setUcs(OdRxObject* view, OdDbStub* ucsId) const override;
    bool setUcs(OdRxObject* view, OdDb::OrthographicView orthoUcs, const OdRxObject* baseUcs = nullptr) const override;
    OdDbStub* ucsName(const OdRxObject* view) const override;
    void getUcs(const OdRxObject* view, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const override;
    double elevation(const OdRxObject* view) const override;
    void setElevation(OdRxObject* view, double elevation) const override;

    /// From the geometric extents of the entities, without drawing them.
    bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const override;
    OdRxObjectPtr plotDataObject(const OdRxObject* view) const override;
    bool applyPlotSettings(OdRxObject* destination, const OdRxObject* source) const override;
    OdDbAnnotationScalePtr annotationScale(const OdRxObject* view) const override;

    // A named view has no drafting settings and answers those of a new viewport.
    std::uint16_t circleSides(const OdRxObject* viewport) const override;
    bool isSnapOn(const OdRxObject* viewport) const override;
    OdGePoint2d snapBase(const OdRxObject* viewport) const override;
    OdGeVector2d snapIncrement(const OdRxObject* viewport) const override;
    double snapAngle(const OdRxObject* viewport) const override;
    bool isUcsIconVisible(const OdRxObject* viewport) const override;
    bool isUcsIconAtOrigin(const OdRxObject* viewport) const override;

protected:
    /// Called when the height of the field has been stored.
    virtual void setFieldWidth(OdRxObject* view, double width) const;
};

class OdDbAbstractViewportDataForDbViewTabRec : public OdDbAbstractViewportDataForDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewportDataForDbViewTabRec);
};

class OdDbAbstractViewportDataForDbVpTabRec : public OdDbAbstractViewportDataForDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewportDataForDbVpTabRec);

    OdGePoint2d lowerLeftCorner(const OdRxObject* view) const override;
    OdGePoint2d upperRightCorner(const OdRxObject* view) const override;
    void setViewport(OdRxObject* view, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override;
    bool hasViewport(const OdRxObject*) const override { return true; }
};

class OdDbAbstractViewportDataForDbViewport : public OdDbAbstractViewportDataForDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewportDataForDbViewport);

    void frozenLayers(const OdRxObject* view, OdArray<OdDbStub*>& layerIds) const override;
    void setFrozenLayers(OdRxObject* view, const OdArray<OdDbStub*>& layerIds) const override;
    OdDbAnnotationScalePtr annotationScale(const OdRxObject* view) const override;

protected:
    /// The frame decides the proportions, so only the overall viewport, whose frame is not on the sheet, follows.
    void setFieldWidth(OdRxObject* view, double width) const override;
};

/// For the overall viewport, grows an eye-space box by the frames of the layout's other viewports, and clears
/// `extentsValid` when there is still nothing to plot. Nothing for any other viewport, or for null.
bool oddbExtendPlotExtentsForOverallViewport(const OdAbstractViewPE* protocol, const OdRxObject* view,
                                             const OdDbViewport* viewport, OdGeBoundBlock3d& extents,
                                             bool& extentsValid, const OdGeMatrix3d* worldToEye = nullptr);

/// Sets the box to the limits of the space that the viewport shows, in eye coordinates.
void oddbAbstractViewportDataForDbViewportSetLimits(const OdDbViewport* viewport, OdGeBoundBlock3d& extents,
                                                    const OdGeMatrix3d& worldToEye);

/// Attaches one extension to a class as both its abstract view and its viewport data; gives back the one before.
OdDbAbstractViewportDataPtr oddbAttachViewportData(OdRxClass* objectClass, OdDbAbstractViewportData* extension);
