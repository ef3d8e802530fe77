/*
 * Draws the frame of an object that paints itself, by handing its drawable to the context. Before
 * that, the traits and a user setting decide whether such objects show in the current space, and
 * the small-item short cut may replace the frame. The item keeps only a plain pointer to the
 * drawable, and the stream carries that as an id.
 */
#include "groupedgeometry/items/WzGsOLEItem.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSettings.h"
#include "sdk/db/views/OdDbLayout.h"

namespace
{
/// Whether the pass draws the sheet of a paper layout, rather than model space in a viewport.
bool DrawsPaperSpace(const CWzViewDrawInfo& info)
{
    if (info.IsModelLayout())
        return false;
    // Of the viewports in a paper layout, only the overall one is the sheet; the others look into
    // model space. A layout that cannot be opened also answers false, so it is treated as model
    // space.
    const OdSmartPtr<OdDbLayout> layout = info.GetLayoutId().openObject();
    return layout && layout->overallVportId() == info.GetViewportId();
}

bool AreOleObjectsShown(const CWzViewDrawInfo& info)
{
    switch (WzSettings().oleDisplayMode)
    {
    case OleDisplayMode::Hidden:
        return false;
    case OleDisplayMode::PaperSpaceOnly:
        return DrawsPaperSpace(info);
    case OleDisplayMode::ModelSpaceOnly:
        return !DrawsPaperSpace(info);
    // Any other mode shows the objects in both spaces.
    default:
        return true;
    }
}
} // namespace

void CWzGsOLEItem::TransformBy(const OdGeMatrix3d& matrix)
{
    m_origin = matrix * m_origin;
    m_u = matrix * m_u;
    m_v = matrix * m_v;
}

bool CWzGsOLEItem::GetExtents(OdGeExtents3d& extents, const CWzView*, const CWzGsNodeModifier*)
{
    // The vectors already span the whole frame, so unlike those of an image they are not
    // multiplied by a pixel count.
    MeasureFrame(m_origin, m_u, m_v);
    extents.addExt(m_extents);
    return true;
}

bool CWzGsOLEItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers)
{
    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedNodes: Draw OLE");
    // An extents pass ignores hidden traits but still obeys the display mode, so objects switched
    // off by it add nothing to the extents.
    if (wzIsHiddenByTraits(context) || !AreOleObjectsShown(*context->GetViewDrawInfo()))
        return false;
    const CWzCurrentDrawOrderScope order(context, m_drawOrder);
    // With instances the short cut is not asked at all. Either way the item counts as drawn, even
    // when it was culled.
    if (wzHasInstances(modifiers) || !wzDrawSmallItem(*this, context, m_origin))
        context->DrawOwnerDrawDc(m_origin, m_u, m_v, m_drawable, m_isDcAligned, m_allowsClipping);
    return true;
}

bool CWzGsOLEItem::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    return Write(stream, m_origin, m_u, m_v, IdOf(m_drawable), m_isDcAligned, m_allowsClipping) &&
           CWzGsSimpleItem::Serialize(stream);
}

bool CWzGsOLEItem::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t drawableId = 0;
    if (!Read(stream, m_origin, m_u, m_v, drawableId, m_isDcAligned, m_allowsClipping) ||
        !CWzGsSimpleItem::Deserialize(stream))
        return false;
    // The pointer is set only once the whole record has been read, so a failed read leaves the old
    // one.
    m_drawable = FromId<const OdGiSelfGdiDrawable>(drawableId);
    return true;
}

void CWzGsOLEItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsOLEItem", sizeof(*this));
}
