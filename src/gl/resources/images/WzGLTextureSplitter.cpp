/*
 * Draws a raster image from levels of decreasing size, kept in a map sorted by scale. BuildLevels
 * must have run before Draw has anything to show. Draw works out how many device pixels a source
 * pixel covers and which pixels are in view, pushes the clip, lets PrepareLevel choose a level and
 * upload its tiles, and hands that level to a tile painter. Source pixels, with rows counted from
 * the top, are the common coordinates of clip, extents and tiles.
 */
#include "gl/resources/images/WzGLTextureSplitter.h"

#include "gl/api/WzGL.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/images/WzGLTilePainter.h"
#include "gl/resources/images/WzScaleWorkerCache.h"
#include "kernel/WzGLTiledTexture.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzRasterImageCache.h"
#include "kernel/WzTestUtils.h"
#include "kernel/WzView.h"
#include "views/context/WzGsMetafileContext.h"

#include <QScopeGuard>

using WzScaleWorker::Cache;

namespace
{
/// The sides of a reduced level are multiples of this, and longer.
constexpr int kLevelGrain = 8;
/// No reduced level is made that fits into a square of this edge.
constexpr int kSmallLevelEdge = 256;

/// 0 for an image of another class.
qint64 PixelsKeyOf(const OdGiRasterImage* image)
{
    // A QImage changes its cache key when its pixels are modified, while plain copies share it, so
    // equal keys mean equal pixels.
    const CWzRasterImagePtr kernelImage = CWzRasterImage::cast(image);
    return kernelImage ? kernelImage->GetQImage().cacheKey() : 0;
}

/// From source pixels, with rows counted from the top, to world coordinates.
OdGeMatrix3d ImageToWorld(const CWzGLImageDrawing& drawing, int height)
{
    // The third axis is perpendicular to the image, which keeps the matrix invertible as long as u
    // and v are not parallel. Draw turns parallel ones away beforehand.
    const OdGeVector3d normal = drawing.u.normal().crossProduct(-drawing.v.normal());
    // Rows run downwards, so the system starts at the top left corner and steps by -v. With a
    // height of 100, row 0 lies at origin + 100 v and row 100 at the origin.
    return OdGeMatrix3d().setCoordSystem(drawing.origin + drawing.v * height, drawing.u, -drawing.v, normal);
}

/// Device pixels for each source pixel.
double ComputeImageScale(const OdGeMatrix3d& imageToDevice, QSize size)
{
    const auto lengthTo = [&](double x, double y) {
        return (imageToDevice * OdGePoint3d(x, y, 0))
            .convert2d()
            .distanceTo((imageToDevice * OdGePoint3d()).convert2d());
    };
    // The larger ratio wins, so that the less reduced direction keeps its detail: 1000 x 500
    // pixels shown on 500 x 400 give 0.5 and 0.8, hence 0.8.
    return std::max(lengthTo(size.width(), 0) / size.width(), lengthTo(0, size.height()) / size.height());
}

/// The part of the image that the pass may show, in source pixels.
OdGeExtents3d VisiblePixels(const CWzGsMetafileContext& context, const OdGeMatrix3d& imageToWorld)
{
    OdGeExtents3d extents = context.GetActiveAreaEye();
    // The result is a box along the pixel axes, so for a rotated image it takes in more than is
    // really visible.
    extents.transformBy(imageToWorld.inverse() * context.GetWzGsMatrixCalculator().GetEyeToWorldMatrix());
    return extents;
}

// Returns whether a clip was pushed, which the caller must then pop.
bool PushImageClip(CWzGsMatrixCalculator& matrices, const CWzGLImageDrawing& drawing, const OdGeMatrix3d& imageToModel,
                   QSize size)
{
    if (drawing.boundary.size() < 2)
        return false;

    OdGePoint2dArray polygon;
    // The points count from the centre of the first pixel, source pixels from its corner: (-0.5,
    // -0.5) becomes (0, 0).
    for (const OdGePoint2d& point : drawing.invertedClip ? std::span(*drawing.invertedClip) : drawing.boundary)
        polygon.push_back({point.x + 0.5, point.y + 0.5});
    polygon = CLIP_INFO::PreparePointsFromBoundary(polygon);

    OdGiClipBoundary boundary;
    boundary.m_vNormal = OdGeVector3d::kZAxis;
    boundary.m_xToClipSpace = imageToModel.inverse();
    boundary.m_Points = polygon;
    OdGiInvertedClipBoundary outside;
    if (drawing.invertedClip)
    {
        outside.setInvertedClipBoundary(polygon);
        // The polygon moves to the contours, and the outer boundary becomes a rectangle one pixel
        // larger than the image on each side, which cuts nothing off it.
        boundary.m_Points =
            CLIP_INFO::PreparePointsFromBoundary({{-1.0, -1.0}, {size.width() + 1.0, size.height() + 1.0}});
    }
    const OdGiAbstractClipBoundary* contours = drawing.invertedClip ? &outside : nullptr;
    matrices.PushClipBoundary(CLIP_INFO(boundary, matrices.GetModelToOutputMatrix(), contours), contours);
    return true;
}

void StoreImageParameters(CWzGLTraits& traits, const CWzGLImageDrawing& drawing)
{
    traits.imageTransparency = drawing.transparency;
    traits.imageBrightness = float(drawing.brightness);
    traits.imageContrast = float(drawing.contrast);
    traits.imageFade = float(drawing.fade);
    traits.imageOpacity = float(drawing.opacity);
}
} // namespace

