#pragma once

#include "common/WzExport.h"
#include "common/WzTrackerBehaviour.h"
#include "sdk/db/OdDbObjectId.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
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

    /// A node and the markers of its parts to draw; an empty list stands for the whole entity.
    struct NodeEntry
    {
        CWzGsNodeImpl* node;
        OdGsMarkerArray markers;
    };
    /// The nodes of one decoration, in the order in which they were cached, which costs no allocation for each of
    /// many selected entities. Where they overlap, the picture so does not depend on where they lie in memory.
    /// Drawing joins the entries of a node cached twice into the place of its first.
    struct NodeMarkers
    {
        std::vector<NodeEntry> entries;
        std::size_t joined = 0; ///< How many entries in front are known to name each node once.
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
    /// What covers highlights is drawn before them. Depth alone puts it over those of entities that it lies over, and
    /// an entity drawn so as well as highlighted has to keep its highlight, which ties with it in depth.
    struct CoversFirst
    {
        bool operator()(int a, int b) const;
    };

    struct Half
    {
        std::map<int, std::unique_ptr<CWzGsGroupedGeometry>, CoversFirst> geometry;
        std::map<int, NodeMarkers, CoversFirst> nodes;
        /// Empty, with the memory of the longest list of nodes that the last clean-up emptied, for the next list made.
        std::vector<NodeEntry> spareEntries;
    };

    Half& At(TrackerBehaviour half) { return m_halves[half != StaticTrackers]; }
    const Half& At(TrackerBehaviour half) const { return m_halves[half != StaticTrackers]; }

    std::array<Half, 2> m_halves;
    /// The nodes that the last node was cached with, found once for the many that follow it.
    NodeMarkers* m_lastNodes = nullptr;
    int m_lastDecoration = 0;
    TrackerBehaviour m_lastHalf = StaticTrackers;
    CWzGsNodeImpl* const m_layoutNode;
};
