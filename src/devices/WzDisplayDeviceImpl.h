#pragma once

#include "common/WzTrackerBehaviour.h"
#include "devices/WzVectorizeDeviceImpl.h"
#include "kernel/WzDatabaseReactor.h"
#include "kernel/WzViewReactor.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/gi/OdGiRasterImage.h"
#include "views/view/WzPictureImpl.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CWzGL;
class CWzGLBuffer;
class CWzGLPlatformContextImpl;
class CWzGsModelImpl;
class CWzInputPointManagerImpl;
class OdDbLayout;
class OdDbViewport;
class OdDbViewportTableRecord;
class QPainter;
class QWidget;

/// The device behind a document's window. It keeps the views of the shown layout in step with the database, passes
/// the database's changes on to the graphics model, and composes each frame from the views' stored pictures and the
/// trackers.
///
/// Reference counting does not free it: its owner deletes it, before the window and the document. It belongs to the
/// GUI thread, except that the database's notifications, and so `invalidate`, arrive on whichever thread edits.
class WZRENDER_EXPORT CWzDisplayDeviceImpl : public OdStaticRxObject<CWzVectorizeDeviceImpl<CWzDisplayDevice>>,
                                             public OdStaticRxObject<CWzDatabaseReactor>,
                                             public CWzViewReactor
{
    using Base = CWzVectorizeDeviceImpl<CWzDisplayDevice>;

public:
    /// The low byte of the mode that `CreateDisplayContext` takes, and the one flag above it.
    enum WindowMode : int
    {
        kPainterWindow = 1,
        kGLWindow = 2,           ///< A QGLWidget, unless the settings ask for a QOpenGLWidget.
        kOpenGLWidgetWindow = 3, ///< Always a QOpenGLWidget.
        kWindowKindMask = 0xFF,
        kDirect3DWindow = 0x100
    };

    /// What an OpenGL composition draws besides the views.
    enum CompositionFlags : int
    {
        kComposeTrackers = 1,       ///< The trackers that draw with OpenGL, and their glow.
        kComposePainterTrackers = 2 ///< Those that draw with QPainter.
    };

    using Base::addRef;
    using Base::eraseView;
    using Base::isA;
    using Base::onSize;
    using Base::queryX;
    using Base::release;

    /// A disabled window for the document, owned by the parent; null for an unknown mode.
    static CWzDisplayContext* CreateDisplayContext(QWidget* parent, CWzDocument* document, int mode);

    explicit CWzDisplayDeviceImpl(CWzDocument* document);
    ~CWzDisplayDeviceImpl() override;

    // Document and window
    CWzDocument* GetWzDocument() const override { return m_document; }
    const CWzDatabase* GetWzDatabase() const override { return Database(); }
    CWzDatabase* GetWzDatabase() override { return Database(); }
    CWzDisplayContext* GetDisplayContext() const override { return m_displayContext; }
    /// The window of the display context shows this device from now on, whatever device the document holds.
    virtual void SetDisplayContext(CWzDisplayContext* context);
    CWzMutex::Locker lockPainting();

    // Layout and views
    /// Asks the host for a redraw, whether or not the set-up succeeds. Throws when the id is not that of a layout.
    bool InitializeLayout(const OdDbObjectId& layoutId) override;
    void DestroyLayout() override;
    void addView(OdGsView* view) override;
    bool eraseView(OdGsView* view) override;
    void onSize(const OdGsDCRectDouble& outputRect) override;
    CWzView* GetMaximizedView() const override { return m_maximizedView; }
    /// Takes the view of a paper-space viewport, or null to restore.
    void SetMaximizedView(CWzView* view) override;
    virtual OdResult Save(CWzFiler* filer) const;
    /// Appends the saved views to those that the device has.
    virtual OdResult Load(CWzFiler* filer, CWzGsDumpContext* dumpContext);

    // Updating
    /// Schedules a repaint of the whole window. Safe from any thread.
    void invalidate() override { ScheduleRepaint(); }
    void invalidate(const OdGsDCRect&) override { invalidate(); }
    void InvalidateAllViewports() override;
    /// While set, `InvalidateAllViewports` does nothing.
    const bool& IsViewUpdateSkipped() const { return m_isViewUpdateSkipped; }
    void SetViewUpdateSkipped(const bool& skipped) { m_isViewUpdateSkipped = skipped; }
    void Update(double width, double height, bool initialUpdate) override;
    void Redraw() override;
    void Regen(CWzView* view = nullptr) override;
    bool IsSceneUpdatingActive() const override { return m_isSceneUpdating; }
    void SetSceneUpdatingActive(bool active) override { m_isSceneUpdating = active; }
    void ShrinkMemory() override;

    // Draw contexts
    /// The argument is a `QPainter` for the painter kinds, a `CWzDisplayContext` or null for the OpenGL ones, and a
    /// `CWzGLCacheCommon` for `kGLCacheContext`.
    CWzViewDrawContext* CreateDrawContext(int kind, void* argument, int renderMode) const override;
    void AddDrawHook(DrawHookFunction hook) override { m_drawHooks.insert(hook); }
    void RemoveDrawHook(DrawHookFunction hook) override { m_drawHooks.erase(hook); }
    void DrawHook(const CWzView* view) override;

    // Composition. It only puts stored pictures together; `Update` is what draws the views.
    virtual void ComposeGDIScreenPicture(bool drawViews, QPainter* painter, bool drawTrackers, bool transparent) const;
    virtual void ComposeGLScreenPicture(bool drawViews, CWzGLBuffer* buffer, int flags) const;
    /// The updated views without trackers, on a transparent background, at the resolution of the screen: the image
    /// carries the window's device pixel ratio.
    void GetScreenPicture(QImage& image) const override;
    /// The trackers without the views.
    virtual void GetTrackerPicture(QImage& image) const;
    std::uint32_t GetEffectiveBackgroundColor() const override { return GetBackground(); }
    OdSmartPtr<OdGiRasterImage> GetSlideImage(CWzView*& view) const override;
    void SetSlideImage(OdSmartPtr<OdGiRasterImage> image, CWzView* view) override;

    // Trackers
    virtual void InvalidateStaticTrackersPicture();
    /// Has the input manager mark the trackers of a pass; false when there are none but the cursor.
    bool PrepareTrackersToDraw(TrackerBehaviour behaviour, bool withoutGlowing = false) const;
    /// The QPainter pass of an OpenGL window, by way of an image if the settings ask for an image or a texture.
    void PaintDynamicTrackers(QPainter& painter) const;
    /// Draws the trackers that the input manager has marked, in every view. False when the pass was interrupted;
    /// a repaint is then on its way.
    bool DrawTrackers(bool allowRegenAbort, bool createDrawContext, QPainter* painter) const;
    /// Replays the trackers' recorded geometry: the static pass into the static picture, unless only highlights are
    /// wanted, and all else into the current target.
    void DrawCachedTrackers(CWzGLBuffer* buffer, bool staticPass, bool highlightOnly) const;
    bool HasCacheToDraw(TrackerBehaviour behaviour, bool highlightOnly) const;
    void PrepareStaticTrackersForGDI() const;
    void PrepareStaticTrackersForGL(CWzGLBuffer* buffer) const;
    void DrawViewportFrames(QPainter* painter) const;

    // The glow of highlighted trackers. The first two answer whether there is one to show.
    bool PreparePostProcessedImage(CWzInputPointManagerImpl* manager, CWzGLBuffer* buffer,
                                   TrackerBehaviour behaviour) const;
    bool computePostProcessedImage(CWzGLBuffer* buffer, TrackerBehaviour behaviour) const;
    void blitPostProcessedImage(CWzGLBuffer* buffer, TrackerBehaviour behaviour) const;

    // What the device listens to
    void OnWorldToEyeChanged(const CWzView* view) override;
    void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override;
    void headerSysVar_ANNOALLVISIBLE_Changed(const OdDbDatabase*) override;
    void headerSysVar_ATTMODE_Changed(const OdDbDatabase*) override;
    void headerSysVar_CANNOSCALE_Changed(const OdDbDatabase*) override;
    void headerSysVar_FIELDDISPLAY_Changed(const OdDbDatabase*) override;
    void headerSysVar_FILLMODE_Changed(const OdDbDatabase*) override;
    void headerSysVar_IMAGEFRAME_Changed(const OdDbDatabase*) override;
    void headerSysVar_PDFFRAME_Changed(const OdDbDatabase*) override;
    void headerSysVar_TEXTFILL_Changed(const OdDbDatabase*) override;
    void headerSysVar_LTSCALE_Changed(const OdDbDatabase*) override;
    void headerSysVar_MSLTSCALE_Changed(const OdDbDatabase*) override;
    void headerSysVar_LWDISPLAY_Changed(const OdDbDatabase*) override;
    void headerSysVar_PDMODE_Changed(const OdDbDatabase*) override { ApplyPointStyle(); }
    void headerSysVar_PDSIZE_Changed(const OdDbDatabase*) override { ApplyPointStyle(); }
    void headerSysVar_QTEXTMODE_Changed(const OdDbDatabase* database) override;
    void headerSysVar_SPLFRAME_Changed(const OdDbDatabase*) override;
    void headerSysVar_WIPEOUTFRAME_Changed(const OdDbDatabase*) override;
    void headerSysVar_XCLIPFRAME_Changed(const OdDbDatabase*) override;

protected:
    // Each takes a paper-space viewport or a tiled viewport's record.
    virtual void OnViewportCreated(OdDbObjectPtr object);
    virtual void OnViewportDestroyed(OdDbObjectPtr object);
    virtual void OnViewportModified(OdDbObjectPtr object);

    bool FillsDevice(const CWzView& view) const override { return &view == m_maximizedView.get(); }

private:
    class GLComposition;

    CWzDatabase* Database() const;
    // These are null while the document or the window has no such thing.
    CWzGsModelImpl* Model() const;
    CWzInputPointManagerImpl* InputManager() const;
    CWzGLPlatformContextImpl* PlatformContext() const;
    CWzViewImpl* SheetView() const;
    static bool IsShown(const CWzView& view) { return view.isVisible() && view.isViewportOnScreen(); }
    QSize DeviceSize() const;
    QSize GLSize() const;
    /// More than 1 on a screen of high pixel density, whose windows draw with OpenGL at their full resolution. Each
    /// side is rounded to whole pixels by itself, so the two may differ.
    QSizeF GLPixelsPerDevicePixel() const;

    bool IsViewportOfShownLayout(const OdDbObject& object) const;
    CWzViewImpl* ViewOf(const OdDbObject& viewport) const;
    void AddTiledView(const OdDbViewportTableRecord& record);
    void ShowModelSpace(OdGsView& view);
    void UpdatePaperView(CWzViewImpl& view, const OdDbViewport& viewport);
    void InvalidateSheetAndTrackers();
    void ApplyAnnotationScale(const OdDbViewport& viewport);
    void ApplyLayoutChanges(const OdDbLayout& layout);
    void ApplyPointStyle();
    template <class Change>
    void ChangeModelAndRedraw(Change change);
    void ReloadPlotStyles();
    void ShrinkGLData();
    void ScheduleRepaint() const;
    /// The widget that shows this device: that of its display context, or else the document's.
    QWidget* Widget() const;

    bool DrawsViewportsFirst() const;
    std::vector<CWzViewImpl*> ShownViewsBackToFront() const;
    static void ClipToView(QPainter& painter, const CWzView& view);
    static QImage TransparentImage(const QSize& size);
    void PaintViews(QPainter& painter) const;
    void CleanUpTrackerCache(TrackerBehaviour behaviour) const;
    /// False when the pass was interrupted.
    bool ReplayTrackerCache(CWzViewImpl& view, TrackerBehaviour behaviour, int filter) const;
    template <class Draw>
    void RenderStaticPicture(CWzGLBuffer& buffer, Draw draw) const;

    CWzViewPtr m_maximizedView;
    CWzView* m_slideView = nullptr;
    OdSmartPtr<OdGiRasterImage> m_slideImage;
    CWzDocument* const m_document;
    std::uint32_t m_lastRedrawEnd = 0;
    bool m_isSceneUpdating = false;
    mutable CWzPictureImpl m_staticTrackersPicture;
    mutable bool m_areStaticTrackersValid = true;
    mutable bool m_isStaticGlowReady = false;
    // As they were when their objects were opened for a change that is still under way.
    bool m_wereAnnotationsVisible = false;
    std::map<OdDbObjectId, std::int64_t> m_earlierAnnotationScales;
    CWzDisplayContext* m_displayContext = nullptr;
    /// The window's GL size at the last placing of the views, which their pictures were drawn at.
    QSize m_placedGLSize;
    std::set<DrawHookFunction> m_drawHooks;
    bool m_isViewUpdateSkipped = false;
    /// Shared with the queued request, which may outlive the device.
    const std::shared_ptr<std::atomic<bool>> m_isRepaintQueued = std::make_shared<std::atomic<bool>>(false);
};