CWzGLTextureSplitter::CWzGLTextureSplitter(CWzGLPlatformContextImpl* context) : m_context(context) {}

CWzGLTextureSplitter::~CWzGLTextureSplitter() = default;

Cache* CWzGLTextureSplitter::GetBaseLevel() const
{
    return m_levels.empty() ? nullptr : m_levels.rbegin()->second.get();
}

bool CWzGLTextureSplitter::IsBuiltFor(const OdGiRasterImage* image) const
{
    // Without the test for 0, an image of another class would match a splitter that has no key
    // yet.
    return m_pixelsKey != 0 && m_pixelsKey == PixelsKeyOf(image);
}

void CWzGLTextureSplitter::BuildLevels(const OdGiRasterImage* image)
{
    m_levels.clear();
    m_pixelsKey = PixelsKeyOf(image);
    const QSize sourceSize(int(image->pixelWidth()), int(image->pixelHeight()));
    if (sourceSize.isEmpty())
        return;

    const int tileEdge = std::min<int>(CWzGLDriverInfo::glMaxTextureSize(m_context->CurrentProfile()),
                                       CWzGLTiledTexture::kTextureSizeLimit);
    const bool isMonochrome = image->colorDepth() == 1;
    QSize size = sourceSize;
    double key = 1.0;
    // The base is made in any case. A colour image of 1000 x 600 also gets 496 x 296 under key
    // 0.5; the next size, 248 x 144, no longer exceeds 256 and ends the loop. Keys are divided
    // exactly although sizes are rounded down, so they are only nominal scales.
    do
    {
        m_levels[key] = std::make_unique<Cache>(m_context, sourceSize, size, tileEdge);
        // A one-bit texture has mip levels, which serve in place of the first reduced copy.
        const int divisor = isMonochrome && size == sourceSize ? 4 : 2;
        size = QSize(size.width() / divisor / kLevelGrain, size.height() / divisor / kLevelGrain) * kLevelGrain;
        key /= divisor;
    } while (std::min(size.width(), size.height()) > kLevelGrain &&
             std::max(size.width(), size.height()) > kSmallLevelEdge);

    // Uploads nothing, but decides which bits are the ink, as the other levels must know.
    if (isMonochrome)
        GetBaseLevel()->UpdateTextures(image, nullptr, OdGeExtents3d(), false, false);
}

