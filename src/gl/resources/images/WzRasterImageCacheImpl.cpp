/*
 * Holds pictures by key, and a record of which drawables are still valid. It makes itself the
 * global raster image cache for as long as it lives. The drawable methods share m_mutex;
 * invalidating or removing a known drawable also raises m_changeCount.
 */
#include "gl/resources/images/WzRasterImageCacheImpl.h"

CWzRasterImageCacheImpl::CWzRasterImageCacheImpl()
{
    SetWzRasterImageCache(this);
}

CWzRasterImageCacheImpl::~CWzRasterImageCacheImpl()
{
    // Before the pictures are released, which would report their end to this object.
    if (GetWzRasterImageCache() == this)
        SetWzRasterImageCache(nullptr);
}

OdRxObject* CWzRasterImageCacheImpl::GetImageAndRect(const CWzString& key, QRect& rect)
{
    const auto found = m_pictures.find(key);
    // On a miss `rect` keeps the value that the caller gave it.
    if (found == m_pictures.end())
        return nullptr;
    rect = found->second.rect;
    return found->second.image;
}

OdRxObject* CWzRasterImageCacheImpl::GetImage(const CWzString& key)
{
    QRect rect;
    return GetImageAndRect(key, rect);
}

void CWzRasterImageCacheImpl::AddImage(const CWzString& key, OdRxObject* image, const QRect* rect)
{
    // A null image is ignored and leaves a picture already stored under the key in place.
    if (image)
        m_pictures[key] = {image, rect ? *rect : QRect()};
}

void CWzRasterImageCacheImpl::RemoveImage(const CWzString& key)
{
    m_pictures.erase(key);
}

void CWzRasterImageCacheImpl::AddDrawable(const void* drawable)
{
    const std::lock_guard lock(m_mutex);
    // Adding a known drawable again clears its stale mark.
    if (drawable)
        m_isStale[drawable] = false;
}

void CWzRasterImageCacheImpl::RemoveDrawable(const void* drawable)
{
    const std::lock_guard lock(m_mutex);
    if (m_isStale.erase(drawable) == 0)
        return;
    // The address is remembered, so even if it is added again it counts as invalid until
    // ClearRemovedDrawables runs.
    m_removed.insert(drawable);
    ++m_changeCount;
}

void CWzRasterImageCacheImpl::InvalidateDrawable(const void* drawable)
{
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_isStale.find(drawable); found != m_isStale.end())
    {
        found->second = true;
        ++m_changeCount;
    }
}

bool CWzRasterImageCacheImpl::IsDrawableValid(const void* drawable) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_isStale.find(drawable);
    // Null counts as valid, a drawable that was never added does not.
    return !drawable || (found != m_isStale.end() && !found->second && !m_removed.contains(drawable));
}

void CWzRasterImageCacheImpl::ClearRemovedDrawables()
{
    const std::lock_guard lock(m_mutex);
    m_removed.clear();
}
