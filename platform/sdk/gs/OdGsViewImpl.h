/*
 * Stores what a drawing pass needs to know about one view and composes the transforms from world
 * to screen out of it. The camera and the field size together determine the projection, which is
 * asked of the camera on each request, while the matrices between world and eye space are kept as
 * members and returned as stored. The drawables are listed through smart pointers, whereas the
 * device, the Gi context and the background and visual style ids are raw pointers. Callers set the
 * camera, clipping and lineweights first and then read the matrices and widths.
 */
#pragma once

#include "sdk/db/OdDbEnums.h"
#include "sdk/gi/OdGiDrawable.h"
#include "sdk/gs/OdGsCamera.h"
#include "sdk/gs/OdGsView.h"

#include <vector>

class OdGeBoundBlock3d;

/// The view of a vectorizer: it holds the camera, lineweight and layer settings of one drawing pass.
class OdGsViewImpl : public OdGsView
{
public:
    ODRX_DECLARE_MEMBERS(OdGsViewImpl);

    using OdGsView::setVisualStyle;
    using OdGsView::visualStyle;

    /// Starts over for another viewport. Neither the device, which may be null, nor the Gi context is owned.
    void init(OdGsDevice* device, const OdGsClientViewInfo* info, bool layerVisibilityPerView);

    OdGsDevice* device() const override { return m_device; }
    OdGiContext* userGiContext() const override { return m_userGiContext; }
    void setUserGiContext(OdGiContext* context) override { m_userGiContext = context; }
    void clientViewInfo(OdGsClientViewInfo& info) const override { info = m_clientInfo; }
    const OdGsClientViewInfo& clientInfo() const { return m_clientInfo; }

    bool add(OdGiDrawable* drawable, OdGsModel* model) override;
    // Drops the first entry equal to the drawable, together with the reference that the entry
    // held, and answers false when there is none.
    bool erase(OdGiDrawable* drawable) override { return m_drawables.remove(drawable); }
    void eraseAll() override { m_drawables.clear(); }
    // Lends the list itself, so a loop over it must not call `add`, `erase` or `eraseAll`: they
    // change the vector and invalidate its iterators.
    const OdArray<OdGiDrawablePtr>& drawables() const { return m_drawables; }

