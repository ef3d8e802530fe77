#pragma once

#include "kernel/WzMutex.h"
#include "kernel/WzVectorizeDevice.h"

class CWzDisplayContext;
class CWzDocument;
class QImage;

/// The device behind a document's window.
class CWzDisplayDevice : public CWzVectorizeDevice
{
public:
    ODRX_DECLARE_MEMBERS(CWzDisplayDevice);

    /// Runs at the end of every OpenGL pass of a view, with that pass's GL state.
    using DrawHookFunction = void (*)(const CWzView*);

    virtual CWzDocument* GetWzDocument() const = 0;
    virtual void AddDrawHook(DrawHookFunction hook) = 0;
    virtual void RemoveDrawHook(DrawHookFunction hook) = 0;
    virtual void DrawHook(const CWzView* view) = 0;

    /// Drops the cached graphics of a view, or with null of all views, and repaints.
    virtual void Regen(CWzView* view = nullptr) = 0;
    /// Repaints at once, unless the last redraw has only just ended.
    virtual void Redraw() = 0;
    virtual void GetScreenPicture(QImage& image) const = 0;
    virtual void InvalidateAllViewports() = 0;

    /// The view that shows one paper-space viewport over the whole window; null when there is none.
    virtual CWzView* GetMaximizedView() const = 0;
    virtual void SetMaximizedView(CWzView* view) = 0;
    virtual OdSmartPtr<OdGiRasterImage> GetSlideImage(CWzView*& view) const = 0;
    virtual void SetSlideImage(OdSmartPtr<OdGiRasterImage> image, CWzView* view) = 0;

    virtual std::uint32_t GetEffectiveBackgroundColor() const = 0;
    virtual bool IsSceneUpdatingActive() const = 0;
    virtual void SetSceneUpdatingActive(bool active) = 0;
    virtual void ShrinkMemory() = 0;
    virtual CWzDisplayContext* GetDisplayContext() const = 0;
    /// Keeps the active document's window from painting; holds nothing when there is none.
    static CWzMutex::Locker lockDisplayDevicePainting();
};
