#include "commands/trackers/WzHighlightsInDrawOrder.h"

#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/entities/curves/OdDb2dPolyline.h"
#include "sdk/db/entities/curves/OdDbCurve.h"
#include "sdk/db/entities/curves/OdDbPoint.h"
#include "sdk/db/entities/curves/OdDbPolyline.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/gs/OdGsCache.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace
{
/// Keeps a painter to the highlights that a cover lies over. A copy of the entity drawn straight over the views would
/// otherwise also lie over whatever covers it elsewhere.
class CoverClipScope
{
public:
    CoverClipScope(QPainter& painter, const std::vector<OdGeExtents2d>& highlights)
        : m_painter(painter), m_hadClip(painter.hasClipping()), m_clip(painter.clipPath())
    {
        QPainterPath onScreen;
        onScreen.setFillRule(Qt::WindingFill);
        for (const OdGeExtents2d& area : highlights)
            onScreen.addRect(
                QRectF(QPointF(area.minPoint().x, area.minPoint().y), QPointF(area.maxPoint().x, area.maxPoint().y)));
        painter.setClipPath(painter.transform().inverted().map(onScreen),
                            m_hadClip ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    ~CoverClipScope()
    {
        if (m_hadClip)
            m_painter.setClipPath(m_clip);
        else
            m_painter.setClipping(false);
    }
    Q_DISABLE_COPY_MOVE(CoverClipScope)

private:
    QPainter& m_painter;
    const bool m_hadClip;
    const QPainterPath m_clip;
};
} // namespace

bool CWzHighlightsInDrawOrder::Applies(const CWzView& view)
{
    return view.mode() == OdGsView::k2DOptimized && !view.isPerspective();
}

void CWzHighlightsInDrawOrder::Draw(CWzTrackerContext& context, const OdDbObjectId& spaceId,
                                    const std::function<bool(const OdDbObjectId&)>& isHighlighted,
                                    const std::function<void(const OdDbEntity&, std::size_t)>& highlight)
{
    if (const OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject()))
        DrawAmong(context, space->entityIdsInDrawOrder(), isHighlighted, highlight);
}

void CWzHighlightsInDrawOrder::DrawAmong(CWzTrackerContext& context, const std::vector<OdDbObjectId>& ids,
                                         const std::function<bool(const OdDbObjectId&)>& isHighlighted,
                                         const std::function<void(const OdDbEntity&, std::size_t)>& highlight)
{
    // Each entity is asked once, which a large selection answers from memory that the walk does not touch again.
    std::vector<bool> lit(ids.size());
    std::size_t first = ids.size();
    std::size_t litCount = 0;
    // Where the highlights lie matters only to the entities that are not highlighted, up to the last of them.
    std::size_t othersEnd = 0;
    for (std::size_t index = 0; index < ids.size(); ++index)
    {
        lit[index] = isHighlighted(ids[index]);
        if (lit[index])
        {
            first = std::min(first, index);
            ++litCount;
        }
        else
        {
            othersEnd = index + 1;
        }
    }

    // Depth keeps a cover from the highlights below it whenever it is drawn, and lets those above it pass, so all
    // of them go first. A painter has only the order in which things are drawn.
    const bool isOrderedByDepth = context.GetPainter() == nullptr;
    std::vector<std::pair<OdDbEntityPtr, std::size_t>> litOverDepth;
    const OdGeMatrix3d worldToScreen = context.GetWzView()->worldToDeviceMatrix();
    HighlightedArea anyHighlight;
    HighlightedArea areaHighlight;
    std::vector<OdGeExtents2d> covered;
    AreaClasses areaClasses;
    std::size_t litSoFar = 0;
    for (std::size_t index = first; index < ids.size(); ++index)
    {
        const bool isLit = lit[index];
        const std::size_t litIndex = isLit ? litSoFar++ : 0;
        const bool othersFollow = index < othersEnd;
        const OdDbEntityPtr entity = OdDbEntity::cast(ids[index].openObject());
        if (!entity)
            continue;
        // A thin highlight shows through a thin entity over it at a crossing alone, which is not worth another draw.
        const bool isArea = areaClasses.HighlightsAnArea(*entity);
        const HighlightedArea& coverable = !isLit && isArea ? anyHighlight : areaHighlight;
        covered.clear();
        if ((isLit && (isArea || othersFollow)) || !coverable.IsEmpty())
        {
            const OdGeExtents2d area = ScreenArea(*entity, worldToScreen);
            coverable.CollectMet(area, covered);
            if (isLit && isArea)
                areaHighlight.Add(area);
            if (isLit && othersFollow)
                anyHighlight.Add(area);
        }
        // On a painter it covers the highlights below it before it takes its own, which would otherwise show through.
        if (!covered.empty())
        {
            std::optional<CoverClipScope> clip;
            if (QPainter* painter = context.GetPainter())
                clip.emplace(*painter, covered);
            context.DrawDrawable(entity.get(), false, CWzViewDrawInfo::kOverHighlights);
        }
        // Until a highlight has been kept where something may cover it, no cover has been drawn, and none will lie
        // over the highlights drawn so far: those go at once, without holding their entities open to the end.
        const bool mayBeCovered = !anyHighlight.IsEmpty() || !areaHighlight.IsEmpty();
        if (isLit && isOrderedByDepth && mayBeCovered)
        {
            if (litOverDepth.empty())
                litOverDepth.reserve(litCount);
            litOverDepth.emplace_back(entity, litIndex);
        }
        else if (isLit)
        {
            highlight(*entity, litIndex);
        }
    }
    for (const auto& [entity, litIndex] : litOverDepth)
        highlight(*entity, litIndex);
}

bool CWzHighlightsInDrawOrder::HighlightsAnArea(const OdDbEntity& entity)
{
    return HighlightsAnArea(entity.isA());
}

bool CWzHighlightsInDrawOrder::HighlightsAnArea(const OdRxClass* entityClass)
{
    // Points and curves are highlighted along themselves, but for flat polylines, which may have widths.
    if (entityClass->isDerivedFrom(OdDbPolyline::desc()) || entityClass->isDerivedFrom(OdDb2dPolyline::desc()))
        return true;
    return !entityClass->isDerivedFrom(OdDbCurve::desc()) && !entityClass->isDerivedFrom(OdDbPoint::desc());
}

bool CWzHighlightsInDrawOrder::AreaClasses::HighlightsAnArea(const OdDbEntity& entity)
{
    const OdRxClass* entityClass = entity.isA();
    if (entityClass != m_last)
    {
        m_last = entityClass;
        m_isArea = CWzHighlightsInDrawOrder::HighlightsAnArea(entityClass);
    }
    return m_isArea;
}

OdGeExtents2d CWzHighlightsInDrawOrder::ScreenArea(const OdDbEntity& entity, const OdGeMatrix3d& worldToScreen)
{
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

void CWzHighlightsInDrawOrder::HighlightedArea::CollectMet(const OdGeExtents2d& area,
                                                           std::vector<OdGeExtents2d>& met) const
{
    if (IsEmpty() || m_union.isDisjoint(area))
        return;
    if (m_isUnionOnly)
        return met.push_back(m_union);
    std::ranges::copy_if(m_areas, std::back_inserter(met),
                         [&](const OdGeExtents2d& drawn) { return !drawn.isDisjoint(area); });
}
