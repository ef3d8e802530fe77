#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/gs/OdGsDevice.h"

class CWzDatabase;
class CWzDeviceReactor;
class CWzView;
class CWzViewDrawContext;
class CWzViewDrawInfo;

/// A device as the application sees it: it shows one layout of a drawing, through one view for each viewport,
/// and supplies the draw contexts that those views draw with.
class CWzVectorizeDevice : public OdGsDevice
{
public:
    ODRX_DECLARE_MEMBERS(CWzVectorizeDevice);

    /// What `CreateDrawContext` can make. The first two are also the render engines.
    enum DrawContextKind : int
    {
        kPainterContext = 1,
        kGLContext = 2,
        kPainterTrackerContext = 3,
        kGLTrackerContext = 4,
        kPlainPainterContext = 9,
        kGLCacheContext = 10
    };

    /// The pixel width of each standard lineweight in model space, where widths do not follow the zoom.
    static void GetModelLineWeights(OdArray<std::uint8_t>& pixelWidths, double displayScale);

    /// The caller gives the context back through `DestroyDrawContext`.
    virtual CWzViewDrawContext* CreateDrawContext(int kind, void* argument, int renderMode) const = 0;
    virtual void DestroyDrawContext(CWzViewDrawContext* context);

    virtual double GetDeviceWidth() const = 0;
    virtual double GetDeviceHeight() const = 0;

    /// Replaces the views by those of a layout; false when the layout could not be set up.
    virtual bool InitializeLayout(const OdDbObjectId& layoutId) = 0;
    virtual void DestroyLayout() = 0;
    /// Sizes the views and draws those that are invalid.
    virtual void Update(double width, double height, bool initialUpdate) = 0;

    virtual const CWzDatabase* GetWzDatabase() const = 0;
    virtual CWzDatabase* GetWzDatabase() = 0;
    virtual void AddDeviceReactor(CWzDeviceReactor* reactor) = 0;
    virtual void RemoveDeviceReactor(CWzDeviceReactor* reactor) = 0;
    virtual int GetCurrentRenderEngine() const = 0;
    virtual OdDbObjectId GetLayoutId() const = 0;

    // 256 colours; entry 0 is the background and entry 7 the foreground
    virtual void SetPalette(const std::uint32_t* palette) = 0;
    virtual const std::uint32_t* GetPalette() const = 0;
    virtual void SetBackground(std::uint32_t color, bool plot) = 0;
    virtual void SetBackground(std::uint32_t color) = 0;
    virtual std::uint32_t GetBackground() const = 0;
    virtual std::uint32_t GetForeground() const = 0;

    virtual const CWzView* GetActiveWzView() const = 0;
    virtual CWzView* GetActiveWzView() = 0;
    virtual CWzView* GetWzViewByCadWindowId(std::int16_t windowId) = 0;
    virtual CWzView* GetPaperSpaceOverallView() = 0;
    /// The view that a click at a pixel belongs to.
    virtual CWzView* HitTest(const OdGsDCPoint& point) = 0;

    /// While set, the next update redraws every view; that update clears it.
    virtual bool IsRegeneration() const = 0;
    virtual void SetRegeneration(bool on) = 0;
    virtual void InvalidateGeometry() = 0;
    /// Negative while unknown.
    virtual double GetPixelPerMM() const = 0;
    virtual void AdjustBeforeUpdate(CWzViewDrawContext& context, CWzViewDrawInfo& info, CWzView& view) = 0;

    /// False when the whole device may be drawn on. `area` may be null.
    virtual bool GetPlotArea(OdGsDCRectDouble* area) const = 0;
    virtual void SetPlotArea(const OdGsDCRectDouble& area) = 0;
    virtual void SetUsePlotTransparency(bool on) = 0;
    virtual bool UsePlotTransparency() const = 0;

    /// Called by a view that dies while it is bound to this device.
    virtual void destroyView(OdGsView* view) = 0;
    /// Brackets the drawing of one update. The first may throw `OdEdCancel` to call it off.
    virtual void BeginDeviceUpdate() {}
    virtual void EndDeviceUpdate() {}
    virtual bool IsInitialUpdate() const = 0;
};

using CWzVectorizeDevicePtr = OdSmartPtr<CWzVectorizeDevice>;
