/*
 * Keeps an xline or ray as two points with its own modifier, and passes it to the vectorizer again
 * in every draw. The modifier is pushed around the call, so its transform and clip apply to this
 * line alone. Extents passes are refused, since an endless line has no box. The clip's memory is
 * added up separately for the report.
 */
#include "groupedgeometry/items/WzGsInfiniteItem.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "kernel/WzIncrementalTimerHelper.h"

#include <QScopeGuard>

void CWzGsInfiniteItem::TransformBy(const OdGeMatrix3d& matrix)
{
    // Both values are points, so a translation moves both and the direction between them is kept.
    m_first = matrix * m_first;
    m_second = matrix * m_second;
}

bool CWzGsInfiniteItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations*)
{
    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedNodes: Draw XLines/Rays");
    if (context->GetViewDrawInfo()->IsExtentsCalculationActive() || wzIsHiddenByTraits(context))
        return false;
    const CWzCurrentDrawOrderScope order(context, m_drawOrder);
    // The clip lives in the cached item, but the output matrix belongs to the current pass, so it
    // is set again in each draw before the modifier is pushed.
    if (CLIP_INFO* clip = m_modifier.GetClip())
        clip->SetModelToOutput(context->GetWzGsMatrixCalculator().GetModelToOutputMatrix() * m_modifier.GetTransform());
    m_modifier.Push(context);
    const auto pop = qScopeGuard([&] { m_modifier.Pop(context); });

    // The qualified names call the base implementation directly and go past any override in the
    // gate.
    CWzGsViewGate& gate = context->GetWzGsViewGate();
    if (m_isXline)
        gate.OdGiBaseVectorizerImpl::xline(m_first, m_second);
    else
        gate.OdGiBaseVectorizerImpl::ray(m_first, m_second);
    return true;
}

bool CWzGsInfiniteItem::Serialize(QDataStream& stream) const
{
    return WzGsStream::Write(stream, m_first, m_second, m_isXline) && m_modifier.Serialize(stream) &&
           CWzGsSimpleItem::Serialize(stream);
}

bool CWzGsInfiniteItem::Deserialize(QDataStream& stream)
{
    return WzGsStream::Read(stream, m_first, m_second, m_isXline) && m_modifier.Deserialize(stream) &&
           CWzGsSimpleItem::Deserialize(stream);
}

void CWzGsInfiniteItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsInfiniteItem", sizeof(*this), wzGetClipBytes(m_modifier));
}

// Adds up capacities instead of lengths, since spare room is occupied too. Each polygon costs its
// array object plus its points: one with room for eight but holding five counts as eight.
std::size_t wzGetClipBytes(const CWzGsNodeModifier& modifier)
{
    const CLIP_INFO* clip = modifier.GetClip();
    if (!clip)
        return 0;
    std::size_t bytes =
        sizeof(CLIP_INFO) + clip->GetCounts().capacity() * sizeof(int) +
        (clip->GetClipBoundary().m_Points.capacity() + clip->GetAdditionalPoints().capacity()) * sizeof(OdGePoint2d);
    for (const CLIP_INFO::Polygons* polygons : {&clip->GetConvexPolygons(), &clip->GetOriginBoundaries()})
        for (const OdGePoint2dArray& polygon : *polygons)
            bytes += sizeof(polygon) + polygon.capacity() * sizeof(OdGePoint2d);
    return bytes;
}
