// Raster images, and objects that paint themselves into one.

#include "common/WzFaceNormal.h"
#include "gl/context/WzGLContextScopes.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/images/WzGLTextureBuffer.h"
#include "gl/resources/images/WzGLTextureSplitter.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzRasterImageCache.h"
#include "kernel/WzSettings.h"
#include "kernel/WzSystemServices.h"
#include "views/WzViewImpl.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
/// In pixels: the side of the largest object that is rendered whole.
constexpr int kLargestPicture = 2048;
constexpr double kNeutralBrightness = 50.0;
constexpr double kNeutralContrast = 50.0;
/// An object whose sides make an angle of this sine or less on the screen is seen edge-on.
constexpr double kEdgeOnSine = 1e-10;

/// The box of an image whose sides are the vectors of one of its pixels.
OdGeExtents3d ImageBox(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage& image)
{
    const OdGeVector3d width = u * image.pixelWidth();
    const OdGeVector3d height = v * image.pixelHeight();
    OdGeExtents3d box;
    for (const OdGePoint3d& corner : {origin, origin + width, origin + height, origin + width + height})
        box.addPoint(corner);
    return box;
}

/// The parallelogram that an object covers.
struct Placement
{
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
};

/// The picture of an object that paints itself.
struct OwnerDrawnPicture
{
    bool isWhole;
    QSize size;
    QRect placement; ///< Of the whole object, in the picture's pixels.
};

/// The object as the screen shows it, in eye coordinates seen along the line of sight.
struct ScreenPlacement
{
    OdGePoint2d origin;
    OdGeVector2d u;
    OdGeVector2d v;
};

ScreenPlacement OnScreen(const Placement& object, const OdGeMatrix3d& toEye)
{
    return {(toEye * object.origin).convert2d(), (toEye * object.u).convert2d(), (toEye * object.v).convert2d()};
}

/// A picture reads from the left, and upright as far as it can: a mirrored object is turned over, and one that would
/// then show upside down is turned round.
Placement Readable(const Placement& object, const OdGeMatrix3d& toEye)
{
    Placement readable = object;
    if (const ScreenPlacement shown = OnScreen(object, toEye); shown.u.crossProduct(shown.v) < 0.0)
        readable = {readable.origin + readable.u, -readable.u, readable.v};
    if (OnScreen(readable, toEye).v.y < 0.0)
        readable = {readable.origin + readable.u + readable.v, -readable.u, -readable.v};
    return readable;
}

/// Where the screen lies within the object's unit square. The object must not be seen edge-on.
OdGeExtents2d VisiblePart(const ScreenPlacement& shown, const CWzGLContext& context)
{
    const OdGeMatrix3d screenToUnit =
        OdGeMatrix3d()
            .setCoordSystem({shown.origin.x, shown.origin.y, 0.0}, {shown.u.x, shown.u.y, 0.0},
                            {shown.v.x, shown.v.y, 0.0}, OdGeVector3d::kZAxis)
            .inverse();
    const OdGeExtents2d& screen = context.GetViewDrawInfo()->GetVisibleScreenRectInViewCoordinates();
    OdGeExtents3d box;
    for (const double x : {screen.minPoint().x, screen.maxPoint().x})
        for (const double y : {screen.minPoint().y, screen.maxPoint().y})
            box.addPoint(screenToUnit * OdGePoint3d(x, y, 0.0));
    const auto inSquare = [](const OdGePoint3d& point) {
        return OdGePoint2d(std::clamp(point.x, 0.0, 1.0), std::clamp(point.y, 0.0, 1.0));
    };
    return {inSquare(box.minPoint()), inSquare(box.maxPoint())};
}

/// From the raster image cache where that has one that serves; null when the object fails to paint itself.
CWzRasterImagePtr FindOrRender(const OdGiSelfGdiDrawable* drawable, const OwnerDrawnPicture& wanted,
                               const OdGiCommonDraw* pass)
{
    CWzRasterImageCache* cache = GetWzRasterImageCache();
    const CWzString key = CWzRasterImageCache::GenerateOleImageKey(drawable, wanted.isWhole ? 0 : 1);
    QRect storedPlacement;
    if (const CWzRasterImagePtr stored =
            CWzRasterImage::cast(cache ? cache->GetImageAndRect(key, storedPlacement) : nullptr))
    {
        const QSize size = stored->GetQImage().size();
        if (size.expandedTo(wanted.size) == size &&
            (wanted.isWhole || (storedPlacement == wanted.placement && size == wanted.size)))
            return stored;
        cache->RemoveImage(key);
    }

    const CWzRasterImagePtr image = GetWzSystemServices()->CreateRasterImage();
    if (!image->RenderOwnerDrawn(wanted.size.width(), wanted.size.height(), drawable, wanted.placement, pass))
        return {};
    if (cache)
        cache->AddImage(key, image.get(), &wanted.placement);
    return image;
}
} // namespace

bool CWzGLContext::ShowsPictures() const
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    return info.GetDrawImages() && !info.IsDragging() && !IsEmphasized();
}

