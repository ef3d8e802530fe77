/*
 * Shows an image that lives in a separate definition object, clipped to a boundary in pixel
 * coordinates. A reactor object created on appending links the image to its definition, and the
 * link must follow each change of definition. Outline and drawing both fetch the picture anew and
 * fall back to the plain frame when there is none.
 */
#include "sdk/db/entities/images/OdDbRasterImage.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/gi/OdGiViewportDraw.h"

ODDB_DEFINE_MEMBERS(OdDbRasterImage, OdDbEntity, "IMAGE")

namespace
{
constexpr double kHalfPixel = 0.5;
} // namespace

void OdDbRasterImage::setImageDefId(OdDbObjectId id)
{
    assertWriteEnabled();
    // Unlinking uses the stored id, so it must come before the new one is assigned.
    linkToDefinition(false);
    m_definitionId = id;
    linkToDefinition(true);
}

void OdDbRasterImage::subAppended()
{
    // The reactor needs a database to live in, so it is made here. A definition set earlier was
    // not linked then, and is linked now.
    m_reactorId = database()->addOdDbObject(OdDbRasterImageDefReactor::createObject(), objectId());
    linkToDefinition(true);
}

void OdDbRasterImage::linkToDefinition(bool link)
{
    // A clone still names the reactor of its original.
    const OdDbObjectPtr definition = isDBRO() ? m_definitionId.openObject(OdDb::kForRead, true) : nullptr;
    if (definition && link)
        definition->addPersistentReactor(m_reactorId);
    else if (definition)
        definition->removePersistentReactor(m_reactorId);
}

OdGiRasterImagePtr OdDbRasterImage::picture() const
{
    const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::cast(m_definitionId.openObject());
    const OdGiRasterImagePtr image = definition ? definition->image() : nullptr;
    // Pictures without pixels count as missing, because the callers divide by the width and
    // height.
    return image && image->pixelWidth() > 0 && image->pixelHeight() > 0 ? image : nullptr;
}

OdGePoint3dArray OdDbRasterImage::outline() const
{
    // Without a clip boundary the picture isn't even opened, as the whole frame is the answer.
    const OdGiRasterImagePtr image = m_clipBoundary.isEmpty() ? nullptr : picture();
    if (!image)
        return OdDbPictureFrame::outline();
    const OdGeVector3d right = m_u / image->pixelWidth();
    // Pixel rows count downwards from the upper left corner, while m_v points up from the lower
    // left one.
    const OdGeVector3d down = -m_v / image->pixelHeight();
    // Whole pixel coordinates lie at pixel centres, so the point (0, 0) sits half a pixel in from
    // the upper left corner, and (-0.5, -0.5) falls on the corner itself.
    const OdGePoint3d firstPixel = m_origin + m_v + (right + down) * kHalfPixel;
    return OdDbDrawHelpers::placeContour(m_clipBoundary, OdGeMatrix3d().setCoordSystem(firstPixel, right, down, {}));
}

void OdDbRasterImage::subViewportDraw(OdGiViewportDraw* draw) const
{
    beginPiece(draw);
    const OdGiRasterImagePtr image = picture();
    if (!image)
    {
        OdDbDrawHelpers::outlinePolygon(*draw, outline());
        return;
    }
    // The renderer draws the frame along the boundary, so it needs one for a whole picture too.
    const double width = image->pixelWidth();
    const double height = image->pixelHeight();
    // Two opposite corners describe a rectangle. For 100 by 50 pixels they are (-0.5, -0.5) and
    // (99.5, 49.5), the outer edges of the picture.
    const OdGePoint2dArray whole{{-kHalfPixel, -kHalfPixel}, {width - kHalfPixel, height - kHalfPixel}};
    const OdGePoint2dArray& boundary = m_clipBoundary.size() < 2 ? whole : m_clipBoundary;
    // The sides are divided by the pixel counts, so the renderer gets the step of one pixel along
    // each.
    draw->geometry().rasterImageDc(m_origin, m_u / width, m_v / height, image, boundary.getPtr(), boundary.length(),
                                   m_transparent, m_brightness, m_contrast, m_fade);
}
