#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/rx/OdRxObject.h"

#include <QColor>
#include <QRectF>

class OdGiRasterImage;
class QPainter;

/// What is needed to paint one raster image.
struct CWzRasterDrawData
{
    static constexpr double kNeutral = 50.0;

    const OdGiRasterImage* image = nullptr;
    QPainter* painter = nullptr;
    OdGeMatrix3d transform; ///< Image pixels, rows counted from the top, to the painter's coordinates.
    QColor foreground;      ///< Of the set bits of a one-bit image.
    /// Of its clear bits, and what fading tends to. Alpha 0 lets the image's transparency show; otherwise this
    /// colour lies behind it.
    QColor background;
    double brightness = kNeutral; ///< This and the next two run from 0 to 100.
    double contrast = kNeutral;
    double fade = 0.0;
};

/// The protocol extension through which a `CWzRasterImage` is painted with QPainter.
class CWzExtendedRasterPE : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CWzExtendedRasterPE);

    /// Paints the part of the image that a clip boundary can show; the caller clips the painter to the boundary
    /// itself. The points name pixel centres. Without them the whole image is painted.
    virtual void DrawImage(const CWzRasterDrawData& data, const OdGePoint2d* boundary, OdUInt32 count) const;
    virtual void DrawImageRect(const CWzRasterDrawData& data, const QRectF& source) const;
};
