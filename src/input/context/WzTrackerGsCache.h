#pragma once

#include "common/WzExport.h"
#include "common/WzTrackerBehaviour.h"
#include "sdk/db/OdDbObjectId.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CWzGsGroupedGeometry;
class CWzGsMetafileContext;
class CWzGsNodeImpl;

/// What the trackers have drawn in one layout, kept by decoration so that a composition can replay it: recorded
/// geometry, and the nodes of entities that have cached graphics of their own. One half holds the static trackers'
/// output and one the dynamic trackers'. The nodes are not owned; a half is emptied before its trackers run again.
class WZRENDER_EXPORT CWzTrackerGsCache
{
public:
    /// Which decorations an operation concerns.
    enum Filter : int
    {
        kEverything = 0,
        kHighlightsOnly = 1,
        kWithoutHighlights = 2
    };

    /// The nodes of one decoration with their markers, drawn in the order in which they were first cached, so that
    /// where they overlap the picture does not depend on where they lie in memory. An empty list of markers stands
    /// for the whole entity.
    class NodeMarkers
    {
    public:
        using Entry = std::pair<CWzGsNodeImpl*, OdGsMarkerArray>;

        /// The node's markers, an empty list for a node not yet cached.
        OdGsMarkerArray& operator[](CWzGsNodeImpl* node);
        std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
        std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    private:
        std::vector<Entry> m_entries;
        std::unordered_map<const CWzGsNodeImpl*, std::size_t> m_positions;
    };

    explicit CWzTrackerGsCache(CWzGsNodeImpl* layoutNode);
    ~CWzTrackerGsCache();

    void CacheNode(CWzGsNodeImpl* node, const OdGsMarkerArray& markers, int decoration, TrackerBehaviour half);
    NodeMarkers& GetNodeMarkers(int decoration, TrackerBehaviour half);
    /// Null when there is none and `create` is false, and always for a cache without a layout node.
    CWzGsGroupedGeometry* GetGroupedGeometry(int decoration, TrackerBehaviour half, bool create);

    /// An abort leaves the rest undrawn, but cached.
    void Draw(CWzGsMetafileContext* context, TrackerBehaviour half, int filter);
    bool HasCacheToDraw(TrackerBehaviour half, int filter) const;
    void CleanUp(TrackerBehaviour half);
    static bool CheckBehaviour(int decoration, int filter);

    CWzGsNodeImpl* GetLayoutNode() const { return m_layoutNode; }

private:
    struct Half
    {
        std::map<int, std::unique_ptr<CWzGsGroupedGeometry>> geometry;
        std::map<int, NodeMarkers> nodes;
    };

    Half& At(TrackerBehaviour half) { return m_halves[half != StaticTrackers]; }
    const Half& At(TrackerBehaviour half) const { return m_halves[half != StaticTrackers]; }

    std::array<Half, 2> m_halves;
    CWzGsNodeImpl* const m_layoutNode;
};
