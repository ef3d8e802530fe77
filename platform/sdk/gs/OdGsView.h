#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector3d.h"
#include "sdk/gs/OdGsDefs.h"
#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdRxObject.h"

#include <cstdint>

class OdGiContext;
class OdGiDrawable;
class OdGiRasterImage;
class OdGiVisualStyle;
class OdGsDevice;
class OdGsModel;
class OdGsSelectionReactor;
class OdGsView;
class OdRxIterator;
struct OdGiClipBoundary;

using OdGsViewPtr = OdSmartPtr<OdGsView>;

/// A camera onto a list of drawables, shown in one rectangle of a device.
/// Eye coordinates have their origin at the target, y along the up vector and z towards the camera.
class OdGsView : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGsView);

    enum RenderMode : std::int32_t
    {
        kBoundingBox = -1,
        k2DOptimized = 0,
        kWireframe = 1,
        kHiddenLine = 2,
        kFlatShaded = 3,
        kGouraudShaded = 4,
        kFlatShadedWithWireframe = 5,
        kGouraudShadedWithWireframe = 6,
        kNone = 7
    };
    enum Projection : std::int32_t
    {
        kParallel = 0,
        kPerspective = 1
    };
    enum ClearColor : std::int32_t
    {
        kTransparent = 0,
        kDeviceBackground = 1,
        kBackground = 2
    };
    enum DefaultLightingType : std::int32_t
    {
        kOneLight = 0,
        kTwoLights = 1
    };

    // Where the view is shown
    virtual OdGsDevice* device() const = 0;
    virtual OdGiContext* userGiContext() const = 0;
    virtual void setUserGiContext(OdGiContext* context) = 0;
    virtual void clientViewInfo(OdGsClientViewInfo& info) const = 0;

    /// The part of the screen rectangle that the view fills, from (0, 0) to (1, 1).
    virtual void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) = 0;
    virtual void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
    /// The screen rectangle, in device pixels.
    virtual void setViewport(const OdGsDCRect& screenRect) = 0;
    virtual void setViewport(const OdGsDCRectDouble& screenRect) = 0;
    virtual void getViewport(OdGsDCRect& screenRect) const = 0;
    virtual void getViewport(OdGsDCRectDouble& screenRect) const = 0;
    virtual void setViewportBorderVisibility(bool visible) = 0;
    virtual bool isViewportBorderVisible() const = 0;

    // What it shows
    virtual bool add(OdGiDrawable* drawable, OdGsModel* model) = 0;
    virtual bool erase(OdGiDrawable* drawable) = 0;
    virtual void eraseAll() = 0;

    // Camera
    virtual void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                         double fieldWidth, double fieldHeight, Projection projection = kParallel) = 0;
    virtual OdGePoint3d position() const = 0;
    virtual OdGePoint3d target() const = 0;
    virtual OdGeVector3d upVector() const = 0;
    virtual double lensLength() const = 0;
    virtual void setLensLength(double millimetres) = 0;
    virtual bool isPerspective() const = 0;
    virtual double fieldWidth() const = 0;
    virtual double fieldHeight() const = 0;

    // Depth clipping; the distances are eye z values
    virtual void setEnableFrontClip(bool enable) = 0;
    virtual bool isFrontClipped() const = 0;
    virtual void setFrontClip(double distance) = 0;
    virtual double frontClip() const = 0;
    virtual void setEnableBackClip(bool enable) = 0;
    virtual bool isBackClipped() const = 0;
    virtual void setBackClip(double distance) = 0;
    virtual double backClip() const = 0;

    // World to eye, eye to the unit square, the unit square to pixels, and their product
    virtual OdGeMatrix3d viewingMatrix() const = 0;
    virtual OdGeMatrix3d projectionMatrix() const = 0;
    virtual OdGeMatrix3d screenMatrix() const = 0;
    virtual OdGeMatrix3d worldToDeviceMatrix() const = 0;
    virtual OdGeMatrix3d objectToDeviceMatrix() const { return {}; }
    virtual void getNumPixelsInUnitSquare(const OdGePoint3d& worldPoint, OdGePoint2d& pixels,
                                          bool inWorld = true) const = 0;

    // Appearance
    virtual void setMode(RenderMode mode) = 0;
    virtual RenderMode mode() const = 0;
    virtual double lineweightToDcScale() const = 0;
    virtual void setLineweightToDcScale(double pixelsPerHundredthOfMillimetre) = 0;
    /// Pixel widths of the standard lineweights, thinnest first; replaces the scale.
    virtual void setLineweightEnum(std::int32_t count, const std::uint8_t* pixelWidths) = 0;
    virtual double linetypeScaleMultiplier() const = 0;
    virtual void setLinetypeScaleMultiplier(double multiplier) = 0;
    virtual void setBackground(OdDbStub* backgroundId) = 0;
    virtual OdDbStub* background() const = 0;
    virtual void setVisualStyle(const OdDbObjectId& visualStyleId) = 0;
    virtual OdDbStub* visualStyle() const = 0;
    virtual void freezeLayer(OdDbStub* layerId) = 0;
    virtual void thawLayer(OdDbStub* layerId) = 0;
    virtual void clearFrozenLayers() = 0;

    // What only a view that lives on a device does. A vectorizer's view lasts for one pass and keeps
    // these neutral answers.
    virtual void invalidate() {}
    virtual void invalidate(const OdGsDCRect& /*rect*/) { invalidate(); }
    virtual bool isValid() const { return false; }
    virtual void update() {}
    virtual void hide() {}
    virtual void show() {}
    virtual bool isVisible() const { return true; }
    virtual void dolly(const OdGeVector3d& move) { dolly(move.x, move.y, move.z); }
    virtual void dolly(double /*x*/, double /*y*/, double /*z*/) {}
    virtual void roll(double /*angle*/) {}
    virtual void orbit(double /*x*/, double /*y*/) {}
    virtual void zoom(double /*factor*/) {}
    virtual void pan(double /*x*/, double /*y*/) {}
    virtual void zoomExtents(const OdGePoint3d& /*minimum*/, const OdGePoint3d& /*maximum*/) {}
    virtual OdGsViewPtr cloneView(bool /*cloneParameters*/ = true, bool /*cloneGeometry*/ = false) { return {}; }
    virtual void viewParameters(OdGsView* /*destination*/) const {}
    virtual bool pointInViewport(const OdGePoint2d& /*screenPoint*/) const { return false; }
    virtual void setViewportClipRegion(std::int32_t /*contours*/, const std::int32_t* /*sizes*/,
                                       const OdGePoint2d* /*points*/)
    {
    }
    virtual void setViewportClipRegion(std::int32_t /*contours*/, const std::int32_t* /*sizes*/,
                                       const OdGsDCPoint* /*points*/)
    {
    }
    virtual void viewportClipRegion(OdArray<int>& /*sizes*/, OdArray<OdGePoint2d>& /*points*/) const {}
    virtual void viewportClipRegion(OdArray<int>& /*sizes*/, OdArray<OdGsDCPoint>& /*points*/) const {}
    virtual void setViewportBorderProperties(std::uint32_t /*color*/, std::int32_t /*width*/) {}
    virtual void getViewportBorderProperties(std::uint32_t& /*color*/, std::int32_t& /*width*/) const {}
    virtual double linetypeAlternateScaleMultiplier() const { return 1.0; }
    virtual void setAlternateLinetypeScaleMultiplier(double /*multiplier*/) {}
    virtual void setClearColor(ClearColor /*color*/) {}
    virtual void getSnapShot(OdSmartPtr<OdGiRasterImage>& /*image*/, const OdGsDCRect& /*region*/) {}

    // Optional capabilities, which a view is free to ignore
    virtual void setViewport3dClipping(const OdGiClipBoundary* /*boundary*/) {}
    virtual const OdGiClipBoundary* viewport3dClipping() const { return nullptr; }
    virtual OdGsModel* getModel(OdGiDrawable* /*drawable*/) const { return nullptr; }
    virtual OdArray<OdGsModel*> getModelList() const { return {}; }
    virtual void beginInteractivity(double /*framesPerSecond*/) {}
    virtual void endInteractivity() {}
    virtual bool isInInteractivity() const { return false; }
    virtual double interactivityFrameRate() const { return 0.0; }
    virtual void flush() {}
    virtual void enableStereo(bool /*enable*/) {}
    virtual bool isStereoEnabled() const { return false; }
    virtual void setStereoParameters(double /*magnitude*/, double /*parallax*/) {}
    virtual void getStereoParameters(double& /*magnitude*/, double& /*parallax*/) const {}
    virtual void initLights(OdRxIterator* /*lights*/) {}
    virtual void enableDefaultLighting(bool /*enable*/, DefaultLightingType /*type*/ = kTwoLights) {}
    virtual void invalidateCachedViewportGeometry() {}
    virtual void select(const OdGsDCPoint* /*points*/, std::int32_t /*count*/, OdGsSelectionReactor* /*reactor*/) {}
    virtual void setVisualStyle(const OdGiVisualStyle& /*style*/) {}
    virtual bool visualStyle(OdGiVisualStyle& /*style*/) const { return false; }
    virtual void zoomWindow(const OdGePoint2d& /*lowerLeft*/, const OdGePoint2d& /*upperRight*/) {}
    virtual bool exceededBounds() { return false; }
    virtual bool pointInView(const OdGePoint3d& /*point*/) const { return false; }
    virtual bool extentsInView(const OdGePoint3d& /*minimum*/, const OdGePoint3d& /*maximum*/) const { return false; }
};
