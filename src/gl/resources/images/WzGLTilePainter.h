#pragma once

#include "kernel/WzImageAdjustment.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <QRect>

#include <array>
#include <cstdint>
#include <optional>

class CWzGL;
class IWzGLDrawClient;

namespace WzScaleWorker
{
class Cache;
struct Data;
} // namespace WzScaleWorker

/// Draws the tiles of one level of a raster image, within a pass whose layer holds the image's parameters.
/// While it lives the layer is set up for the image: with the image programs where they can be used, else with
/// fixed-function texturing and the alpha test.
class CWzGLTilePainter
{
public:
    /// `ink` is the colour of the marks of a one-bit image.
    CWzGLTilePainter(CWzGL& api, const WzScaleWorker::Cache& baseLevel, bool isMonochrome, std::uint32_t ink);
    ~CWzGLTilePainter();

    /// The matrix leads from source pixels to model coordinates; the scale is in device pixels for each source pixel.
    void DrawTiles(WzScaleWorker::Cache& level, const QRect& range, const OdGeMatrix3d& toModel, double neededScale);

private:
    Q_DISABLE_COPY_MOVE(CWzGLTilePainter)

    /// What the texels of a colour level must have done to their colours before the fixed-function pipeline draws
    /// them; nothing where the image programs adjust them, or where there is nothing to adjust.
    std::optional<CWzImageAdjustment> TexelAdjustment(const WzScaleWorker::Cache& level) const;
    void SetQuad(const WzScaleWorker::Cache& level, QPoint cell, const OdGeMatrix3d& toLayer);
    bool Blends() const;
    void DrawQuad();
    void DrawColourTile();
    void DrawGreyTile(double scaleRatio);
    void DrawOneBitTile(const WzScaleWorker::Data& tile, int bitsPerPlane);
    /// The texels that have the tile's ink, or those that have its paper.
    void DrawPlane(const WzScaleWorker::Data& tile, int bitsPerPlane, bool isInk);
    /// The background, at the image's opacity.
    std::uint32_t PaperColour() const;
    /// Across the whole tile, unless the image is transparent.
    void DrawPaper();
    /// Writes only the alpha channel, so that the stored picture is opaque under the image.
    void DrawAlphaPass(bool writesDepth);
    void SetGate(float reference);

    CWzGL& m_api;
    IWzGLDrawClient* const m_client;
    const WzScaleWorker::Cache& m_baseLevel;
    const bool m_isMonochrome;
    const bool m_usesPrograms;
    const std::uint32_t m_ink;
    const std::uint32_t m_colourBefore;
    OdGeMatrix3d m_modelToLayer; ///< The identity where the layer transforms.
    std::array<OdGePoint3d, 4> m_corners;
    std::array<float, 8> m_texCoords{};
};
