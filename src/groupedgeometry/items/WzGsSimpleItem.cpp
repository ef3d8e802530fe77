/*
 * Holds what the whole primitives share: draw order, marker, owner and last measured box. The draw
 * order starts as a recorded part number, is mapped once by CorrectDrawOrder, and only then
 * accepts a new index.
 */
#include "groupedgeometry/items/WzGsSimpleItem.h"

#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/WzPartOrder.h"

#include <utility>

void CWzGsSimpleItem::SetDrawOrder(float value, CWzGsNodeModifier*)
{
    m_drawOrder = value;
}

float CWzGsSimpleItem::GetDrawOrder(const CWzGsNodeModifier*) const
{
    return m_drawOrder;
}

void CWzGsSimpleItem::CorrectDrawOrder(double offset, double scale, CWzGsNodeModifier*)
{
    // The exchange sets the flag and yields its old value, so a second call cannot scale the
    // number twice.
    if (!std::exchange(m_isCorrected, true))
        m_drawOrder = CWzPartOrder{offset, scale}.Apply(m_drawOrder);
}

void CWzGsSimpleItem::SetDrawOrderIndex(std::uint64_t order, CWzGsNodeModifier*)
{
    // The fraction survives: 3.25 with index 7 becomes 7.25. Before the correction the call does
    // nothing.
    if (m_isCorrected)
        m_drawOrder = wzWithIntegerPart(m_drawOrder, order);
}

bool CWzGsSimpleItem::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    return Write(stream, m_size) && WriteBox(stream, m_extents) &&
           Write(stream, m_isCorrected, m_drawOrder, m_marker, IdOf(m_owner));
}

bool CWzGsSimpleItem::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t ownerId = 0;
    if (!Read(stream, m_size) || !ReadBox(stream, m_extents) ||
        !Read(stream, m_isCorrected, m_drawOrder, m_marker, ownerId))
        return false;
    m_owner = FromId<CWzSimpleDataStorage>(ownerId);
    return true;
}

void CWzGsSimpleItem::MeasureFrame(const OdGePoint3d& origin, const OdGeVector3d& width, const OdGeVector3d& height)
{
    // Sweeping the box of the bottom edge along `height` covers all four corners: width (4, 0) and
    // height (1, 2) from the origin give 0 to 5 by 0 to 2.
    m_extents.comparingSet(origin, origin + width);
    m_extents.expandBy(height);
    m_size = wzExtentsSize(m_extents);
}