    void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) override;
    void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    void setViewport(const OdGsDCRect& screenRect) override { m_camera.screenRect = OdGsDCRectDouble(screenRect); }
    void setViewport(const OdGsDCRectDouble& screenRect) override { m_camera.screenRect = screenRect; }
    // The camera keeps the rectangle in doubles and this overload rounds it, so a fractional
    // rectangle comes back exactly only through the OdGsDCRectDouble overload.
    void getViewport(OdGsDCRect& screenRect) const override { screenRect = m_camera.screenRect.round(); }
    void getViewport(OdGsDCRectDouble& screenRect) const override { screenRect = m_camera.screenRect; }
    void setViewportBorderVisibility(bool visible) override { m_isBorderVisible = visible; }
    bool isViewportBorderVisible() const override { return m_isBorderVisible; }

    void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, Projection projection = kParallel) override;
    OdGePoint3d position() const override { return m_camera.position; }
    OdGePoint3d target() const override { return m_camera.target; }
    OdGeVector3d upVector() const override { return m_camera.upVector; }
    double lensLength() const override { return m_camera.lensLength; }
    // Changes the camera alone: the field size and the two stored matrices keep their values.
    void setLensLength(double millimetres) override { m_camera.lensLength = millimetres; }
    bool isPerspective() const override { return m_camera.isPerspective; }
    double fieldWidth() const override { return m_field.x; }
    double fieldHeight() const override { return m_field.y; }
    const OdGsCamera& camera() const { return m_camera; }
    double focalLength() const { return m_camera.focalLength(m_field); }

    // The switch and the distance are independent. A distance may be set before clipping is
    // enabled and survives disabling it, so a reader of `frontClip` has to ask `isFrontClipped` as
    // well; the back clip works the same way.
    void setEnableFrontClip(bool enable) override { m_isFrontClipped = enable; }
    bool isFrontClipped() const override { return m_isFrontClipped; }
    void setFrontClip(double distance) override { m_frontClip = distance; }
    double frontClip() const override { return m_frontClip; }
    void setEnableBackClip(bool enable) override { m_isBackClipped = enable; }
    bool isBackClipped() const override { return m_isBackClipped; }
    void setBackClip(double distance) override { m_backClip = distance; }
    double backClip() const override { return m_backClip; }

    // Returned as stored, not rebuilt from the camera. Code that moves the camera must therefore
    // refresh this matrix and `m_eyeToWorld` too, or they describe the former position.
    OdGeMatrix3d viewingMatrix() const override { return m_worldToEye; }
    const OdGeMatrix3d& eyeToWorldMatrix() const { return m_eyeToWorld; }
    OdGeMatrix3d perspectiveMatrix() const { return m_camera.perspectiveMatrix(m_field); }
    OdGeMatrix3d projectionMatrix() const override { return m_camera.projectionMatrix(m_field); }
    OdGeMatrix3d screenMatrix() const override { return m_camera.screenMatrix(); }
    // The right-hand factor acts first: a point in eye space is projected, then placed on the
    // screen. Swapping the factors would give a different transform.
    OdGeMatrix3d eyeToScreenMatrix() const { return screenMatrix() * projectionMatrix(); }
    // Nothing is cached here: each call fetches the screen and projection matrices again and
    // multiplies twice. A loop over many points should keep the result in a local.
    OdGeMatrix3d worldToDeviceMatrix() const override { return eyeToScreenMatrix() * m_worldToEye; }
    void getNumPixelsInUnitSquare(const OdGePoint3d& worldPoint, OdGePoint2d& pixels,
                                  bool inWorld = true) const override;

    /// The eye-space box of what the view holds; false for a view that does not measure it, as this one.
    virtual bool viewExtents(OdGeBoundBlock3d& /*extents*/) const { return false; }

    void setMode(RenderMode mode) override { m_mode = mode; }
    RenderMode mode() const override { return m_mode; }
    double linetypeScaleMultiplier() const override { return m_linetypeScaleMultiplier; }
    void setLinetypeScaleMultiplier(double multiplier) override { m_linetypeScaleMultiplier = multiplier; }
    void setBackground(OdDbStub* backgroundId) override { m_backgroundId = backgroundId; }
    OdDbStub* background() const override { return m_backgroundId; }
    // Declaring this override and the getter below would hide the base class's other overloads of
    // the same names; the using declarations at the top of the class keep them callable.
    void setVisualStyle(const OdDbObjectId& visualStyleId) override { m_visualStyleId = visualStyleId; }
    OdDbStub* visualStyle() const override { return m_visualStyleId; }

    double lineweightToDcScale() const override { return m_lineweightScale; }
    void setLineweightToDcScale(double pixelsPerHundredthOfMillimetre) override;
    // Each listed width is a byte, so an entry can hold 255 pixels at most.
    void setLineweightEnum(std::int32_t count, const std::uint8_t* pixelWidths) override;
    /// For a picture that is drawn so many times smaller than it is shown: divides the scale and the listed widths.
    void reduceLineweights(double divisor);
    /// The width in whole pixels, 1 at least.
    int lineweightToPixels(OdDb::LineWeight lineweight) const;
    /// The same for a plot style's lineweight in millimetres, unrounded.
    double lineweightToPixels(double millimetres) const;

    // Freezing and thawing have to leave `m_frozenLayers` sorted; simply appending an id would
    // break that order.
    void freezeLayer(OdDbStub* layerId) override;
    void thawLayer(OdDbStub* layerId) override;
    void clearFrozenLayers() override { m_frozenLayers.clear(); }
    bool isLayerVisible(OdDbStub* layerId) const;

    // How a plot shades the viewport; `init` clears all three
    void setPlotTransparency(bool on) { m_plotsTransparency = on; }
    bool isPlotTransparency() const { return m_plotsTransparency; }
    void setLegacyWireframeMode(bool on);
    bool isLegacyWireframeMode() const { return m_isLegacyWireframe; }
    void setLegacyHiddenMode(bool on);
    bool isLegacyHiddenMode() const { return m_isLegacyHidden; }

private:
    OdGsDevice* m_device = nullptr;
    OdGiContext* m_userGiContext = nullptr;
    OdGsClientViewInfo m_clientInfo;
    OdArray<OdGiDrawablePtr> m_drawables;

    OdGsCamera m_camera;
    // Width in x and height in y. The camera does not hold the field, so it is passed along with
    // each request for a focal length or a projection.
    OdGeVector2d m_field{1.0, 1.0};
    OdGeMatrix3d m_worldToEye;
    OdGeMatrix3d m_eyeToWorld;
    double m_frontClip = 1.0;
    double m_backClip = 0.0;
    bool m_isFrontClipped = false;
    bool m_isBackClipped = false;

    RenderMode m_mode = k2DOptimized;
    bool m_isBorderVisible = false;
    bool m_plotsTransparency = false;
    bool m_isLegacyWireframe = false;
    bool m_isLegacyHidden = false;
    double m_linetypeScaleMultiplier = 1.0;
    double m_lineweightScale = 0.0;
    std::vector<std::uint8_t> m_lineweightPixels;
    std::vector<OdDbStub*> m_frozenLayers; ///< sorted
    // Both ids are plain pointers: the view takes no reference through them and does not delete
    // them when it is destroyed.
    OdDbStub* m_backgroundId = nullptr;
    OdDbStub* m_visualStyleId = nullptr;
};
