#pragma once

#include "kernel/WzViewDrawInfo.h"

#include <cstdint>

class CWzDocument;
class CWzInputPointManager;
class CWzTracker;
class CWzView;
class OdDbFullSubentPath;
class OdGiDrawable;
class OdGiWorldGeometry;
class QPainter;

/// What a tracker works and draws through during one call: one view of one document, and the painter or the draw
/// context of the running pass.
class CWzTrackerContext
{
public:
    virtual ~CWzTrackerContext() = default;

    // The size of the whole device, in pixels.
    virtual double GetWidth() const = 0;
    virtual double GetHeight() const = 0;
    /// Null outside a painter pass.
    virtual const QPainter* GetPainter() const = 0;
    virtual QPainter* GetPainter() = 0;
    virtual CWzView* GetWzView() = 0;
    virtual const CWzView* GetWzView() const = 0;
    virtual bool IsForActiveView() const = 0;

    // These draw nothing outside a draw-context pass. What is dragged is drawn anew, not from its cached graphics.
    virtual void DrawDrawable(const OdDbFullSubentPath& path, bool dragging,
                              CWzViewDrawInfo::DrawDecoration decoration) = 0;
    virtual void DrawDrawable(const OdGiDrawable* drawable, bool dragging,
                              CWzViewDrawInfo::DrawDecoration decoration) = 0;

    virtual CWzInputPointManager* GetWzInputPointManager() = 0;
    virtual CWzDocument* GetWzDocument() = 0;
    virtual std::uint32_t GetBackground() const = 0;
    virtual std::uint32_t GetForeground() const = 0;
    virtual void AllowRegenAbort(bool allow) = 0;
    virtual void CacheMe(const CWzTracker* tracker, bool cacheMe, int callOrder) = 0;
    /// Null outside a draw-context pass.
    virtual OdGiWorldGeometry* GetGiGeometry() = 0;
};
