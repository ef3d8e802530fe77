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

/// Where the screen lies within the object's unit square.
OdGeExtents2d VisiblePart(const Placement& object, const CWzGLContext& context)
{
    const OdGeMatrix3d eyeToUnit =
        OdGeMatrix3d().setCoordSystem(object.origin, object.u, object.v, object.u.crossProduct(object.v)).inverse() *
        context.GetWzGsMatrixCalculator().GetEyeToModelMatrix();
    const OdGeExtents2d& screen = context.GetViewDrawInfo()->GetVisibleScreenRectInViewCoordinates();
    OdGeExtents3d box({screen.minPoint(), 0.0}, {screen.maxPoint(), 0.0});
    box.transformBy(eyeToUnit);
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
    const OdGeMatrix3d toEye = GetWzGsMatrixCalculator().GetModelToEyeMatrix();
    const OdGeVector3d eyeU = toEye * u;
    const OdGeVector3d eyeV = toEye * v;
    if (!eyeU.isParallelTo(OdGeVector3d::kXAxis) || !eyeV.isParallelTo(OdGeVector3d::kYAxis))
        return;

    // A mirrored object still reads upright and from the left.
    Placement object{origin, u, v};
    if (eyeU.x < 0.0)
        object = {object.origin + u, -u, object.v};
    if (eyeV.y < 0.0)
        object = {object.origin + v, object.u, -v};

    const OdGeMatrix3d toWindow = GetOutputToWindowMatrix();
    const double width = std::abs(wzRound(toWindow(0, 0) * eyeU.x));
    const double height = std::abs(wzRound(toWindow(1, 1) * eyeV.y));
    OdGeExtents2d part = VisiblePart(object, *this);
    const bool fitsPixels = std::max(width, height) < std::numeric_limits<int>::max();
    if (!fitsPixels || !(part.diagonal().x > 0.0 && part.diagonal().y > 0.0))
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
