#pragma once

#include "groupedgeometry/items/WzGsSimpleItem.h"
#include "sdk/rx/OdRxObject.h"

class OdGiRasterImage;

/// A cached raster image. It holds a reference to the image, which on the first draw it exchanges for a kernel image
/// of the same pixels, the form that the renderers keep textures for.
class WZRENDER_EXPORT CWzGsImageItem final : public CWzGsSimpleItem
{
public:
    CWzGsImageItem();
    /// `u` and `v` span one pixel, and the boundary is in pixels.
    CWzGsImageItem(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                   bool transparency, double brightness, double contrast, double fade, float drawOrder);
    CWzGsImageItem(const CWzGsImageItem& other);
    ~CWzGsImageItem() override;

    void TransformBy(const OdGeMatrix3d& matrix) override;
    /// Grows `extents`; false without an image.
    bool GetExtents(OdGeExtents3d& extents, const CWzView* view = nullptr,
                    const CWzGsNodeModifier* modifier = nullptr) override;
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) override;
    /// The record names the image, so it can be read back only if someone else keeps the image alive.
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    int GetKind() const override { return kImage; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    void EnsureKernelImage();

    OdGePoint3d m_origin;
    OdGeVector3d m_u;
    OdGeVector3d m_v;
    OdSmartPtr<OdGiRasterImage> m_image;
    OdGePoint2dArray m_boundary;
    OdGePoint2dArray m_extraContour;
    bool m_transparency = false;
    double m_brightness = 0.0;
    double m_contrast = 0.0;
    double m_fade = 0.0;
};
