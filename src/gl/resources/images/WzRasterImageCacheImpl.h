#pragma once

#include "common/WzExport.h"
#include "kernel/WzRasterImageCache.h"
#include "sdk/rx/OdRxObject.h"

#include <QRect>

#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

/// The process's raster image cache, registered with the kernel for as long as it lives.
/// Images report from whichever thread makes or drops them, so the records of drawables are locked; the pictures
/// are used only by the thread that draws.
class WZRENDER_EXPORT CWzRasterImageCacheImpl : public CWzRasterImageCache
{
public:
    CWzRasterImageCacheImpl();
    ~CWzRasterImageCacheImpl() override;

    OdRxObject* GetImageAndRect(const CWzString& key, QRect& rect) override;
    OdRxObject* GetImage(const CWzString& key) override;
    void AddImage(const CWzString& key, OdRxObject* image, const QRect* rect) override;
    void RemoveImage(const CWzString& key) override;

    void AddDrawable(const void* drawable) override;
    void RemoveDrawable(const void* drawable) override;
    void InvalidateDrawable(const void* drawable) override;
    /// An address that was removed stays invalid, even for a new image, until ClearRemovedDrawables.
    bool IsDrawableValid(const void* drawable) const override;
    void ClearRemovedDrawables() override;
    std::uint64_t GetChangeCount() const override { return m_changeCount; }

private:
    struct Picture
    {
        OdRxObjectPtr image;
        QRect rect;
    };

    std::map<CWzString, Picture> m_pictures;

    mutable std::mutex m_mutex;
    std::unordered_map<const void*, bool> m_isStale; ///< Has an entry for every live drawable.
    std::unordered_set<const void*> m_removed;
    std::atomic<std::uint64_t> m_changeCount = 0;
};
