#pragma once

#include "kernel/WzString.h"

#include <cstdint>

class OdGiSelfGdiDrawable;
class OdRxObject;
class QRect;

/// Keeps rendered pictures of self-drawing objects, and knows which raster images are alive and unchanged, so that
/// textures made from them can be kept. The rendering library implements it.
class CWzRasterImageCache
{
public:
    virtual ~CWzRasterImageCache() = default;

    // Pictures. The cache holds a reference to each; the getters add none and give null for an unknown key.
    virtual OdRxObject* GetImageAndRect(const CWzString& key, QRect& rect) = 0;
    virtual OdRxObject* GetImage(const CWzString& key) = 0;
    virtual void AddImage(const CWzString& key, OdRxObject* image, const QRect* rect) = 0;
    virtual void RemoveImage(const CWzString& key) = 0;

    // Raster images, known by the address of their `OdGiRasterImage` part, which is never followed.
    // A `CWzRasterImage` reports itself.
    virtual void AddDrawable(const void* drawable) = 0;
    virtual void RemoveDrawable(const void* drawable) = 0;
    virtual void InvalidateDrawable(const void* drawable) = 0;
    virtual bool IsDrawableValid(const void* drawable) const = 0;
    virtual void ClearRemovedDrawables() = 0;
    /// Changes whenever an image stops being valid, so that a holder of many need not ask about each on every draw.
    virtual std::uint64_t GetChangeCount() const = 0;

    /// A key for one of the pictures of an object: variant 0 shows it whole, variant 1 in part.
    static CWzString GenerateOleImageKey(const OdGiSelfGdiDrawable* drawable, int variant);
};

/// Null while the rendering library is not initialised.
CWzRasterImageCache* GetWzRasterImageCache();
void SetWzRasterImageCache(CWzRasterImageCache* cache);
