#pragma once

class CWzGsChunk;
class CWzGsData;
class CWzGsGroupedGeometry;
class CWzGsGroupedGeometryItem;
class CWzGsLayerNode;
struct CWzGsChunkState;

/// Hears what happens inside the caches of a graphics model. The model does not own its reactors.
class CWzGsModelReactor
{
public:
    virtual ~CWzGsModelReactor() = default;

    virtual void GeometryCreated(const CWzGsGroupedGeometry*) {}
    virtual void GeometryDestroyed(const CWzGsGroupedGeometry*) {}
    virtual void GsDataCreated(const CWzGsData*) {}
    virtual void GsDataChanged(const CWzGsData*) {}
    virtual void GsDataDestroyed(const CWzGsData*) {}
    virtual void GsItemCreated(const CWzGsGroupedGeometryItem*) {}
    virtual void GsItemChanged(const CWzGsGroupedGeometryItem*) {}
    virtual void GsItemDestroyed(const CWzGsGroupedGeometryItem*) {}
    virtual void GsChunkCreated(const CWzGsChunk*) {}
    /// A null state means that the chunk became empty.
    virtual void GsChunkChanged(const CWzGsChunk*, const CWzGsChunkState*) {}
    virtual void GsChunkDestroyed(const CWzGsChunk*) {}
    virtual void GsLayerChanged(const CWzGsLayerNode*) {}
};
