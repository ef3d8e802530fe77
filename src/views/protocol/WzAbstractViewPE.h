#pragma once

#include "common/WzExport.h"
#include "sdk/gs/OdAbstractViewPE.h"

/// The abstract view of graphics views, which the host attaches to `OdGsView`. The camera is the view's own, the UCS
/// is that of its viewport object, and the extents are those of what the library really draws.
///
/// Given an object that is no view, the camera, clipping and appearance operations throw
/// `OdError_NotThatKindOfClass`; those of the UCS and the extents give a neutral answer.
class WZRENDER_EXPORT CWzAbstractViewPE : public OdAbstractViewPE
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzAbstractViewPE);
    /// Does nothing; a host calls it to be linked with the class.
    static void stub() {}

    using OdAbstractViewPE::setUcs;

    OdGePoint2d lowerLeftCorner(const OdRxObject* view) const override;
    OdGePoint2d upperRightCorner(const OdRxObject* view) const override;
    void setViewport(OdRxObject* view, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override;
    bool hasViewport(const OdRxObject*) const override { return true; }

    OdGePoint3d target(const OdRxObject* view) const override;
    OdGeVector3d direction(const OdRxObject* view) const override;
    OdGeVector3d upVector(const OdRxObject* view) const override;
    double fieldWidth(const OdRxObject* view) const override;
    double fieldHeight(const OdRxObject* view) const override;
    bool isPerspective(const OdRxObject* view) const override;
    OdGeVector2d viewOffset(const OdRxObject* view) const override;
    double viewTwist(const OdRxObject* view) const override;
    void setView(OdRxObject* destination, const OdRxObject* source) const override;
    void setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool isPerspective,
                 const OdGeVector2d& viewOffset = {}) const override;
    void setLensLength(OdRxObject* view, double millimetres) const override;
    double lensLength(const OdRxObject* view) const override;

    bool isFrontClipOn(const OdRxObject* view) const override;
    void setFrontClipOn(OdRxObject* view, bool on) const override;
    bool isBackClipOn(const OdRxObject* view) const override;
    void setBackClipOn(OdRxObject* view, bool on) const override;
    bool isFrontClipAtEyeOn(const OdRxObject*) const override { return false; }
    void setFrontClipAtEyeOn(OdRxObject*, bool) const override {}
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
    void setFrozenLayers(OdRxObject* view, const OdArray<OdDbStub*>& layerIds) const override;

    // The setters leave the viewport object alone when it has that UCS already.
    bool hasUcs(const OdRxObject* view) const override;
    OdDb::OrthographicView orthoUcs(const OdRxObject* view, const OdRxObject* baseUcs = nullptr) const override;
    void setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                const OdGeVector3d& yAxis) const override;
    bool setUcs(OdRxObject* view, OdDbStub* ucsId) const override;
    bool setUcs(OdRxObject* view, OdDb::OrthographicView orthoUcs, const OdRxObject* baseUcs = nullptr) const override;
    OdDbStub* ucsName(const OdRxObject* view) const override;
    /// Never gives an axis of zero length.
    void getUcs(const OdRxObject* view, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const override;
    double elevation(const OdRxObject* view) const override;
    void setElevation(OdRxObject* view, double elevation) const override;

    bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const override;
    bool plotExtents(const OdRxObject* view, OdGeBoundBlock3d& extents, bool, bool,
                     const OdGeMatrix3d* = nullptr) const override;
    /// `abort` may be null, and may be raised from another thread.
    bool stoppablePlotExtents(const OdRxObject* view, OdGeBoundBlock3d& extents, const volatile bool* abort) const;
    /// With nothing but a point to show, shows the limits of the current layout from above.
    bool zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents = nullptr,
                     double margin = kDefaultExtentsMargin) const override;
    OdGeMatrix3d worldToEye(const OdRxObject* view) const override;

    bool isPlotting(const OdRxObject* view) const override;
    bool applyPlotSettings(OdRxObject* destination, const OdRxObject* source) const override;
    OdDbStub* compatibleCopyObject(const OdRxObject* view, OdDbStub* objectId) const override;

private:
    bool ZoomToLayoutLimits(OdRxObject* view, bool perspective) const;
    /// Grows a box that is too small for a camera at its centre to the smallest that one can show.
    static void WidenToUsableField(OdGeBoundBlock3d& block);
};
