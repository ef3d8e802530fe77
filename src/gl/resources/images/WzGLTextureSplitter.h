#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/rx/OdArray.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <span>

class CWzGL;
class CWzGLPlatformContextImpl;
class CWzGsMetafileContext;
class OdGeExtents3d;
class OdGiRasterImage;

namespace WzScaleWorker
{
class Cache;
}

/// Where and how a raster image is drawn.
struct CWzGLImageDrawing
{
    /// In world coordinates: the lower left corner, one pixel to the right, one pixel up.
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    /// In pixels from the centre of the top left one. Two points span a rectangle; fewer do not clip.
    std::span<const OdGePoint2d> boundary;
    /// When given together with a boundary, what lies outside this polygon is kept instead.
    const OdArray<OdGePoint2d>* invertedClip = nullptr;
    bool transparency = false;
    double brightness = 50.0;
    double contrast = 50.0;
    double fade = 0.0;
    double opacity = 1.0;
};

/// Draws one raster image from a pyramid of reduced copies, each cut into tiles that become textures when they are
/// first seen. On screen a coarser level stands in until the worker threads have scaled the right one.
/// Owned by a platform context. It does not keep the image, which each call is given again.
class WZRENDER_EXPORT CWzGLTextureSplitter
{
public:
    /// By nominal scale: 1 for the image itself, less for the reduced copies.
    using Levels = std::map<double, std::unique_ptr<WzScaleWorker::Cache>>;

    explicit CWzGLTextureSplitter(CWzGLPlatformContextImpl* context);
    ~CWzGLTextureSplitter();

    void BuildLevels(const OdGiRasterImage* image);
    const Levels& GetLevels() const { return m_levels; }
    /// Null for an image without pixels.
    WzScaleWorker::Cache* GetBaseLevel() const;
    /// Whether the image is a kernel image that still has the pixels that the levels were built for.
    bool IsBuiltFor(const OdGiRasterImage* image) const;

    /// Within a pass of the draw context on the given layer.
    void Draw(CWzGsMetafileContext* drawContext, CWzGL* api, const OdGiRasterImage* image,
              const CWzGLImageDrawing& drawing);

    /// The level to draw at so many device pixels for each source pixel, with its tiles inside the extents uploaded.
    WzScaleWorker::Cache* PrepareLevel(const OdGiRasterImage* image, double neededScale,
                                       const OdGeExtents3d& pixelExtents, bool plotting);

private:
    WzScaleWorker::Cache* FindReadyLevel(double neededScale, const OdGeExtents3d& pixelExtents) const;

    CWzGLPlatformContextImpl* const m_context;
    Levels m_levels;
    qint64 m_pixelsKey = 0;
};
