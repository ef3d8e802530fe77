#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CWzGsGroupedGeometry;
class CWzGsEntityNodeImpl;
class CWzGsGroupedGeometryItem;
class CWzGsMetafileContext;
class CWzGsNodeImpl;
class CWzSubGsData;

/// Gathers the whole entities of one decoration of a tracker cache into the draw lists of the chunks that hold them, so
/// that each chunk draws all of them in one pass, and then all of their highlight in another, instead of one entity
/// after the other. The picture differs only where gathered entities overlap one another: there the later one's plain
/// pass no longer covers the earlier one's highlight.
///
/// Only entities that the entity-by-entity road would draw from their ranges alone are taken, such as lines, texts and
/// block references: those with an own draw mode, a linetype, a reduced form or graphics of their own are left to the
/// caller. Those smaller than a pixel, which that road draws as a point each or as little, are kept to be drawn in a
/// row after the gathered ones, each as that road draws it, so that their points go out in batches rather than one draw
/// each. A context that cannot keep the draw
/// order of entities drawn together (one without a depth buffer) takes none, and neither does any while the graphics
/// option HighlightOneByOne is set. The lists are emptied when the batch ends, drawn or not.
class CWzTrackerNodeBatch
{
public:
    explicit CWzTrackerNodeBatch(CWzGsMetafileContext& context);
    ~CWzTrackerNodeBatch();
    CWzTrackerNodeBatch(const CWzTrackerNodeBatch&) = delete;
    CWzTrackerNodeBatch& operator=(const CWzTrackerNodeBatch&) = delete;

    /// False when the node is to be drawn on its own; true when it is gathered, or would show nothing anyway.
    bool Add(CWzGsNodeImpl* node);
    /// Draws what was gathered, cache by cache.
    void Draw();

private:
    bool AreRangesPlain(const CWzSubGsData* first, const CWzGsGroupedGeometry* geometry);
    bool IsPlainItem(const CWzGsGroupedGeometryItem* item);
    /// The same from the map, which asks the traits of an item met for the first time.
    bool LookUpPlainItem(const CWzGsGroupedGeometryItem* item);
    void Gather(const CWzSubGsData* first, CWzGsGroupedGeometry* geometry);
    void ClearLists();

    CWzGsMetafileContext& m_context;
    const bool m_isEnabled;
    const int m_viewKey;
    /// Those whose chunks hold gathered ranges; entities of one space share one, so the list stays short.
    std::vector<CWzGsGroupedGeometry*> m_geometries;
    /// Those smaller than a pixel, which show as a point each, or less: drawn in a row, their points go out together.
    std::vector<CWzGsEntityNodeImpl*> m_small;
    /// The answer for each item met so far: a space has few items, and its entities come in no order of them.
    std::unordered_map<const CWzGsGroupedGeometryItem*, bool> m_plainItems;

    /// The answers for a few items met lately, each in a place of its own by its address, asked before the map: most
    /// of a large selection's entities lie in the few items that those before them lay in.
    struct RecentItem
    {
        const CWzGsGroupedGeometryItem* item = nullptr;
        bool isPlain = false;
    };
    static constexpr unsigned kRecentItemBits = 4;
    std::array<RecentItem, std::size_t(1) << kRecentItemBits> m_recentItems{};
};
