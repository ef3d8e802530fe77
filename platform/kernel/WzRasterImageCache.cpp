/*
 * Holds the current cache without owning it, and makes picture keys from an object's address:
 * address 4096 with variant 1 gives OLE:4096:1.
 */
#include "kernel/WzRasterImageCache.h"

namespace
{
CWzRasterImageCache* g_cache = nullptr;
}

CWzString CWzRasterImageCache::GenerateOleImageKey(const OdGiSelfGdiDrawable* drawable, int variant)
{
    return QStringLiteral("OLE:%1:%2").arg(quintptr(drawable)).arg(variant);
}

CWzRasterImageCache* GetWzRasterImageCache()
{
    return g_cache;
}

void SetWzRasterImageCache(CWzRasterImageCache* cache)
{
    g_cache = cache;
}
