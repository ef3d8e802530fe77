/*
 * Draws shells and SHX texts from GL caches kept in the caller's records. Both methods first find
 * the library's draw context behind the SDK's pass, then take or build the cache for the context's
 * model, and then draw it. False means that the pass is not the library's and nothing was drawn.
 */
#include "entry/WzGiExtensionImpl.h"

#include "gl/resources/caches/WzGLNodeCache.h"
#include "gl/resources/caches/WzGLSHXCache.h"
#include "views/context/WzGsMetafileContext.h"

namespace
{
/// Null for a pass that is not one of the library's.
CWzGsMetafileContext* DrawContextOf(OdGiCommonDraw* draw)
{
    auto* gate = dynamic_cast<CWzGsViewGate*>(draw);
    return gate ? dynamic_cast<CWzGsMetafileContext*>(gate->GetDrawContext()) : nullptr;
}

/// The cache in a record's slot, which a newly built one replaces unless it serves the model.
template <class Cache, class Build>
Cache& CacheFor(OdRxObjectPtr& slot, const CWzGsModelImpl* model, const Build& build)
{
    // An empty slot and a cache of another type both give null here and lead to a rebuild.
    if (auto* kept = dynamic_cast<Cache*>(slot.get()); kept && kept->ValidateModel(model))
        return *kept;

    const OdSmartPtr<Cache> cache = OdRxObjectImpl<Cache>::createObject();
    cache->ValidateModel(model);
    build(*cache);
    // Stored only after `build` has returned, so an exception leaves the slot as it was.
    slot = cache;
    return *cache;
}
} // namespace

bool CWzGiExtensionImpl::DrawCachedShell(CWzCachedShell& shell, OdGiCommonDraw* draw)
{
    CWzGsMetafileContext* context = DrawContextOf(draw);
    if (!context)
        return false;

    auto& cache = CacheFor<CWzGLNodeCache>(shell.cache, context->GetWzGsModelImpl(), [&](CWzGLNodeCache& fresh) {
        // `vertexCount` may be less than the stored vertices but not more: 5 with 4 stored throws
        // before `Build` reads past the end.
        if (shell.vertices.empty() || shell.vertexCount > shell.vertices.size())
            throw OdError_InvalidIndex();
        fresh.SetDrawContext(context);
        fresh.Build(OdInt32(shell.vertexCount), shell.vertices.data(), OdInt32(shell.faceList.size()),
                    shell.faceList.data(), nullptr, nullptr, nullptr);
    });

    const OdGeExtents3d box = shell.boundBlock.extents();
    if (!context->GetActiveNodeStatus() || context->CheckExtents(box, false))
    {
        cache.SetExtents(&box);
        cache.Draw(context, true, true);
    }
    // A shell skipped for its extents also counts as handled.
    return true;
}

bool CWzGiExtensionImpl::DrawCachedShxText(CWzShxTextGeometry& text, OdGiCommonDraw* draw, double height,
                                           const OdUInt16* decorations)
{
    CWzGsMetafileContext* context = DrawContextOf(draw);
    if (!context)
        return false;

    const CWzGsModelImpl* model = context->GetWzGsModelImpl();
    CacheFor<CWzGLSHXCache>(text.cache, model, [&](CWzGLSHXCache& fresh) {
        // `height` is used only here, when a cache is built.
        fresh.Build(text, model, height);
    }).Draw(context, decorations);
    return true;
}
