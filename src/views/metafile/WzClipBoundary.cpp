/*
 * Converts a clip boundary between a flat polygon, its fields and a record in a metafile stream.
 * Write, the reading constructor and GetSize share one field order and one set of sizes, so a
 * change to any of them has to be made in all three.
 */
#include "views/metafile/WzClipBoundary.h"

#include "sdk/ge/OdGePlane.h"

namespace
{
constexpr std::size_t kPointsSpanningPlane = 3;
constexpr std::uint32_t kPointCountOffset = sizeof(OdGeVector3d) + sizeof(OdGePoint3d);
// With three doubles to a vector or point, 16 to a matrix and one byte to a flag, the sum is 48 +
// 4 + 256 + 16 + 3 = 327.
constexpr std::uint32_t kSizeWithoutPoints = 327;

template <class T>
void ReadInto(CWzMetafileStream::Cursor& cursor, T& value)
{
    value = CWzMetafileStream::Read<T>(cursor);
}
} // namespace

CWzClipBoundary::CWzClipBoundary(CWzMetafileStream::Cursor& cursor)
{
    ReadInto(cursor, m_vNormal);
    ReadInto(cursor, m_ptPoint);
    m_Points.resize(CWzMetafileStream::Read<std::int32_t>(cursor));
    for (OdGePoint2d& point : m_Points)
        ReadInto(cursor, point);
    ReadInto(cursor, m_xToClipSpace);
    ReadInto(cursor, m_xInverseBlockRefXForm);
    ReadInto(cursor, m_dFrontClipZ);
    ReadInto(cursor, m_dBackClipZ);
    ReadInto(cursor, m_bClippingFront);
    // The draw flag lies between the two clipping flags in the record.
    ReadInto(cursor, m_bDrawBoundary);
    ReadInto(cursor, m_bClippingBack);
}

CWzClipBoundary::CWzClipBoundary(const OdGePoint3dArray& polygon)
{
    OdGePlane plane;
    // The size is tested first so that geCalculatePlane never gets too few points.
    if (polygon.size() < kPointsSpanningPlane || geCalculatePlane(polygon.data(), polygon.size(), plane) != eOk)
        return;
    m_vNormal = plane.normal();
    m_ptPoint = plane.pointOnPlane();
    m_xToClipSpace = OdGeMatrix3d::planeToWorld(plane);
    for (const OdGePoint3d& point : polygon)
        m_Points.push_back(plane.paramOf(point));
}

void CWzClipBoundary::GetClipBoundary(OdGePoint3dArray& polygon) const
{
    polygon.clear();
    for (const OdGePoint2d& point : m_Points)
        polygon.push_back(m_xToClipSpace * OdGePoint3d(point.x, point.y, 0.0));
}

void CWzClipBoundary::Write(const OdGiClipBoundary* boundary, CWzMetafileStream* stream)
{
    stream->WriteVector(boundary->m_vNormal);
    stream->WritePoint(boundary->m_ptPoint);
    stream->WriteLong(static_cast<std::int32_t>(boundary->m_Points.size()));
    stream->WriteBytes(boundary->m_Points.data(), boundary->m_Points.size() * sizeof(OdGePoint2d));
    stream->WriteMatrix(boundary->m_xToClipSpace);
    stream->WriteMatrix(boundary->m_xInverseBlockRefXForm);
    stream->WriteDouble(boundary->m_dFrontClipZ);
    stream->WriteDouble(boundary->m_dBackClipZ);
    stream->WriteBool(boundary->m_bClippingFront);
    stream->WriteBool(boundary->m_bDrawBoundary);
    stream->WriteBool(boundary->m_bClippingBack);
}

std::uint32_t CWzClipBoundary::GetSize(CWzMetafileStream::Cursor& cursor)
{
    // A second cursor reads the count, so that the caller's still marks the start of the record
    // when the size is added; four points give 327 + 4 * 16 = 391.
    CWzMetafileStream::Cursor count = cursor + kPointCountOffset;
    const std::uint32_t size = kSizeWithoutPoints + CWzMetafileStream::Read<std::uint32_t>(count) * sizeof(OdGePoint2d);
    cursor += size;
    return size;
}
