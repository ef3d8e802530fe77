#include "entry/WzRenderBase.h"

#include "entry/WzGiExtensionImpl.h"
#include "entry/WzGsExtensionImpl.h"
#include "gl/resources/images/WzRasterImageCacheImpl.h"
#include "gl/resources/images/WzScalerTask.h"
#include "gsmodel/underlay/WzPDFCache.h"

#include <utility>

namespace
{
// Plain pointers, so that a host which never shuts the library down runs no destructor of theirs at unload.
CWzGiExtensionImpl* g_pGiExtension = nullptr;
CWzGsExtensionImpl* g_pGsExtension = nullptr;
CWzPDFCache* g_pPDFCache = nullptr;
CWzPDFCacheHandler* g_pPDFCacheHandler = nullptr;
CWzRasterImageCacheImpl* g_pRasterImageCache = nullptr;
} // namespace

void InitializeWzRenderBase()
{
    SetWzSiExtension(nullptr);
    g_pGiExtension = new CWzGiExtensionImpl;
    SetWzGiExtension(g_pGiExtension);
    g_pGsExtension = new CWzGsExtensionImpl;
    SetWzGsExtension(g_pGsExtension);

    // The handler connects itself to the cache.
    g_pPDFCache = new CWzPDFCache;
    g_pPDFCacheHandler = new CWzPDFCacheHandler;
    g_pRasterImageCache = new CWzRasterImageCacheImpl;
}

void UninitializeWzRenderBase()
{
    // The handler goes first, so that no finished page reaches it; the cache waits for the page being rendered.
    delete std::exchange(g_pPDFCacheHandler, nullptr);
    delete std::exchange(g_pPDFCache, nullptr);

    // Each hook is withdrawn before it is deleted.
    SetWzSiExtension(nullptr);
    SetWzGiExtension(nullptr);
    delete std::exchange(g_pGiExtension, nullptr);
    SetWzGsExtension(nullptr);
    delete std::exchange(g_pGsExtension, nullptr);

    // Scaling uses Qt's own threads, which will not be there when the pool is destroyed at unload.
    WzScaleWorker::g_scaleWorkers.stop(IWzWorkerThreads::kWaitForThreads | IWzWorkerThreads::kAbortCurrentTasks);
    delete std::exchange(g_pRasterImageCache, nullptr);
}