Cache* CWzGLTextureSplitter::FindReadyLevel(double neededScale, const OdGeExtents3d& pixelExtents) const
{
    Cache* ready = nullptr;
    for (const auto& [key, level] : m_levels)
    {
        // Later hits replace earlier ones, so the finest ready level wins. The first level above
        // the needed scale is still tried, but none beyond it.
        if (level->AreTilesReady(pixelExtents))
            ready = level.get();
        if (key > neededScale)
            break;
    }
    return ready;
}

Cache* CWzGLTextureSplitter::PrepareLevel(const OdGiRasterImage* image, double neededScale,
                                          const OdGeExtents3d& pixelExtents, bool plotting)
{
    Cache* const base = GetBaseLevel();
    if (!base)
        return nullptr;
    Cache* const coarsest = m_levels.begin()->second.get();
    // Strictly above the needed scale: with keys 0.25, 0.5 and 1, a scale of 0.3 takes 0.5 and a
    // scale of 0.5 takes 1. Above the last key the base serves.
    const auto finer = m_levels.upper_bound(neededScale);
    Cache* const wanted = finer != m_levels.end() ? finer->second.get() : base;

    // An image that the cache does not track loses its levels before the next draw, and a task's result with them.
    const bool isTracked = GetWzRasterImageCache() && IsBuiltFor(image);
    const bool wait = wanted == coarsest || plotting || CWzTestUtils::IsATFMode() || !isTracked;
    if (wanted->AreTilesReady(pixelExtents) || wanted->UpdateTextures(image, base, pixelExtents, wait, plotting))
        return wanted;

    if (Cache* ready = FindReadyLevel(neededScale, pixelExtents))
        return ready;
    // The last resort waits for its tiles, so the result is null only when there is no base level.
    coarsest->UpdateTextures(image, base, pixelExtents, true, false);
    return coarsest;
}

void CWzGLTextureSplitter::Draw(CWzGsMetafileContext* drawContext, CWzGL* api, const OdGiRasterImage* image,
                                const CWzGLImageDrawing& drawing)
{
    const Cache* base = GetBaseLevel();
    const CWzViewDrawInfo& info = *drawContext->GetViewDrawInfo();
    // Vectors that span no area would give a matrix without an inverse, which the extents and the
    // clip both need.
    if (!base || drawing.u.crossProduct(drawing.v).length() == 0.0)
        return;
    if (!info.GetWzView())
        throw OdError_NotThatKindOfClass();

    CWzGsMatrixCalculator& matrices = drawContext->GetWzGsMatrixCalculator();
    const OdGeMatrix3d imageToWorld = ImageToWorld(drawing, base->GetSize().height());
    const OdGeMatrix3d imageToModel = matrices.GetWorldToModelMatrix() * imageToWorld;
    const double neededScale =
        ComputeImageScale(info.GetWzView()->worldToDeviceMatrix() * imageToWorld, base->GetSize());
    const OdGeExtents3d pixelExtents = VisiblePixels(*drawContext, imageToWorld);

    drawContext->FlushAggregators();
    const bool isClipped = PushImageClip(matrices, drawing, imageToModel, base->GetSize());
    // Pops on every way out, exceptions included, but only what was pushed here.
    const auto popClip = qScopeGuard([&] {
        if (isClipped)
            matrices.PopClipBoundary();
    });

    Cache& level = *PrepareLevel(image, neededScale, pixelExtents, info.IsPlotGeneration());
    CWzGsTraitsCalculator& traits = drawContext->GetWzGsTraitsCalculator();
    traits.SA_setFillType(kOdGiFillAlways);
    // Must come before the painter is made, since its constructor already reads the transparency
    // to decide on blending.
    StoreImageParameters(api->GetTraits(), drawing);
    // The painter is a temporary: it sets up the layer, draws, and restores the state at the end
    // of this statement, while the clip is still in place.
    CWzGLTilePainter(*api, *base, image->colorDepth() == 1, traits.GetEffectiveColor())
        .DrawTiles(level, level.GetVisibleTileRange(pixelExtents), imageToModel, neededScale);
}
