// Raster images, and objects that paint themselves.

#include "kernel/WzExtendedRasterPE.h"
#include "kernel/WzGeomUtils.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "painter/WzGDIContext.h"
#include "painter/WzPainterHelpers.h"
#include "painter/WzQtPainterUtils.h"
#include "sdk/db/views/OdDbLayout.h"

#include <QPainterPath>

namespace
{
/// Zooming further into an embedded object magnifies its picture instead of asking for a larger one.
constexpr double kLongestOwnerDrawnSide = 4096.0;

bool HasPixels(const OdGiRasterImage* image)
{
    return image && image->pixelWidth() != 0 && image->pixelHeight() != 0;
}

QSize PixelSizeOf(const OdGeExtents3d& eyeBox, const CWzViewDrawInfo& info)
{
    const OdGeVector3d size =
        CWzGDIContext::GetGDIViewportMatrix(&info) * CWzGDIContext::GetGDIProjectionMatrix(&info) * eyeBox.diagonal();
    if (!size.isFinite())
        return {};
    const QSizeF exact(std::abs(size.x), std::abs(size.y));
    return (exact * std::min(1.0, kLongestOwnerDrawnSide / std::max(exact.width(), exact.height()))).toSize();
}
} // namespace

struct CWzGDIContext::ImageLook
{
    bool transparent;
    double brightness;
    double contrast;
    double fade;
};

void CWzGDIContext::PaintImage(const OdGiRasterImage& image, const OdGeMatrix3d& pixelToOutput,
                               const OdGePoint2d* boundary, std::uint32_t boundaryCount, const ImageLook& look)
{
    const OdSmartPtr<CWzExtendedRasterPE> extension = &image;

    const CWzPainterStateSaver saver(*m_painter);
    ClipToBlockBoundaries();
    OdGePoint2dArray outline;
    for (const OdGePoint3d& corner : CWzGeomUtils::GetImageBoundary(pixelToOutput, boundary, boundaryCount))
        outline.push_back(corner.convert2d());
    // A boundary that lies wholly behind the eye leaves nothing to see.
    if (boundary && boundaryCount > 0 && outline.isEmpty())
        return;
    if (!outline.isEmpty())
        m_painter->setClipPath(WzQtPainterUtils::ClosedPath(outline), Qt::IntersectClip);

    QColor background = wzToQColor(GetViewDrawInfo()->GetBackground(), false);
    if (look.transparent)
        background.setAlpha(0);
    // The entity's transparency covers the whole picture, the paper of a one-bit image too, and not its ink twice.
    QColor ink = m_painter->pen().color();
    ink.setAlpha(UINT8_MAX);
    m_painter->setOpacity(m_painter->opacity() * FillAlpha() / UINT8_MAX);
    // The PDF engine would apply the alpha of the entity's translucent brush to the picture once more.
    m_painter->setBrush(Qt::NoBrush);
    extension->DrawImage({&image, m_painter, pixelToOutput, ink, background, look.brightness, look.contrast, look.fade},
                         boundary, boundaryCount);
}

void CWzGDIContext::DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                              const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                              bool transparent, double brightness, double contrast, double fade,
                              const OdGePoint2dArray*)
{
    if (GetViewDrawInfo()->IsDrawSkipped() || !HasPixels(image))
        return;
    SaveVisiblePoint();
    if (!GetViewDrawInfo()->IsDragging())
        PaintImage(*image,
                   GetWzGsMatrixCalculator().GetModelToOutputMatrix() *
                       CWzGeomUtils::GetPixelToModelTransform(origin, u, v, image->pixelHeight()),
                   boundary, boundaryCount, {transparent, brightness, contrast, fade});
    DrawImageFrame(origin, u, v, image, boundary, boundaryCount);
}

void CWzGDIContext::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                                    bool transparent, double brightness, double contrast, double fade)
{
    if (!HasPixels(image))
        return;
    SaveVisiblePoint();
    if (!GetViewDrawInfo()->IsDragging())
        PaintImage(*image, CWzGeomUtils::GetPixelToModelTransform(origin, u, v, image->pixelHeight()), boundary,
                   boundaryCount, {transparent, brightness, contrast, fade});
    // The frame, as DrawImage draws it; DrawImageFrame would send these output coordinates through the conveyor a
    // second time.
    if (ShowsImageFrames())
        OdGiGeometrySimplifier::rasterImageProc(origin, u, v, image, boundary, boundaryCount);
}

void CWzGDIContext::wz_rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                                     bool transparent, double brightness, double contrast, double fade)
{
    // In perspective the conveyor would hand on only the image's corner and its sides there, which cannot tell where
    // the far corners lie; drawn in model coordinates, the whole image goes through the projection as the cached one
    // does.
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    if (info.IsPerspective() && !info.UseGsModel())
        return DrawImage(origin, u, v, image, boundary, boundaryCount, transparent, brightness, contrast, fade,
                         nullptr);
    CWzGsMetafileContext::wz_rasterImageDc(origin, u, v, image, boundary, boundaryCount, transparent, brightness,
                                           contrast, fade);
}

void CWzGDIContext::wz_ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                   const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping)
{
    if (GetViewDrawInfo()->UseGsModel())
        CWzGsMetafileContext::wz_ownerDrawDc(origin, u, v, drawable, dcAligned, allowClipping);
    else
        DrawOwnerDrawDc(origin, u, v, drawable, dcAligned, allowClipping);
}

/// On a printer's device context an object paints in its place on the page; elsewhere it fills an image.
QRect CWzGDIContext::OwnerDrawnPlacement(const OdGePoint3d& origin, const OdGePoint3d& opposite,
                                         const QSize& size) const
{
    const OdDbLayoutPtr layout = OdDbLayout::cast(GetViewDrawInfo()->GetLayoutId().openObject());
    const bool isUpsideDown = layout && layout->plotRotation() >= OdDbPlotSettings::k180degrees;
    if (isUpsideDown || !WzGdi::GetPrintEngineDC(*m_painter))
        return {{}, size};
    const OdGeMatrix3d& toOutput = GetWzGsMatrixCalculator().GetModelToOutputMatrix();
    return QRectF(wzToQPoint(toOutput * origin), wzToQPoint(toOutput * opposite)).normalized().toRect();
}

void CWzGDIContext::DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdGiSelfGdiDrawable* drawable, bool, bool)
{
    if (GetViewDrawInfo()->IsDrawSkipped())
        return;
    SaveVisiblePoint();

    const OdGePoint3d corners[] = {origin, origin + u, origin + u + v, origin + v};
    const QSize size =
        PixelSizeOf(GetTriStripeExtents(std::size(corners), corners, GetWzGsMatrixCalculator().GetModelToEyeMatrix()),
                    *GetViewDrawInfo());
    const CWzRasterImagePtr picture = GetWzSystemServices()->CreateRasterImage();
    const OdGiViewportDraw* pass = GetWzViewGate();
    if (!size.isEmpty() && picture->RenderOwnerDrawn(size.width(), size.height(), drawable,
                                                     OwnerDrawnPlacement(origin, origin + u + v, size), pass))
        DrawImage(origin, u / picture->pixelWidth(), v / picture->pixelHeight(), picture, nullptr, 0, false,
                  CWzRasterDrawData::kNeutral, CWzRasterDrawData::kNeutral, 0.0, nullptr);
}
