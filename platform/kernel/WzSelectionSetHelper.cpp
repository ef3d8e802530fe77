#include "kernel/WzSelectionSetHelper.h"

#include "kernel/WzAperture.h"
#include "kernel/WzSystemServices.h"
#include "sdk/br/OdDb3dSolid.h"
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/db/entities/images/OdDbRasterImage.h"
#include "sdk/db/entities/text/OdDbAttributeDefinition.h"
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"

#include <QScopeGuard>

namespace WzSelectionSetHelper
{
namespace
{
bool IsFilteredOut(const OdDbEntity& entity, std::uint32_t filter)
{
    const auto excludes = [&](FilterBits bit, const OdRxClass* kind) {
        return (filter & bit) && entity.isKindOf(kind);
    };
    return excludes(kNoHatches, OdDbHatch::desc()) || excludes(kNoDimensions, OdDbDimension::desc()) ||
           excludes(kNoUnderlays, OdDbUnderlayReference::desc()) || excludes(kNoImages, OdDbRasterImage::desc());
}

/// Whether an entity of a block shows, given that the reference does.
bool ShowsInBlock(const OdDbEntity& entity)
{
    if (const auto definition = OdDbAttributeDefinition::cast(&entity); definition && !definition->isConstant())
        return false;
    const OdDbLayerTableRecordPtr layer = entity.layerId().openObject();
    const bool hasOwnLayer = layer && layer->objectId() != entity.database()->getLayerZeroId();
    const bool isLayerHidden =
        hasOwnLayer && (layer->isFrozen() || (layer->isOff() && entity.referencedBlockId().isNull()));
    return entity.visibility() == OdDb::kVisible && !isLayerHidden;
}

/// Walks down from picked entities to what lies under the aperture.
class PathCollector
{
public:
    PathCollector(std::uint32_t filter, CWzSubentPaths& paths) : m_filter(filter), m_paths(paths) {}

    void Collect(const OdDbEntity& entity, const CWzAperture& aperture)
    {
        if (IsFilteredOut(entity, m_filter))
            return;
        m_ids.append(entity.objectId());
        const auto leave = qScopeGuard([this] { m_ids.removeLast(); });

        const std::size_t before = m_paths.size();
        const OdDbCurvePtr curve = OdDbCurve::cast(&entity);
        const OdSmartPtr<OdDbModelerEntity> body = OdDbModelerEntity::cast(&entity);
        // A table draws its cells itself, with no block under it, so it is found as any other entity is.
        const OdDbBlockReferencePtr reference =
            OdDbTable::cast(&entity) ? OdDbBlockReferencePtr() : OdDbBlockReference::cast(&entity);
        if (curve)
            CollectSegments(*curve, aperture);
        else if (body)
            CollectEdges(*body, aperture);
        else if (reference && (m_filter & kIntoBlocks))
            CollectContents(*reference, aperture);

        // What the pick itself found counts in any case: it may have met the curve's width or thickness, or a
        // body's face.
        const bool isFound = m_paths.size() > before;
        const bool isPicked = m_ids.size() == 1;
        const bool hasPieces = curve || body;
        if (hasPieces ? isPicked && !isFound : isPicked || isFound || !reference)
            m_paths.emplace_back(OdDbFullSubentPath(m_ids));
    }

private:
    void CollectSegments(const OdDbCurve& curve, const CWzAperture& aperture)
    {
        OdGsMarker index = 0;
        const auto segments = curve.segments();
        for (const auto& segment : segments)
        {
            ++index;
            if (segment && aperture.Meets(*segment))
                m_paths.emplace_back(OdDbFullSubentPath(
                    m_ids, segments.size() > 1 ? OdDbSubentId(OdDb::kEdgeSubentType, index) : OdDbSubentId()));
        }
    }

    /// A body's edges are its curves: each one under the aperture is snapped to by itself, so that a centre or a
    /// foot comes from the edge that the cursor is on, not from another edge of the same body.
    void CollectEdges(const OdDbModelerEntity& body, const CWzAperture& aperture)
    {
        OdGsMarker index = 0;
        for (const auto& edge : body.body().edges())
        {
            ++index;
            if (edge && aperture.Meets(*edge))
                m_paths.emplace_back(OdDbFullSubentPath(m_ids, OdDbSubentId(OdDb::kEdgeSubentType, index)));
        }
    }

    void CollectContents(const OdDbBlockReference& reference, const CWzAperture& aperture)
    {
        for (auto attributes = reference.attributeIterator(); !attributes->done(); attributes->step())
            CollectIfNear(attributes->objectId(), aperture);

        const OdDbBlockTableRecordPtr block = reference.blockTableRecord().openObject();
        if (!block || m_blocks.contains(block->objectId()) || m_blocks.size() >= OdDbBlockTableRecord::kDeepestNesting)
            return;
        m_blocks.append(block->objectId());
        const auto leave = qScopeGuard([this] { m_blocks.removeLast(); });
        const CWzAperture inside = aperture.Inside(reference.blockTransform());
        for (const OdDbObjectId id : block->entityIds())
            CollectIfNear(id, inside);
    }

    void CollectIfNear(OdDbObjectId id, const CWzAperture& aperture)
    {
        const OdDbEntityPtr entity = id.openObject();
        OdGeExtents3d box;
        if (entity && (entity->getGeomExtents(box) != eOk || aperture.MayMeet(box)) && ShowsInBlock(*entity))
            Collect(*entity, aperture);
    }

    std::uint32_t m_filter;
    CWzSubentPaths& m_paths;
    OdDbObjectIdArray m_ids;
    /// Those being walked, so that one which contains itself is not entered again.
    OdDbObjectIdArray m_blocks;
};
} // namespace

FilterResult FilterObjectsByAperture(const CWzView* view, const OdDbObjectIdArray& ids, std::uint32_t filter,
                                     CWzSubentPaths& paths, const OdGePoint3d& point, double aperture, bool checkAbort)
{
    // Asking for waiting input costs more than a plain entity does.
    constexpr std::size_t kEntitiesPerCheck = 32;
    paths.clear();
    const CWzAperture area(*view, point, aperture);
    PathCollector collector(filter, paths);
    for (std::size_t index = 0; index < ids.size(); ++index)
    {
        if (checkAbort && index % kEntitiesPerCheck == 0 && GetWzSystemServices()->IsUserInterrupt())
            return kFilterAborted;
        if (const OdDbEntityPtr entity = OdDbEntity::cast(ids[index].openObject()))
            collector.Collect(*entity, area);
    }
    return kFiltered;
}
} // namespace WzSelectionSetHelper
