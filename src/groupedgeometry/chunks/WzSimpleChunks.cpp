/*
 * Adds to the simple item storage what text and infinite items need beyond it. Text parts are
 * drawn inside one glyph batch. The infinite chunk keeps the geometry's total of infinite items in
 * step with its own count as items come and go, and keeps those items out of extents calculations.
 */
#include "groupedgeometry/chunks/WzSimpleChunks.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/items/WzGsInfiniteItem.h"
#include "groupedgeometry/items/WzGsTextItem.h"
#include "views/context/WzStackGuards.h"

bool CWzGi3DMetafileNode_TextData::DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                            bool drawListOnly, const CWzGsOffset& part)
{
    // Every text of the chunk has the same traits, so nothing between the glyphs changes how they look.
    const CWzGlyphBatchScope glyphs(*context);
    // The scope is a named local, so it lasts until the base class has finished drawing.
    return CWzSimpleDataStorage::DrawPart(context, modifiers, drawListOnly, part);
}

std::unique_ptr<CWzGsSimpleItem> CWzGi3DMetafileNode_TextData::CreateItem(const CWzGsSimpleItem& prototype)
{
    return CopyAs<CWzGsTextItem>(prototype);
}

CWzGi3DMetafileNode_InfiniteData::~CWzGi3DMetafileNode_InfiniteData()
{
    // Gives back only what is still counted: after 5 items were appended and 2 removed, 3 are
    // taken off here. The owner item and its geometry must therefore outlive the chunk.
    GetOwnerItem()->GetOwner()->InfiniteDataRemoved(m_counted);
}

std::unique_ptr<CWzGsSimpleItem> CWzGi3DMetafileNode_InfiniteData::CreateItem(const CWzGsSimpleItem& prototype)
{
    return CopyAs<CWzGsInfiniteItem>(prototype);
}

void CWzGi3DMetafileNode_InfiniteData::AppendItem(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node,
                                                  const CWzGsSimpleItem& prototype)
{
    CWzSimpleDataStorage::AppendItem(path, node, prototype);
    ++m_counted;
    GetOwnerItem()->GetOwner()->InfiniteDataAdded(1);
}

bool CWzGi3DMetafileNode_InfiniteData::RemoveElements(const CWzGsOffset& range)
{
    // A position without an item is refused before counting, or the totals would drop twice for
    // one item. Only the first position is looked at, so a call removes one item from the count.
    if (!GetItem(range.first))
        return false;
    --m_counted;
    GetOwnerItem()->GetOwner()->InfiniteDataRemoved(1);
    return CWzSimpleDataStorage::RemoveElements(range);
}

bool CWzGi3DMetafileNode_InfiniteData::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers,
                                            bool drawListOnly)
{
    // An infinite item has no finite box, so it is not drawn while extents are being calculated.
    return !context->GetViewDrawInfo()->IsExtentsCalculationActive() &&
           CWzSimpleDataStorage::Draw(context, modifiers, drawListOnly);
}

bool CWzGi3DMetafileNode_InfiniteData::DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range)
{
    CWzGsSimpleItem* item = GetItem(range.first);
    if (!item || context->GetViewDrawInfo()->IsExtentsCalculationActive())
        return false;
    item->Draw(context, nullptr);
    return true;
}

bool CWzGi3DMetafileNode_InfiniteData::AddElementExtents(const CWzView*, CWzExtentsCalculatorData* out,
                                                         const CWzGsOffset& range)
{
    if (!GetItem(range.first))
        return false;
    // There is an item but no box to give, so the invalid one is passed; true still tells the
    // caller that the item exists.
    out->AddExtents(OdGeExtents3d::kInvalid, false);
    return true;
}

void CWzGi3DMetafileNode_InfiniteData::UpdateExtents(CWzExtentsCalculatorData* out, const CWzView*)
{
    // `out` may be null, and an empty chunk leaves it untouched.
    if (out && !IsEmpty())
        out->SetEmptyExtents(false);
}
