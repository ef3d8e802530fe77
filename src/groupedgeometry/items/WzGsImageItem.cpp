/*
 * Caches a raster image as an origin, two pixel vectors and clip outlines, and hands it to the
 * metafile context whole on each draw. GetExtents scales the pixel vectors up to the full picture
 * and stores the box and size, which the small-item short cut in Draw then relies on. An image
 * that passes that short cut is exchanged for a kernel copy before it is drawn. The stream carries
 * an id for the image instead of its pixels, so a record is useful only while the image itself
 * lives on.
 */
#include "groupedgeometry/items/WzGsImageItem.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/WzDbExtension.h"

#include <limits>

namespace
{
/// Stands in the stream for an image that nobody else holds, and that therefore dies with the item.
constexpr std::uint64_t kLostImageId = std::numeric_limits<std::uint64_t>::max();
} // namespace

CWzGsImageItem::CWzGsImageItem() = default;
CWzGsImageItem::CWzGsImageItem(const CWzGsImageItem& other) = default;
CWzGsImageItem::~CWzGsImageItem() = default;

// A null boundary gives an empty array whatever the count says. The extra contour is not an
// argument: it is fetched from the database extension at this moment, so a later change there does
// not reach an item already built.
CWzGsImageItem::CWzGsImageItem(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                               const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                               bool transparency, double brightness, double contrast, double fade, float drawOrder)
    : CWzGsSimpleItem(drawOrder), m_origin(origin), m_u(u), m_v(v), m_image(image),
      m_boundary(boundary, boundary + (boundary ? boundaryCount : 0)),
      m_extraContour(GetWzDbExtension()->GetImageExtraContour()), m_transparency(transparency),
      m_brightness(brightness), m_contrast(contrast), m_fade(fade)
{
}

void CWzGsImageItem::TransformBy(const OdGeMatrix3d& matrix)
{
    m_origin = matrix * m_origin;
    m_u = matrix * m_u;
    m_v = matrix * m_v;
}

bool CWzGsImageItem::GetExtents(OdGeExtents3d& extents, const CWzView*, const CWzGsNodeModifier*)
{
    if (!m_image)
        return false;
    // The vectors span one pixel, so they are multiplied by the pixel counts: a `u` 0.5 long and
    // an image 200 pixels wide give a frame 100 long.
    MeasureFrame(m_origin, m_u * m_image->pixelWidth(), m_v * m_image->pixelHeight());
    extents.addExt(m_extents);
    return true;
}

bool CWzGsImageItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers)
{
    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedNodes: Draw Images");
    if (!m_image || wzIsHiddenByTraits(context))
        return false;
    const CWzCurrentDrawOrderScope order(context, m_drawOrder);
    // The stored extents describe a single placement, so the short cut is skipped when there are
    // instances.
    if (!wzHasInstances(modifiers) && wzDrawSmallItem(*this, context, m_origin))
        return true;

    // This comes after the short cut, so an image that is culled or shrunk to a point does not
    // cost a copy.
    EnsureKernelImage();
    context->DrawImage(m_origin, m_u, m_v, m_image, m_boundary.isEmpty() ? nullptr : m_boundary.getPtr(),
                       m_boundary.length(), m_transparency, m_brightness, m_contrast, m_fade,
                       m_extraContour.isEmpty() ? nullptr : &m_extraContour);
    return true;
}

// If the copy fails, the item keeps the image it had, draws with that, and tries again on the next
// draw.
void CWzGsImageItem::EnsureKernelImage()
{
    if (CWzRasterImage::cast(m_image))
        return;
    if (const CWzRasterImagePtr copy = GetWzSystemServices()->CreateRasterImage(); copy->CopyFrom(*m_image))
        m_image = copy;
}

bool CWzGsImageItem::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    // A count of one is the item's own reference. A kernel copy made by EnsureKernelImage ends up
    // in this state unless somebody else takes a reference to it.
    const std::uint64_t imageId = m_image && m_image->numRefs() == 1 ? kLostImageId : IdOf(m_image.get());
    return Write(stream, m_origin, m_u, m_v, imageId, m_boundary.length(), !m_boundary.isEmpty()) &&
           WriteAll<OdGePoint2d>(stream, m_boundary) && Write(stream, m_extraContour.length()) &&
           WriteAll<OdGePoint2d>(stream, m_extraContour) &&
           Write(stream, !m_extraContour.isEmpty(), m_transparency, m_brightness, m_contrast, m_fade) &&
           CWzGsSimpleItem::Serialize(stream);
}

bool CWzGsImageItem::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    std::uint64_t imageId = 0;
    std::uint32_t boundaryCount = 0;
    std::uint32_t contourCount = 0;
    bool hasBoundary = false;
    bool hasContour = false;
    // The reads follow the order of Serialize and stop at the first failure, so a failed item may
    // be half filled. The contour flag comes after its points and is read only to keep the stream
    // in step.
    const bool isRead = Read(stream, m_origin, m_u, m_v, imageId, boundaryCount, hasBoundary) &&
                        imageId != kLostImageId &&
                        ReadAll<OdGePoint2d>(stream, hasBoundary ? boundaryCount : 0, m_boundary) &&
                        Read(stream, contourCount) && ReadAll<OdGePoint2d>(stream, contourCount, m_extraContour) &&
                        Read(stream, hasContour, m_transparency, m_brightness, m_contrast, m_fade) &&
                        CWzGsSimpleItem::Deserialize(stream);
    if (isRead)
        m_image = FromId<OdGiRasterImage>(imageId);
    return isRead;
}

void CWzGsImageItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    // Counts the outlines by capacity, which is what they occupy. The pixels are left out.
    wzReportInstance(report, "CWzGsImageItem", sizeof(*this),
                     (m_boundary.capacity() + m_extraContour.capacity()) * sizeof(OdGePoint2d));
}
