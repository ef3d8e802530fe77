#pragma once

#include "groupedgeometry/WzSubGsData.h"
#include "groupedgeometry/spatial/WzSpatialIndex2d.h"

class CWzGsMetafileContext;

/// The cache's visitor of its spatial index. A display pass only collects the records in their chunks' draw lists, so
/// that each chunk is still drawn in one call; a pass that selects or measures draws them one by one.
class CWzGsSpatialContext final : public CWzSpatialContext2d<CWzSubGsData>
{
public:
    /// With `trustsInside`, a record that the index finds inside the region is selected without a closer test.
    CWzGsSpatialContext(CWzGsMetafileContext* context, bool trustsInside);

    /// Queries the index of `geometry`, which the context has entered, with the context's active area.
    static bool DrawSpatial(CWzGsGroupedGeometry& geometry, CWzGsMetafileContext* context);

    bool Visit(CWzSubGsData* record, bool inside, bool belowFirstLimit, bool belowSecondLimit) override;
    bool IsAborted() override;
    void Outside() override;

private:
    CWzGsMetafileContext* m_context;
    bool m_fillsDrawLists;
    bool m_trustsInside;
};
