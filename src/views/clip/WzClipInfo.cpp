/*
 * Copies a clip boundary with its contours, derives the polygons for its frame and its fill, and
 * moves the whole record through a data stream. The constructor computes the convex pieces at
 * once, while the frame polygons wait for their first request. Both are caches in mutable members
 * behind ready flags, so the const getters may write to the object. Transfer serves reading and
 * writing alike, which makes the order of its calls the stream format: a field moved or added
 * there changes what older data means.
 */
#include "views/clip/WzClipInfo.h"

#include "sdk/ge/OdGeTess.h"

#include <QDataStream>

#include <cstdlib>

namespace
{
constexpr int kMatrixOrder = 4;
constexpr std::size_t kTriangleCorners = 3;

bool IsOk(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

/// The two directions of a stream behind one call, so that the record's layout is written down once.
struct Writer
{
    template <class T>
    void operator()(const T& value) const
    {
        stream << value;
    }

    template <class Count, class Array, class Each>
    void Items(const Array& items, Each each) const
    {
        // The count has a fixed width, which Reader must match, so the format does not depend on
        // the container's own size type.
        stream << static_cast<Count>(items.size());
        for (const auto& item : items)
            each(item);
    }

    QDataStream& stream;
};

struct Reader
{
    template <class T>
    void operator()(T& value) const
    {
        stream >> value;
    }

    /// Grows one item at a time: a damaged count must not decide an allocation.
    template <class Count, class Array, class Each>
    void Items(Array& items, Each each) const
    {
        Count count = 0;
        stream >> count;
        items.clear();
        // The status is checked before each item, so a count of 1000000 with data for three items
        // ends after the fourth, which is left incomplete.
        for (Count i = 0; i < count && IsOk(stream); ++i)
            each(items.emplace_back());
    }

    QDataStream& stream;
};

void TransferMatrix(const auto& io, auto& matrix)
{
    for (int row = 0; row < kMatrixOrder; ++row)
        for (int column = 0; column < kMatrixOrder; ++column)
            io(matrix.entry[row][column]);
}

void TransferXyz(const auto& io, auto& value)
{
    io(value.x);
    io(value.y);
    io(value.z);
}

void TransferPoints(const auto& io, auto& points)
{
    io.template Items<quint32>(points, [&](auto& point) {
        io(point.x);
        io(point.y);
    });
}

void TransferBoundary(const auto& io, auto& boundary)
{
    TransferXyz(io, boundary.m_vNormal);
    TransferXyz(io, boundary.m_ptPoint);
    TransferPoints(io, boundary.m_Points);
    TransferMatrix(io, boundary.m_xToClipSpace);
    TransferMatrix(io, boundary.m_xInverseBlockRefXForm);
    io(boundary.m_dFrontClipZ);
    io(boundary.m_dBackClipZ);
    io(boundary.m_bClippingFront);
    io(boundary.m_bDrawBoundary);
    io(boundary.m_bClippingBack);
}
} // namespace

CLIP_INFO::CLIP_INFO(const OdGiClipBoundary& boundary, const OdGeMatrix3d& modelToOutput,
                     const OdGiAbstractClipBoundary* contours)
    : m_modelToOutput(modelToOutput), m_boundary(boundary)
{
    // An inverted boundary leaves m_counts empty. MakeAbstractBoundary and GetOriginBoundaries
    // tell the two kinds apart by that alone, so counts must not be filled in here.
    if (contours && contours->type() == OdGiAbstractClipBoundary::kInverted)
        m_contourPoints = static_cast<const OdGiInvertedClipBoundary*>(contours)->invertedClipBoundary();
    else if (contours && contours->type() == OdGiAbstractClipBoundary::kExtended)
    {
        const auto* extended = static_cast<const OdGiExtendedClipBoundary*>(contours);
        m_counts = extended->contourCounts();
        m_contourPoints = extended->contourVertices();
    }
    // Filled here so that copies of this object, and the stream, carry the finished pieces instead
    // of each copy computing them again.
    GetConvexPolygons();
}

std::unique_ptr<OdGiAbstractClipBoundary> CLIP_INFO::MakeAbstractBoundary() const
{
    if (m_contourPoints.isEmpty())
        return nullptr;
    if (m_counts.isEmpty())
    {
        auto inverted = std::make_unique<OdGiInvertedClipBoundary>();
        inverted->setInvertedClipBoundary(m_contourPoints);
        return inverted;
    }
    auto extended = std::make_unique<OdGiExtendedClipBoundary>();
    extended->setContours(m_counts, m_contourPoints);
    return extended;
}

OdGeMatrix3d CLIP_INFO::GetBoundaryToModel() const
{
    // The right factor acts first: a point leaves clip space, then goes through
    // m_xInverseBlockRefXForm.
    return m_boundary.m_xInverseBlockRefXForm * m_boundary.m_xToClipSpace.inverse();
}

const CLIP_INFO::Polygons& CLIP_INFO::GetOriginBoundaries() const
{
    if (std::exchange(m_originBoundariesReady, true))
        return m_originBoundaries;

    m_originBoundaries.clear();
    // Without counts there is a single outline: the contour points if there are some, otherwise
    // the boundary's own points.
    if (m_contourPoints.isEmpty() || m_counts.isEmpty())
    {
        m_originBoundaries.push_back(
            PreparePointsFromBoundary(m_contourPoints.isEmpty() ? m_boundary.m_Points : m_contourPoints));
        return m_originBoundaries;
    }

    auto first = m_contourPoints.begin();
    for (const std::ptrdiff_t count : m_counts)
    {
        // The sign is dropped and the count is cut to the points that remain. Counts {4, -3} split
        // seven points into 4 and 3; with only five points the second contour gets one. Contours
        // after the last point come out empty, so there is still one polygon per count.
        const auto last = first + std::min(std::abs(count), m_contourPoints.end() - first);
        m_originBoundaries.push_back(PreparePointsFromBoundary(OdGePoint2dArray(first, last)));
        first = last;
    }
    return m_originBoundaries;
}

const CLIP_INFO::Polygons& CLIP_INFO::GetConvexPolygons() const
{
    if (!m_convexPolygonsReady)
    {
        PolygonToConvexPolygons(PreparePointsFromBoundary(m_boundary.m_Points), m_convexPolygons);
        m_convexPolygonsReady = true;
    }
    return m_convexPolygons;
}

OdGePoint2dArray CLIP_INFO::PreparePointsFromBoundary(const OdGePoint2dArray& points)
{
    if (points.size() != 2)
        return points;
    // The corners run round the rectangle so that its edges do not cross: (0,0) and (4,2) give
    // (0,0), (0,2), (4,2), (4,0).
    return {points[0], {points[0].x, points[1].y}, points[1], {points[1].x, points[0].y}};
}

void CLIP_INFO::PolygonToConvexPolygons(const OdGePoint2dArray& points, Polygons& pieces)
{
    // The pieces of a contour are made of its own corners, so those of an outline that cuts itself, which need the
    // points where its edges cross, are its triangles by the odd-even rule instead.
    if (const OdGeTess::Triangulation triangles = OdGeTess::triangulate(points); !triangles.addedPoints.empty())
        return CrossingPolygonToTriangles(points, triangles, pieces);

    // The contour is built from indices, and the pieces are turned back into coordinates through
    // the same array below.
    auto contour = OdGeTess::Contour::create(points);
    for (OdInt32 index = 0; index < std::ssize(points); ++index)
        contour.addVertex(index);

    // Cleared before the points are read again, so `points` must not be an element of `pieces`.
    pieces.clear();
    for (const OdGeTess::Contour& piece : contour.breakToConvex())
    {
        // Fewer than three corners enclose no area to fill.
        if (piece.vertices().size() < kTriangleCorners)
            continue;
        OdGePoint2dArray& polygon = pieces.emplace_back();
        for (const OdInt32 index : piece.vertices())
            polygon.push_back(points[index]);
    }
}

void CLIP_INFO::CrossingPolygonToTriangles(const OdGePoint2dArray& points, const OdGeTess::Triangulation& triangles,
                                           Polygons& pieces)
{
    const auto corner = [&](OdInt32 index) {
        // Indices past the outline's own points go on into the added ones: with 4 points, index 5
        // is addedPoints[1].
        return index < std::ssize(points) ? points[index] : triangles.addedPoints[std::size_t(index) - points.size()];
    };
    pieces.clear();
    // Three indices make one triangle, and an incomplete group at the end is ignored.
    for (std::size_t first = 0; first + kTriangleCorners <= triangles.indices.size(); first += kTriangleCorners)
    {
        OdGePoint2dArray& triangle = pieces.emplace_back();
        for (std::size_t k = 0; k < kTriangleCorners; ++k)
            triangle.push_back(corner(triangles.indices[first + k]));
    }
}

void CLIP_INFO::Transfer(const auto& io, auto& clip)
{
    TransferMatrix(io, clip.m_modelToOutput);
    TransferBoundary(io, clip.m_boundary);
    io.template Items<quint32>(clip.m_counts, io);
    TransferPoints(io, clip.m_contourPoints);
    // The flag travels with the pieces: if it was set, the reader uses them as they come; if not,
    // GetConvexPolygons computes them on its first call.
    io(clip.m_convexPolygonsReady);
    io.template Items<quint64>(clip.m_convexPolygons, [&](auto& polygon) { TransferPoints(io, polygon); });
}

bool CLIP_INFO::Serialize(QDataStream& stream) const
{
    if (!stream.device())
        return false;
    Transfer(Writer{stream}, *this);
    // A stream keeps its first error until the status is reset, so one check at the end covers all
    // the writes.
    return IsOk(stream);
}

bool CLIP_INFO::Deserialize(QDataStream& stream)
{
    if (!stream.device())
        return false;
    Transfer(Reader{stream}, *this);
    // The frame polygons are not in the stream, and those cached earlier belong to the old points.
    m_originBoundariesReady = false;
    return IsOk(stream);
}
