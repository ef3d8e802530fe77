#pragma once

#include "sdk/db/OdDbEnums.h"
#include "sdk/db/OdDbObjectId.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector2d.h"
#include "sdk/ge/OdGeVector3d.h"
#include "sdk/gs/OdGsView.h"

class OdGeBoundBlock3d;

/// One way to reach the camera, clipping, UCS and extents of anything that describes a view: a graphics view, a
/// viewport entity or a table record. It is a protocol extension, so it has no state and every operation takes the
/// object to work on: `OdAbstractViewPEPtr(object)->target(object)`.
class OdAbstractViewPE : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdAbstractViewPE);

    /// The margin that `zoomExtents` leaves unless told otherwise.
    static constexpr double kDefaultExtentsMargin = 1.02;

    // The object's share of its window, from (0, 0) to (1, 1)
    virtual OdGePoint2d lowerLeftCorner(const OdRxObject* view) const;
    virtual OdGePoint2d upperRightCorner(const OdRxObject* view) const;
    virtual void setViewport(OdRxObject* view, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const {}
    virtual bool hasViewport(const OdRxObject* view) const { return false; }

    // Camera
    virtual OdGePoint3d target(const OdRxObject* view) const = 0;
    /// From the target to the camera; not of unit length.
    virtual OdGeVector3d direction(const OdRxObject* view) const = 0;
    virtual OdGeVector3d upVector(const OdRxObject* view) const = 0;
    virtual double fieldWidth(const OdRxObject* view) const = 0;
    virtual double fieldHeight(const OdRxObject* view) const = 0;
    virtual bool isPerspective(const OdRxObject* view) const = 0;
    /// The centre of the picture in eye coordinates. It counts only where `hasViewOffset`; elsewhere the target is the
    /// centre.
    virtual OdGeVector2d viewOffset(const OdRxObject* view) const = 0;
    virtual bool hasViewOffset(const OdRxObject* view) const { return false; }
    virtual double viewTwist(const OdRxObject* view) const = 0;
    /// Copies camera, clipping and appearance from any other kind of view.
    virtual void setView(OdRxObject* destination, const OdRxObject* source) const;
    virtual void setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction,
                         const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool isPerspective,
                         const OdGeVector2d& viewOffset = {}) const = 0;
    virtual void setLensLength(OdRxObject* view, double millimetres) const = 0;
    virtual double lensLength(const OdRxObject* view) const = 0;

    // Depth clipping
    virtual bool isFrontClipOn(const OdRxObject* view) const = 0;
    virtual void setFrontClipOn(OdRxObject* view, bool on) const = 0;
    virtual bool isBackClipOn(const OdRxObject* view) const = 0;
    virtual void setBackClipOn(OdRxObject* view, bool on) const = 0;
    virtual bool isFrontClipAtEyeOn(const OdRxObject* view) const = 0;
    virtual void setFrontClipAtEyeOn(OdRxObject* view, bool on) const = 0;
    virtual double frontClipDistance(const OdRxObject* view) const = 0;
    virtual void setFrontClipDistance(OdRxObject* view, double distance) const = 0;
    virtual double backClipDistance(const OdRxObject* view) const = 0;
    virtual void setBackClipDistance(OdRxObject* view, double distance) const = 0;

    // Appearance
    virtual void setRenderMode(OdRxObject* view, OdDb::RenderMode mode) const = 0;
    virtual OdDb::RenderMode renderMode(const OdRxObject* view) const = 0;
    virtual void setVisualStyle(OdRxObject* view, OdDbStub* visualStyleId) const = 0;
    virtual OdDbStub* visualStyle(const OdRxObject* view) const = 0;
    virtual void setBackground(OdRxObject* view, OdDbStub* backgroundId) const = 0;
    virtual OdDbStub* background(const OdRxObject* view) const = 0;
    virtual bool isDefaultLightingOn(const OdRxObject* view) const { return true; }
    virtual void setDefaultLightingOn(OdRxObject* view, bool on) const {}
    virtual OdGsView::DefaultLightingType defaultLightingType(const OdRxObject* view) const
    {
        return OdGsView::kTwoLights;
    }
    virtual void setDefaultLightingType(OdRxObject* view, OdGsView::DefaultLightingType type) const {}
    /// An object that cannot tell leaves the array as it is.
    virtual void frozenLayers(const OdRxObject* view, OdArray<OdDbStub*>& layerIds) const {}
    virtual void setFrozenLayers(OdRxObject* view, const OdArray<OdDbStub*>& layerIds) const {}

    // User coordinate system
    virtual bool hasUcs(const OdRxObject* view) const = 0;
    virtual OdDb::OrthographicView orthoUcs(const OdRxObject* view, const OdRxObject* baseUcs = nullptr) const = 0;
    virtual void setUcs(OdRxObject* destination, const OdRxObject* source) const;
    virtual void setUcs(OdRxObject* view, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                        const OdGeVector3d& yAxis) const = 0;
    virtual bool setUcs(OdRxObject* view, OdDbStub* ucsId) const = 0;
    virtual bool setUcs(OdRxObject* view, OdDb::OrthographicView orthoUcs,
                        const OdRxObject* baseUcs = nullptr) const = 0;
    virtual OdDbStub* ucsName(const OdRxObject* view) const = 0;
    virtual void getUcs(const OdRxObject* view, OdGePoint3d& origin, OdGeVector3d& xAxis,
                        OdGeVector3d& yAxis) const = 0;
    virtual double elevation(const OdRxObject* view) const = 0;
    virtual void setElevation(OdRxObject* view, double elevation) const = 0;

    // Extents, in eye coordinates
    virtual bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const = 0;
    virtual bool plotExtents(const OdRxObject* view, OdGeBoundBlock3d& extents, bool extendOnly, bool extentsValid,
                             const OdGeMatrix3d* worldToEye = nullptr) const;
    /// Centres and sizes the field on a box, or with null on `viewExtents`. The box is in eye coordinates, except
    /// while the database-root hook says that extents are in world coordinates.
    virtual bool zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents = nullptr,
                             double margin = kDefaultExtentsMargin) const;
    virtual OdGeMatrix3d worldToEye(const OdRxObject* view) const;
    virtual OdGeMatrix3d eyeToWorld(const OdRxObject* view) const;
    /// The turn of `eyeToWorld` alone, about the origin.
    OdGeMatrix3d eyeTurnToWorld(const OdRxObject* view) const;

    // Plotting
    virtual bool isPlotting(const OdRxObject* view) const { return false; }
    /// An `OdDbAbstractPlotData`, or null for an object without plot settings.
    virtual OdRxObjectPtr plotDataObject(const OdRxObject* view) const { return {}; }
    /// Gives the destination the render mode and the visual style that the source is to be plotted with.
    virtual bool applyPlotSettings(OdRxObject* destination, const OdRxObject* source) const { return false; }
    virtual OdDbAnnotationScalePtr annotationScale(const OdRxObject* view) const { return {}; }
    /// The object that stands for the given one in this view: itself, unless the view overrides it.
    virtual OdDbStub* compatibleCopyObject(const OdRxObject* view, OdDbStub* objectId) const { return objectId; }
};

using OdAbstractViewPEPtr = OdSmartPtr<OdAbstractViewPE>;
