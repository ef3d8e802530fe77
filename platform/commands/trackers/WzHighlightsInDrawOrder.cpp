#include "commands/trackers/WzHighlightsInDrawOrder.h"

#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/gs/OdGsCache.h"

#include <algorithm>

bool CWzHighlightsInDrawOrder::Applies(const CWzView& view)
{
    return view.mode() == OdGsView::k2DOptimized && !view.isPerspective();
}

void CWzHighlightsInDrawOrder::Draw(CWzTrackerContext& context, const OdDbObjectId& spaceId,
                                    const std::function<bool(const OdDbObjectId&)>& isHighlighted,
                                    const std::function<void(const OdDbEntity&)>& highlight)
{
    const OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject());
    if (!space)
        return;
    const OdGeMatrix3d worldToScreen = context.GetWzView()->worldToDeviceMatrix();
    HighlightedArea highlighted;
    for (const OdDbObjectId& id : space->entityIdsInDrawOrder())
    {
        if (highlighted.IsEmpty() && !isHighlighted(id))
            continue;
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (!entity)
            continue;
        const OdGeExtents2d area = ScreenArea(*entity, worldToScreen);
        // It covers the highlights below it before it takes its own, which would otherwise show through.
        const bool liesOverHighlights = highlighted.Meets(area);
        if (liesOverHighlights)
            context.DrawDrawable(entity.get(), false, CWzViewDrawInfo::kOverHighlights);
        const bool isLit = isHighlighted(id);
        if (isLit)
            highlight(*entity);
        if (isLit || liesOverHighlights)
            highlighted.Add(area);
    }
}

OdGeExtents2d CWzHighlightsInDrawOrder::ScreenArea(const OdDbEntity& entity, const OdGeMatrix3d& worldToScreen)
{
    // Wide pens reach beyond the geometry, by pixels.
    constexpr double kPenReach = 8.0;
    constexpr OdGeExtents2d kEverything{{-OdGeExtents2d::kEmpty, -OdGeExtents2d::kEmpty},
                                        {OdGeExtents2d::kEmpty, OdGeExtents2d::kEmpty}};
    OdGeExtents3d extents;
    const OdGsCache* node = entity.gsNode();
    if ((!node || !node->extents(extents)) && entity.getGeomExtents(extents) != eOk)
        return kEverything;
    if (!extents.isValidExtents())
        return kEverything;
    extents.transformBy(worldToScreen);
    const OdGeVector2d reach(kPenReach, kPenReach);
    return {extents.minPoint().convert2d() - reach, extents.maxPoint().convert2d() + reach};
}

void CWzHighlightsInDrawOrder::HighlightedArea::Add(const OdGeExtents2d& area)
{
    m_union.addExt(area);
    if (m_areas.size() < kMostAreasTested)
        m_areas.push_back(area);
    else
        m_isUnionOnly = true;
}

bool CWzHighlightsInDrawOrder::HighlightedArea::Meets(const OdGeExtents2d& area) const
{
    if (IsEmpty() || m_union.isDisjoint(area))
        return false;
    return m_isUnionOnly ||
           std::ranges::any_of(m_areas, [&](const OdGeExtents2d& drawn) { return !drawn.isDisjoint(area); });
}
