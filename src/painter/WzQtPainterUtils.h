#pragma once

// Clipping a painter, and a draw context with it, to what a view may show.

#include "common/WzExport.h"
#include "sdk/db/views/OdDbPlotSettings.h"
#include "sdk/ge/OdGePoint2d.h"

#include <QPainterPath>

class CWzGsMetafileContext;
class CWzViewImpl;
class OdGeMatrix3d;
class QColor;
class QImage;
class QPainter;

namespace WzQtPainterUtils
{
enum ClipMode : std::uint32_t
{
    kClipContextToPlotArea = 0x1,
    kClipContextToViewport = 0x2,
    kClipPainterToPlotArea = 0x4,
    kClipPainterToViewport = 0x8,
    kClipAll = 0xF
};

/// Clips to the plot area of the view's device and to the view's outline. Any argument may be null; the context's clips
/// are its caller's to pop. While print debugging is on, the painter gets frames drawn in place of its clips.
WZRENDER_EXPORT void SetClip(const OdSmartPtr<CWzViewImpl>& view, CWzGsMetafileContext* context, QPainter* painter,
                             ClipMode mode);
/// Shifts an output matrix by the part of a pixel by which the painter's engine draws beside the others.
WZRENDER_EXPORT void SetOsCorrections(QPainter* painter, OdGeMatrix3d& matrix);
/// A page's orientation gives the quarter turns; this adds the half turn, about a point, that two rotations need.
WZRENDER_EXPORT void SetRotation(QPainter* painter, OdDbPlotSettings::PlotRotation rotation, double x, double y);

QPainterPath ClosedPath(const OdGePoint2dArray& points);
} // namespace WzQtPainterUtils

constexpr int kWzMaskByColor = 1; ///< The pixels of the given colour, unless that is opaque.
constexpr int kWzMaskByAlpha = 2; ///< The pixels that are not transparent.

/// Narrows a painter's clip to a mask of an image, of which `size` pixels are laid over the target rectangle.
WZRENDER_EXPORT void wzSetClipMask(int mode, const QColor& color, const QImage& image, QPainter* painter,
                                   const QRectF& target, const QSizeF& size);