void CWzGLContext::DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                             bool transparent, double brightness, double contrast, double fade,
                             const OdGePoint2dArray* extraPoints)
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    if (!image || !CanDrawVisibly() || info.IsInsideSelect())
        return;

    const CWzView* view = info.GetWzView();
    const bool hurried = info.IsRapidMode() || (view && view->IsZoomMode() && WzSettings().imageFramesWhileZooming);
    const auto isEdgeOn = [&](const OdGeVector3d& side) {
        return OdZero((CurrentModelToOutput() * side).convert2d().length());
    };
    if (ShowsPictures() && !hurried && !isEdgeOn(u) && !isEdgeOn(v))
    {
        // Tiles are handed to GL in model coordinates unless single precision would lose them there, as it would
        // lose a small picture far from the origin.
        const QScopedValueRollback hardware(m_useHardwareTransformations);
        const OdGeExtents3d box = ImageBox(origin, u, v, *image);
        UpdateUseHardwareTransformations(&box, nullptr, false);
        const OdGeMatrix3d& toWorld = CurrentModelToWorld();
        const float opacity = wzUnpackRGBA(GetWzGsTraitsCalculator().GetEffectiveColor()).back();
        DrawTextured(image, {.origin = toWorld * origin,
                             .u = toWorld * u,
                             .v = toWorld * v,
                             .boundary = {boundary, boundary ? boundaryCount : 0},
                             .invertedClip = extraPoints,
                             .transparency = transparent,
                             .brightness = brightness,
                             .contrast = contrast,
                             .fade = fade,
                             .opacity = info.UseTransparency() ? opacity : 1.0});
    }
    DrawImageFrame(origin, u, v, image, boundary, boundaryCount);
}

void CWzGLContext::DrawTextured(const OdGiRasterImage* image, const CWzGLImageDrawing& drawing)
{
    SaveVisiblePoint();
    // Batches would have to wait while the image's program is locked, and would then meet its clip.
    FlushAggregators();
    CWzGLPlatformContextImpl* platform = GetGLPlatformContext();
    CWzGLTextureSplitter* splitter = platform->GetTextureSplitter(image);
    if (!splitter)
        splitter = platform->CreateTextureSplitter(image);

    const CWzGLLightingSuspender unlit(m_api.get());
    const QScopedValueRollback processing(m_isImageProcessing, true);
    const QScopedValueRollback drawingImage(GetTraits().imageDrawing, true);
    const CWzGLColorSaver color(*m_api);
    const auto restoreTexture = qScopeGuard([this, texture = m_api->GetBoundTexture2D()] {
        m_api->BindTexture2D(texture);
        if (texture == 0)
            m_api->Disable(GL_TEXTURE_2D);
    });
    splitter->Draw(this, m_api.get(), image, drawing);
}

void CWzGLContext::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                   const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                                   bool transparent, double brightness, double contrast, double fade)
{
    // With the graphics model, images are drawn by the cache.
    if (!CanDraw() || GetViewDrawInfo()->UseGsModel())
        return;
    const CWzGsMatrixCalculator& matrices = GetWzGsMatrixCalculator();
    const OdGeMatrix3d toModel = matrices.GetEyeToModelMatrix() * matrices.GetOutputToEyeMatrix();
    DrawImage(toModel * origin, toModel * u, toModel * v, image, boundary, boundaryCount, transparent, brightness,
              contrast, fade, nullptr);
}

void CWzGLContext::DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                   const OdGiSelfGdiDrawable* drawable, bool, bool)
{
    if (!drawable || !CanDraw() || !ShowsPictures() || GetViewDrawInfo()->IsInsideSelect())
        return;
    // Seen at any angle, the object paints a picture of its size on the screen, which is laid on its place.
    const OdGeMatrix3d& toEye = GetWzGsMatrixCalculator().GetModelToEyeMatrix();
    const Placement object = Readable({origin, u, v}, toEye);
    const ScreenPlacement shown = OnScreen(object, toEye);
    const OdGeMatrix3d toWindow = GetOutputToWindowMatrix();
    const auto inPixels = [&toWindow](const OdGeVector2d& side) {
        return (toWindow * OdGeVector3d(side.x, side.y, 0.0)).convert2d();
    };
    const OdGeVector2d pixelsU = inPixels(shown.u);
    const OdGeVector2d pixelsV = inPixels(shown.v);
    const bool isEdgeOn = std::abs(pixelsU.crossProduct(pixelsV)) <= kEdgeOnSine * pixelsU.length() * pixelsV.length();
    const double width = wzRound(pixelsU.length());
    const double height = wzRound(pixelsV.length());
    const bool fitsPixels = std::max(width, height) < std::numeric_limits<int>::max();
    if (!fitsPixels || isEdgeOn)
        return;
    OdGeExtents2d part = VisiblePart(shown, *this);
    if (!(part.diagonal().x > 0.0 && part.diagonal().y > 0.0))
        return;

    const bool isWhole = std::max(width, height) <= kLargestPicture;
    if (isWhole)
        part = {{0.0, 0.0}, {1.0, 1.0}};
    const OdGeVector2d share = part.diagonal();
    const OwnerDrawnPicture wanted{
        isWhole, QSize(int(share.x * width), int(share.y * height)),
        QRect(int(-part.minPoint().x * width), int((part.maxPoint().y - 1.0) * height), int(width), int(height))};
    if (wanted.size.isEmpty())
        return;
    if (const CWzRasterImagePtr image = FindOrRender(drawable, wanted, static_cast<OdGiWorldDraw*>(GetWzViewGate())))
        DrawImage(object.origin + object.u * part.minPoint().x + object.v * part.minPoint().y,
                  object.u * (share.x / image->pixelWidth()), object.v * (share.y / image->pixelHeight()), image.get(),
                  nullptr, 0, false, kNeutralBrightness, kNeutralContrast, 0.0, nullptr);
}

OdSmartPtr<OdGiRasterImage> CWzGLContext::ConvertToTexture(const OdGiRasterImage* image, int sizeLimit)
{
    return CWzGLTextureBuffer::ConvertToTexture(image, sizeLimit);
}
