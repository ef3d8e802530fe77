#pragma once

#include "common/WzExport.h"
#include "kernel/WzImageAdjustment.h"

#include <QImage>
#include <QObject>
#include <QSharedPointer>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class CWzGL;
class CWzGLPlatformContextImpl;
class OdGeExtents3d;
class OdGiRasterImage;

namespace WzScaleWorker
{
class ScalerTask;

/// One tile of a level. The tiles of a one-bit level share textures, each in its own plane of the texels' bits.
struct Data
{
    static constexpr std::uint16_t kNoFilter = 0xFFFF;

    /// The tile's texture must be bound.
    void ApplyMagFilter(CWzGL& api, bool nearest);

    std::uint32_t texture = 0; ///< 0 until it is uploaded.
    std::int32_t planeIndex = -1;
    std::int32_t planeCount = -1;
    std::uint16_t defaultMagFilter = kNoFilter;
    std::uint16_t currentMagFilter = kNoFilter;
};

/// One level of a raster image's pyramid: the image at one size, cut into square tiles from its top left corner.
/// It gets its pixels from the image or from a scaling task, and uploads a tile when that is first in view.
/// Extents are in pixels of the source image. Used on the thread of its platform context.
class WZRENDER_EXPORT Cache : public QObject
{
    Q_OBJECT

public:
    Cache(CWzGLPlatformContextImpl* context, QSize sourceSize, QSize size, int largestTileEdge);
    ~Cache() override;

    QSize GetSize() const { return m_size; }
    /// Source pixels for each pixel of the level.
    QSizeF GetScale() const { return m_scale; }
    int GetTileEdge() const { return m_tileEdge; }
    /// The numbers of tiles across and down.
    QSize GetGrid() const { return m_grid; }
    Data& GetTile(int column, int row) { return m_tiles[std::size_t(column) * m_grid.height() + row]; }
    /// The pixels of the level that the tile in a column and a row holds.
    QRect PixelsOf(QPoint cell) const;
    /// Bits for each pixel; -1 until the level has had its pixels.
    int GetDepth() const { return m_depth; }
    /// In a one-bit level the rarer value is the ink. A reduced copy of a one-bit image has the ink of the image.
    bool AreSetBitsMarked() const { return m_areSetBitsMarked.value_or(false); }
    /// Whether the level is a reduced copy of a one-bit image: its texels hold greys, and as alpha the share of ink.
    bool IsReducedOneBit() const { return m_depth != 1 && m_areSetBitsMarked.has_value(); }
    /// The bits of a texel that each plane of a one-bit texture takes.
    int GetBitsPerPlane() const { return m_bitsPerPlane; }

    /// The columns and rows that meet the extents; empty when there are none.
    QRect GetVisibleTileRange(const OdGeExtents3d& extents) const;
    bool AreTilesReady(const OdGeExtents3d& extents) const;
    /// Uploads the tiles that meet the extents. Without `wait` it leaves scaling to the workers, and uploads only a
    /// few tiles; it then answers false, and the views are redrawn when there is more to show.
    bool UpdateTextures(const OdGiRasterImage* image, const Cache* baseLevel, const OdGeExtents3d& extents, bool wait,
                        bool plotting);

    /// For a layer without the image programs, which cannot adjust colours as it draws: records of the tiles whose
    /// textures hold the colours adjusted, column after column as the tiles are. They are kept with the level, so
    /// that a redraw with the same adjustment makes nothing.
    using AdjustedTiles = std::vector<Data>;
    AdjustedTiles& GetAdjustedTiles(const CWzImageAdjustment& adjustment);
    /// The adjusted record of a tile that has its texture, which is made from that one when first asked for.
    Data& GetAdjustedTile(AdjustedTiles& tiles, const CWzImageAdjustment& adjustment, int column, int row);

public slots:
    /// Has the active document redrawn.
    void Invalidate();

private:
    bool ObtainPixels(const OdGiRasterImage* image, bool wait, bool plotting);
    bool UploadColourTiles(const QRect& range, int budget);
    bool UploadMonochromeTiles(const QRect& range, int budget);
    std::uint32_t UploadPlanes(std::size_t firstTile, std::size_t count) const;
    QPoint CellOf(std::size_t tile) const { return {int(tile / m_grid.height()), int(tile % m_grid.height())}; }

    CWzGLPlatformContextImpl* const m_context;
    const QSize m_size;
    const QSizeF m_scale;
    const int m_tileEdge;
    const QSize m_grid;
    const int m_bitsPerPlane;
    int m_depth = -1;
    std::optional<bool> m_areSetBitsMarked;
    std::vector<Data> m_tiles; ///< Column after column.
    std::map<CWzImageAdjustment, AdjustedTiles> m_adjustedTiles;
    QImage m_pixels; ///< Kept until every tile is uploaded, so that panning does not scale again.
    QSharedPointer<ScalerTask> m_task;
};
} // namespace WzScaleWorker
