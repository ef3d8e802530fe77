#pragma once

#include "common/WzExport.h"
#include "kernel/WzStaticSceneData.h"
#include "kernel/WzView.h"
#include "kernel/WzViewportSnapShot.h"
#include "sdk/db/OdDbReactorList.h"
#include "sdk/gi/OdGiDrawable.h"
#include "sdk/gs/OdGsCamera.h"
#include "views/view/WzTabletViewOperation.h"

#include <QCoreApplication>
#include <QPainterPath>

#include <memory>
#include <vector>

class CWzDatabase;
class CWzViewDrawInfo;
class OdDbViewport;
class OdGeTol;

/// The library's view: the camera, the place on the device and the drawables of one viewport.
///
/// It draws nothing itself: `update` borrows a draw context from the device and hands it the drawables. The device
/// holds its views by counted references and unbinds a view that it lets go. A view is used by one thread at a time.
class WZRENDER_EXPORT CWzViewImpl : public CWzView
{
    Q_DECLARE_TR_FUNCTIONS(CWzViewImpl)

public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzViewImpl);

    using CWzView::dolly;
    using CWzView::EyeToPaperSpace;
    using CWzView::invalidate;
    using CWzView::setVisualStyle;
    using CWzView::visualStyle;

    CWzViewImpl();
    ~CWzViewImpl() override;

    // Device and viewport object
    /// Binds the view to a device, whose whole rectangle it then fills; null unbinds it.
    void InitView(CWzVectorizeDevice* device, const OdGsClientViewInfo* info, bool overall);
    OdGsDevice* device() const override;
    CWzVectorizeDevice* GetWzVectorizeDevice() override { return m_device; }
    const CWzVectorizeDevice* GetWzVectorizeDevice() const override { return m_device; }
    OdGiContext* userGiContext() const override { return nullptr; }
    void setUserGiContext(OdGiContext*) override {}
    void clientViewInfo(OdGsClientViewInfo& info) const override { info = m_clientInfo; }
    OdDbObjectId viewportObjectId() const override { return m_clientInfo.viewportObjectId; }
    std::int16_t GetCadWindowId() const override;
    bool IsOverall() const override { return m_isOverall; }
    bool IsPaperSpaceOverall() const override;
    bool IsActive() const override;
    bool IsRectangular() const override;
    void AddViewReactor(CWzViewReactor* reactor) override { m_reactors.add(reactor); }
    void RemoveViewReactor(CWzViewReactor* reactor) override { m_reactors.remove(reactor); }

    OdGsViewPtr cloneView(bool cloneParameters = true, bool cloneGeometry = false) override;
    void viewParameters(OdGsView* destination) const override;
    OdResult Save(CWzFiler* filer) const override;
    OdResult Load(CWzFiler* filer, CWzGsDumpContext* dumpContext) override;

    // Drawables and drawing
    bool add(OdGiDrawable* drawable, OdGsModel* model) override;
    bool erase(OdGiDrawable* drawable) override;
    void eraseAll() override { m_drawables.clear(); }
    std::uint32_t numDrawables() const override { return std::uint32_t(m_drawables.size()); }
    OdGiDrawablePtr drawableAt(std::uint32_t index) const override { return m_drawables.at(index).Open(); }
    std::uint32_t GetDrawableCount() const override { return numDrawables(); }
    OdGiDrawablePtr GetDrawableAt(std::uint32_t index) const override { return m_drawables[index].Open(); }

    void invalidate() override;
    bool isValid() const override { return !m_isInvalid; }
    /// Runs one drawing pass unless the view is valid. An SDK error ends the pass; other exceptions pass on.
    void update() override;
    bool IsPreviousVectorizationAborted() const override { return m_wasAborted; }
    void InitializeLastRegenSnapShot();
    void hide() override { m_isHidden = true; }
    void show() override { m_isHidden = false; }
    bool isVisible() const override { return !m_isHidden; }

    CWzPicture* GetWzPicture() override;
    const CWzPicture* GetWzPicture() const override;
    CWzPictureImpl* GetWzPictureImpl() const override { return m_picture.get(); }
    CWzPictureImpl* GetWzLastCompletePictureImpl() const override { return m_lastCompletePicture.get(); }
    /// Works on a bitmap device only.
    void getSnapShot(OdSmartPtr<OdGiRasterImage>& image, const OdGsDCRect& region) override;

    // Appearance
    void setMode(RenderMode mode) override;
    RenderMode mode() const override { return m_mode; }
    double lineweightToDcScale() const override { return m_lineweightScale; }
    void setLineweightToDcScale(double scale) override;
    void setLineweightEnum(std::int32_t count, const std::uint8_t* pixelWidths) override;
    double linetypeScaleMultiplier() const override { return m_linetypeScale; }
    void setLinetypeScaleMultiplier(double multiplier) override { Change(m_linetypeScale, multiplier); }
    double linetypeAlternateScaleMultiplier() const override { return m_alternateLinetypeScale; }
    void setAlternateLinetypeScaleMultiplier(double multiplier) override
    {
        Change(m_alternateLinetypeScale, multiplier);
    }
    void setViewportBorderProperties(std::uint32_t color, std::int32_t width) override;
    void getViewportBorderProperties(std::uint32_t& color, std::int32_t& width) const override;
    void setViewportBorderVisibility(bool visible) override { m_isBorderVisible = visible; }
    bool isViewportBorderVisible() const override { return m_isBorderVisible; }
    void setClearColor(ClearColor color) override { m_clearColor = color; }
    void setBackground(OdDbStub* backgroundId) override { m_backgroundId = backgroundId; }
    OdDbStub* background() const override { return m_backgroundId; }
    void setVisualStyle(const OdDbObjectId& visualStyleId) override { m_visualStyleId = visualStyleId; }
    OdDbStub* visualStyle() const override { return m_visualStyleId; }
    void freezeLayer(OdDbStub* layerId) override;
    void thawLayer(OdDbStub* layerId) override { m_frozenLayers.remove(layerId); }
    void clearFrozenLayers() override { m_frozenLayers.clear(); }

    // Camera
    OdGePoint3d position() const override { return m_camera.position; }
    OdGePoint3d target() const override { return m_camera.target; }
    OdGeVector3d upVector() const override { return m_camera.upVector; }
    OdGeVector3d viewDir() const override { return m_camera.viewDir(); }
    double lensLength() const override { return m_camera.lensLength; }
    void setLensLength(double millimetres) override { Change(m_camera.lensLength, millimetres); }
    bool isPerspective() const override { return m_camera.isPerspective; }
    double focalLength() const override { return m_camera.focalLength(Field()); }
    double fieldWidth() const override { return Field().x; }
    double fieldHeight() const override { return Field().y; }
    bool IsFieldAspectMaintained() const override { return m_isFieldAspectMaintained; }
    void SetFieldAspectMaintained(bool maintained) override;
    OdGeVector2d GetReferenceField() const override { return m_referenceField; }
    void RestoreCamera(const CWzViewportSnapShot& snapshot) override;
    void setEnableFrontClip(bool enable) override { Change(m_isFrontClipped, enable); }
    bool isFrontClipped() const override { return m_isFrontClipped; }
    void setFrontClip(double distance) override { Change(m_frontClip, distance); }
    double frontClip() const override { return m_frontClip; }
    void setEnableBackClip(bool enable) override { Change(m_isBackClipped, enable); }
    bool isBackClipped() const override { return m_isBackClipped; }
    void setBackClip(double distance) override { Change(m_backClip, distance); }
    double backClip() const override { return m_backClip; }
    void SetElevation(double elevation) override { m_elevation = elevation; }
    double Elevation() const override { return m_elevation; }

    // Navigation. A change that the kernel rejects is rolled back; any other invalidates and tells the reactors.
    void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, Projection projection = kParallel) override;
    void dolly(double x, double y, double z) override;
    void roll(double angle) override;
    /// Turns the camera about the target.
    void orbit(double x, double y) override;
    void zoom(double factor) override;
    /// Turns the line of sight about the camera; `dolly` is what slides the picture.
    void pan(double x, double y) override;
    void zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum) override;
    bool ZoomExtentsWCS(const OdGeBoundBlock3d* extents = nullptr) override;

    void StartTransaction() override;
    void EndTransaction() override;
    bool InsideTransaction() const override { return m_isInsideTransaction; }
    bool SetPreviousData() override;
    const CWzViewportSnapShot* GetPreviousViewSettings() const override { return &m_previousSettings; }
    /// The cameras at the start of the last transactions, oldest first.
    const CWzViewportSnapShot& GetViewportHistory(std::size_t index) const { return m_history[index]; }
    std::size_t GetViewportHistorySize() const { return m_history.size(); }

    void EnterDragMode() override { m_isDragging = true; }
    bool IsDragging() const override { return m_isDragging; }
    void LeaveDragMode() override { m_isDragging = false; }
    void SetPanMode(bool on) override { m_isPanMode = on; }
    bool IsPanMode() const override { return m_isPanMode; }
    void SetZoomMode(bool on) override { m_isZoomMode = on; }
    bool IsZoomMode() const override { return m_isZoomMode; }
    void SetOrbitMode(bool on) override { m_isOrbitMode = on; }
    bool IsOrbitMode() const override { return m_isOrbitMode; }
    CWzTabletViewOperation* GetTabletViewOperation() { return &m_tabletOperation; }

    // Place on the device
    void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) override;
    void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    void setViewport(const OdGsDCRect& rect) override { setViewport(OdGsDCRectDouble(rect)); }
    void setViewport(const OdGsDCRectDouble& rect) override;
    void getViewport(OdGsDCRect& rect) const override { rect = m_camera.screenRect.round(); }
    void getViewport(OdGsDCRectDouble& rect) const override { rect = m_camera.screenRect; }
    void screenRect(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    void screenRect(OdGsDCPoint& lowerLeft, OdGsDCPoint& upperRight) const override;
    OdGsDCRectDouble visibleScreenRect() const override;
    OdGsDCRectDouble visibleScreenRectInViewCoordinates() const override;
    double screenWidth() const override;
    double screenHeight() const override;
    int visibleWidth() const override;
    int visibleHeight() const override;
    bool isViewportOnScreen() const override { return visibleWidth() > 0 && visibleHeight() > 0; }
    /// The visible rectangle in the pixels of the window's GL surface, whose rows count upwards.
    OdGsDCRect GetGLScreenRect() const;
    int GetGLScreenWidth() const;
    int GetGLScreenHeight() const;

    // Outlines
    const QPainterPath& GetViewportInternalRegion() const override { return Regions().internal.path; }
    const QPainterPath& GetViewportExternalRegion() const override { return Regions().external.path; }
    const OdArray<OdGePoint3d>& GetViewportInternalRegionWCS() const override { return Regions().internal.worldPoints; }
    const OdArray<OdGePoint3d>& GetViewportExternalRegionWCS() const override { return Regions().external.worldPoints; }
    void InvalidateViewportRegion() override;
    bool IsViewportRegionValid() const { return m_regions.isValid; }
    bool pointInViewport(const OdGePoint2d& screenPoint) const override;
    void setViewportClipRegion(std::int32_t contours, const std::int32_t* sizes, const OdGePoint2d* points) override;
    void setViewportClipRegion(std::int32_t contours, const std::int32_t* sizes, const OdGsDCPoint* points) override;
    void viewportClipRegion(OdArray<int>& sizes, OdArray<OdGePoint2d>& points) const override;
    void viewportClipRegion(OdArray<int>& sizes, OdArray<OdGsDCPoint>& points) const override;
    void removeViewportClipRegion() override;

    // Matrices and conversions
    OdGeMatrix3d viewingMatrix() const override { return m_camera.viewingMatrix(); }
    OdGeMatrix3d perspectiveMatrix() const override { return m_camera.perspectiveMatrix(Field()); }
    OdGeMatrix3d projectionMatrix() const override { return m_camera.projectionMatrix(Field()); }
    OdGeMatrix3d screenMatrix() const override { return m_camera.screenMatrix(); }
    OdGeMatrix3d worldToDeviceMatrix() const override;
    OdGeMatrix3d getWorldToEyeTransform() const override { return viewingMatrix(); }
    OdGeMatrix3d getEyeToWorldTransform() const override { return m_camera.eyeToWorldMatrix(); }
    OdGeMatrix3d getEyeToScreenMatrix() const override { return screenMatrix() * projectionMatrix(); }
    OdGeMatrix3d GetCorrectionScreenMatrix() const override;
    OdGeMatrix3d EyeToPaperSpace() const override { return EyeToPaperSpace(viewportObjectId()); }
    OdGeMatrix3d PaperSpaceToEye() const override { return EyeToPaperSpace().inverse(); }
    void getNumPixelsInUnitSquare(const OdGePoint3d& worldPoint, OdGePoint2d& pixels,
                                  bool inWorld = true) const override;
    double GetDeviation(int deviationType, const OdGePoint3d& worldPoint) const override;

    int PointToWCS(const QPointF& screenPoint, const OdGePlane& plane, OdGePoint3d& worldPoint) const override;
    int PointToWCS(const OdGsDCPoint& screenPoint, const OdGePlane& plane, OdGePoint3d& worldPoint) const override;
    int PointToWCSOnUCS(const OdGePoint2d& screenPoint, OdGePoint3d& worldPoint) const override;
    int PointToWCSOnUCS(const OdGePoint3d& screenPoint, OdGePoint3d& worldPoint) const override;
    int PointToWCSOnUCS(const OdGsDCPoint& screenPoint, OdGePoint3d& worldPoint) const override;
    int PointToSCS(const OdGePoint3d& worldPoint, QPointF& screenPoint) const override;
    int PointToSCS(const OdGePoint3d& worldPoint, QPoint& screenPoint) const override;
    int PointToSCS(const OdGePoint3d& worldPoint, OdGsDCPoint& screenPoint) const override;
    int PointToView(const OdGePoint2d& screenPoint, OdGePoint2d& viewPoint) const override;
    int PointToView(const OdGsDCPoint& screenPoint, OdGePoint2d& viewPoint) const override;

    // Extents. Measuring draws the whole view, so the results are kept until the drawing changes.
    bool ViewExtentsWCS(OdGeBoundBlock3d& extents) const override;
    OdGeExtents3d GetRealExtents(const volatile bool* abort = nullptr) const override;
    OdGeExtents3d GetRealExtentsImpl(bool plot, const volatile bool* abort) const;
    bool GetGeomExtents(OdGeBoundBlock3d& extents, const volatile bool* abort = nullptr) const override;
    bool GetGeomExtentsImpl(OdGeBoundBlock3d& extents, bool plot, const volatile bool* abort) const;
    /// The limits of the space that the view shows, as a flat box: what stands in for an empty drawing.
    OdGeExtents3d GetLimits() const;

protected:
    /// Brings the layer nodes and the extents of the drawn blocks up to date before a pass.
    void PrepareDataForUpdate(const CWzViewDrawInfo& info);
    /// Has the cached curves tessellated again for the view's scale: those near the view once it is zoomed in so far
    /// that their chords would show, or moved while zoomed in, and all of them once it is zoomed far out.
    void RetessellateCurvesForScale(const CWzViewDrawInfo& info);

    /// Compares the picture's rectangle with the current one, in whole pixels from the current one's corner: how far
    /// the picture has moved, what it still covers, and the strips (two at most, appended) that it has uncovered.
    static void CalculatePanRects(const OdGsDCRectDouble& current, const OdGsDCRectDouble& previous,
                                  OdGsDCPoint& offset, OdGsDCRect& common, OdArray<OdGsDCRect>& exposed);

private:
    class Pass;

    enum class Event
    {
        WorldToEyeChanged = 0
    };

    /// An object of a database is held by its id, so that the view neither keeps it open nor draws it once erased.
    class DrawableEntry
    {
    public:
        explicit DrawableEntry(OdGiDrawable* drawable);
        OdGiDrawablePtr Open() const;

    private:
        OdDbObjectId m_id;
        OdGiDrawablePtr m_transient;
    };

    struct Region
    {
        QPainterPath path;
        OdArray<OdGePoint3d> worldPoints;
    };

    struct RegionCache
    {
        Region internal;
        Region external;
        bool isValid = false;
    };

    /// References to the plain fields of the saved record, in its order.
    template <class View>
    static auto RecordFields(View& view);

    void Change(double& setting, double value);
    void Change(bool& setting, bool value);
    void Fire_Event(Event event);
    CWzDatabase* Database() const;
    CWzViewDrawInfo MakeDrawInfo();

    OdGeVector2d Field() const;
    double windowAspect() const;
    OdGsDCRectDouble ScreenRectangle() const;
    /// The visible part with its edges rounded to whole pixels, as the picture of the view covers them. The picture's
    /// size and the part of the field that it shows are both taken from it, so that what the view maps to a pixel is
    /// drawn in that pixel wherever between pixels the edges of a viewport fall.
    OdGsDCRectDouble PixelAlignedVisibleRect() const;
    void ResizeKeepingScale(const OdGsDCRectDouble& rect);
    OdGePlane UcsPlane() const;
    int CastRay(const OdGePoint2d& screenPoint, const OdGePlane& plane, const OdGeTol& tolerance,
                OdGePoint3d& worldPoint) const;
    double GetDeviationFromSnapshot(const CWzViewportSnapShot& snapshot, const OdGePoint3d& worldPoint) const;

    /// Announces the new camera or, when the kernel rejects it, rolls back and answers false.
    bool CommitCameraChange();
    void AnnounceCameraChange();
    template <class Aim>
    void TurnCamera(double x, double y, Aim aim);
    void ZoomInPerspective(double factor);
    void WriteCameraBack();

    const RegionCache& Regions() const;
    void CalculateViewportRegion() const;
    Region RectangularRegion(const QRectF& rect) const;
    Region ClippedRegion(const OdDbViewport& viewport, const CWzView& sheetView) const;

    CWzVectorizeDevice* m_device = nullptr;
    mutable OdGsClientViewInfo m_clientInfo; ///< its window id is looked up on first demand
    OdDbReactorList<CWzViewReactor> m_reactors;
    std::vector<DrawableEntry> m_drawables;
    bool m_isOverall = false;
    bool m_isHidden = false;
    bool m_isInvalid = true;
    bool m_wasAborted = false;

    OdGsCamera m_camera;
    OdGeVector2d m_referenceField{1.0, 1.0}; ///< the least that is to be seen; see `Field`
    bool m_isFieldAspectMaintained = true;
    bool m_isFrontClipped = false;
    bool m_isBackClipped = true;
    double m_frontClip = 1.0;
    double m_backClip = 0.0;
    double m_elevation = 0.0;

    RenderMode m_mode = k2DOptimized;
    std::int32_t m_regenType;
    ClearColor m_clearColor = kTransparent;
    OdArray<std::uint8_t> m_lineweightPixels;
    double m_lineweightScale = 1.0;
    double m_linetypeScale = 1.0;
    double m_alternateLinetypeScale = 1.0;
    std::uint32_t m_borderColor = 0;
    std::int32_t m_borderWidth = 0;
    bool m_isBorderVisible = false;
    std::int32_t m_recordValue = 0; ///< only carried from `Load` to `Save`
    OdDbStub* m_visualStyleId = nullptr;
    OdDbStub* m_backgroundId = nullptr;
    OdArray<OdDbStub*> m_frozenLayers; ///< sorted
    OdArray<int> m_clipContourSizes;
    OdArray<OdGePoint2d> m_clipPoints;

    bool m_isInsideTransaction = false;
    bool m_isDragging = false;
    bool m_isPanMode = false;
    bool m_isZoomMode = false;
    bool m_isOrbitMode = false;
    std::vector<CWzViewportSnapShot> m_history;
    CWzViewportSnapShot m_previousSettings;
    CWzViewportSnapShot m_lastRegenSettings;
    /// How the view's cached curves were last tessellated for it: to which tolerance (0 until a pass has measured
    /// it), and, when only those near the view were, within which area of the eye's plane as the eye then saw it.
    /// Any curve may be as coarse as the coarsest tolerance of a pass since all of them were, since that pass may
    /// have recorded it.
    struct CurveTessellation
    {
        double deviation = 0.0;
        double coarsest = 0.0;
        std::optional<OdGeExtents2d> eyeArea;
        OdGeMatrix3d worldToEye;
    };
    CurveTessellation m_curveTessellation;

    mutable RegionCache m_regions;
    mutable OdGeMatrix3d m_worldToDevice;
    mutable bool m_isWorldToDeviceValid = false;
    mutable CWzStaticSceneData m_sceneData;
    std::unique_ptr<CWzPictureImpl> m_picture;
    std::unique_ptr<CWzPictureImpl> m_lastCompletePicture;
    CWzTabletViewOperation m_tabletOperation{this};
};

using CWzViewImplPtr = OdSmartPtr<CWzViewImpl>;
