/*
 * Turns one size of a raster image into GL textures, tile by tile, as the tiles come into view.
 * UpdateTextures leads: ObtainPixels takes the pixels as they are, scales them on the spot or
 * leaves that to a worker, and one of two upload paths then fills the tiles, a one-bit level being
 * packed as bit planes with several tiles to a texture. While pixels or uploads are outstanding
 * the call answers false, and a later draw carries on from what m_task, m_pixels and m_tiles hold.
 * A reduced level takes its choice of ink from the base level, which must have had its pixels
 * first.
 */
#include "gl/resources/images/WzScaleWorkerCache.h"

#include "common/WzCustomEvent.h"
#include "gl/resources/WzGLContextRef.h"
#include "gl/resources/buffers/WzGLTextureBinding.h"
#include "gl/resources/driver/WzDriverBlacklist.h"
#include "gl/resources/images/WzScalerTask.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <bit>
#include <limits>
#include <ranges>

namespace WzScaleWorker
{
namespace
{
/// So many textures a draw uploads at most, unless it waits.
constexpr int kUploadBudget = 17;
constexpr int kBitsPerByte = 8;
constexpr int kLargestChannel = 255;
/// The ink of a reduced one-bit level is strengthened by the reduction less this, so that lines stay in sight.
constexpr double kReductionAllowance = 0.5;

/// Lets GL read rows that are not padded.
class TightUnpackingScope
{
public:
    explicit TightUnpackingScope(CWzGL& api) : m_api(api)
    {
        // With GL's default alignment of 4, the 2-byte rows of a 2x2 one-channel level would be
        // read as 4 bytes apart, past the end of its data.
        api.glGetIntegerv(GL_UNPACK_ALIGNMENT, &m_alignment);
        api.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightUnpackingScope() { m_api.glPixelStorei(GL_UNPACK_ALIGNMENT, m_alignment); }

private:
    CWzGL& m_api;
    GLint m_alignment = 0;
};

/// The first and the last of a row of tiles that meet an interval; a tile counts a pixel more on each side.
std::pair<int, int> OverlappingTiles(int count, double tileLength, double low, double high)
{
    // With 4 tiles of length 256 and the interval 300 to 520, tile 0 ends at 257 and tile 3 starts
    // at 767, so the answer is {1, 2}. When no tile meets the interval, first ends up greater than
    // last, which the caller takes as empty.
    const auto overlaps = [=](int tile) {
        return tile * tileLength - 1.0 < high && low < (tile + 1) * tileLength + 1.0;
    };
    int first = 0;
    int last = count - 1;
    while (first <= last && !overlaps(first))
        ++first;
    while (first <= last && !overlaps(last))
        --last;
    return {first, last};
}

QImage PixelsOfImage(const OdGiRasterImage* image)
{
    if (const CWzRasterImagePtr kernelImage = CWzRasterImage::cast(image))
        return kernelImage->GetQImage();
    // An image of another class is copied into a kernel image to get at its pixels; if the copy
    // fails, the null result makes ObtainPixels fail too.
    const CWzRasterImagePtr copy = GetWzSystemServices()->CreateRasterImage();
    return copy->CopyFrom(*image) ? copy->GetQImage() : QImage();
}

/// The bits of a row's byte that are pixels.
std::uint8_t ValidBits(int byteIndex, int width)
{
    // For a row 10 pixels wide, byte 1 holds 2 pixels: 0xFF00 >> 2 is 0x3FC0, cut to 0xC0, the two
    // highest bits. A full byte gives 0xFF.
    return std::uint8_t(0xFF00 >> std::min(width - byteIndex * kBitsPerByte, kBitsPerByte));
}

bool AreSetBitsRarer(const QImage& image)
{
    qint64 setBits = 0;
    for (int row = 0; row < image.height(); ++row)
    {
        const uchar* bytes = image.constScanLine(row);
        for (int index = 0; index * kBitsPerByte < image.width(); ++index)
            setBits += std::popcount(std::uint8_t(bytes[index] & ValidBits(index, image.width())));
    }
    // A tie counts as not rarer, so with exactly half the bits set the clear bits become the ink.
    return 2 * setBits < qint64(image.width()) * image.height();
}

/// The texels of a tile. The last row and column are repeated, so that filtering mixes no black into the edge.
QImage TileTexels(const QImage& level, const QRect& area, int edge)
{
    // A palette can hold alpha as well as a 32-bit pixel can.
    const auto format = level.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888;
    // The second copy pads a tile at the right or bottom border to the full square. It comes after
    // the conversion, so the padding is already made of 32-bit texels.
    QImage texels = level.copy(area).convertToFormat(format).copy(0, 0, edge, edge);
    if (texels.isNull())
        return texels;
    const auto line = [&texels](int row) { return reinterpret_cast<std::uint32_t*>(texels.scanLine(row)); };
    // One repeated column is enough, as linear filtering reaches no further than the neighbouring
    // texel. In a tile 100 wide with an edge of 128, column 100 gets the texels of column 99.
    for (int row = 0; area.width() < edge && row < area.height(); ++row)
        line(row)[area.width()] = line(row)[area.width() - 1];
    // This follows the columns and copies the whole row, so the texel at the corner is repeated as
    // well.
    if (area.height() < edge)
        std::copy_n(line(area.height() - 1), edge, line(area.height()));
    return texels;
}

/// Puts into the alpha of each texel of a reduced one-bit level the share of it that is ink, as the monochrome
/// program reckons it from the greys, so that the fixed-function pipeline can ink the level in any colour. The share
/// is stored scaled down, since it is strengthened before filtering and limited to full cover only after it. The copy
/// was scaled from white paper and black set bits.
void StoreInkShares(QImage& texels, bool areSetBitsMarked, double scaleRatio)
{
    constexpr int kAlphaByte = 3;
    constexpr int kBytesPerTexel = 4;
    // At a reduction of 4 the factor is 3.5 before the division: a texel a quarter covered by ink
    // comes to 0.875 of full cover once the scale is multiplied back in.
    const double strength = (scaleRatio - kReductionAllowance) / CWzGL::kTextureAlphaScale;
    for (int row = 0; row < texels.height(); ++row)
    {
        std::uint8_t* texel = texels.scanLine(row);
        for (int column = 0; column < texels.width(); ++column, texel += kBytesPerTexel)
        {
            const double grey = double(texel[0] + texel[1] + texel[2]) / (3.0 * kLargestChannel);
            // Set bits were scaled as black, so darkness is their share; when the clear bits are
            // the ink, the brightness is the share.
            const double ink = areSetBitsMarked ? 1.0 - grey : grey;
            texel[kAlphaByte] = std::uint8_t(std::lround(std::clamp(ink * strength, 0.0, 1.0) * kLargestChannel));
        }
    }
}

/// The levels of a one-channel texture, into which several tiles of a one-bit image put their ink.
class MipChain
{
public:
    explicit MipChain(int edge) : m_edge(edge)
    {
        // The levels go down to 1x1, since GL treats a texture with a mipmap filter as incomplete
        // if any are missing. An edge of 256 gives 9 levels, all starting at zero.
        for (; edge > 0; edge /= 2)
            m_levels.emplace_back(std::size_t(edge) * edge);
    }

    void Mark(const QImage& image, const QRect& area, bool setBits, std::uint8_t planeBits)
    {
        // Whole bytes are read, so a tile has to start at a column divisible by 8.
        const int firstByte = area.left() / kBitsPerByte;
        const int byteCount = (area.width() + kBitsPerByte - 1) / kBitsPerByte;
        for (int y = 0; y < area.height(); ++y)
        {
            const uchar* bytes = image.constScanLine(area.top() + y) + firstByte;
            // The mask comes after the inversion; otherwise the unused bits at the end of a row
            // would turn into ink when clear bits are marked.
            for (int index = 0; index < byteCount; ++index)
                if (const std::uint8_t ink = (setBits ? bytes[index] : ~bytes[index]) & ValidBits(index, area.width()))
                    MarkByte(ink, index * kBitsPerByte, y, planeBits);
        }
    }

    void Upload(CWzGL& api) const
    {
        // A core profile has no GL_ALPHA textures, so the planes are then in the red channel.
        const GLenum format = api.IsCoreProfile() ? GL_RED : GL_ALPHA;
        const TightUnpackingScope unpacking(api);
        for (int level = 0; level < int(m_levels.size()); ++level)
            api.glTexImage2D(GL_TEXTURE_2D, level, GLint(format), m_edge >> level, m_edge >> level, 0, format,
                             GL_UNSIGNED_BYTE, m_levels[level].data());
    }

private:
    /// Each later bit of a byte reaches one level less, so that the coarsest levels do not fill up with ink.
    void MarkByte(std::uint8_t ink, int x, int y, std::uint8_t planeBits)
    {
        for (int bit = 0; bit < kBitsPerByte; ++bit)
        {
            // With 9 levels the first bit of a byte reaches all of them and the last one 2. In a
            // short chain the result could fall below 1, and the limit keeps each ink pixel in the
            // full-size level.
            const int reach = ink & (0x80 >> bit) ? std::max(int(m_levels.size()) - bit, 1) : 0;
            // Bits are only added, never cleared: one ink pixel marks the coarse texel above it,
            // so thin lines survive, and the other planes in the same texel are left alone.
            for (int level = 0; level < reach; ++level)
                m_levels[level][std::size_t(m_edge >> level) * (y >> level) + ((x + bit) >> level)] |= planeBits;
        }
    }

    const int m_edge;
    std::vector<std::vector<std::uint8_t>> m_levels;
};
} // namespace

void Data::ApplyMagFilter(CWzGL& api, bool nearest)
{
    // The filter last set is remembered for each tile, so GL is called only on a change.
    const std::uint16_t wanted = nearest ? GL_NEAREST : defaultMagFilter;
    if (std::exchange(currentMagFilter, wanted) != wanted)
        api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, wanted);
}

// A size of 1000x300 with a largest edge of 256 gives tiles of 256 in a grid of 4x2. The grid is
// computed from the tile edge and the tile records from the grid, so the members must stay
// declared in that order. Neither side of the size may be 0.
Cache::Cache(CWzGLPlatformContextImpl* context, QSize sourceSize, QSize size, int largestTileEdge)
    : m_context(context), m_size(size),
      m_scale(double(sourceSize.width()) / size.width(), double(sourceSize.height()) / size.height()),
      m_tileEdge(std::min(CWzGLBuffer::GetNextPowerOfTwo(std::max(size.width(), size.height())), largestTileEdge)),
      m_grid((size.width() + m_tileEdge - 1) / m_tileEdge, (size.height() + m_tileEdge - 1) / m_tileEdge),
      // Some Intel drivers lose the lowest bit of a texel.
      m_bitsPerPlane(CWzDriverBlacklist::IsIntelMonochromeTextures() ? 2 : 1),
      m_tiles(std::size_t(m_grid.width()) * m_grid.height())
{
    if (!g_scaleWorkers.isRunning())
        g_scaleWorkers.restart();
}

Cache::~Cache()
{
    // The worker shares ownership, so a task it is executing outlives the level and scales to its
    // end; its finished signal then reaches nobody, as the connection goes with this object.
    if (m_task)
        m_task->telemetry().enter(CWzWorkerTelemetry::State::Aborted);

    std::vector<GLuint> textures;
    // Planes of one texture carry the same name, so it is taken from plane 0 alone; a colour tile
    // keeps its planeIndex of -1 and passes too.
    for (const Data& tile : m_tiles)
        if (tile.texture != 0 && tile.planeIndex < 1)
            textures.push_back(tile.texture);
    for (const AdjustedTiles& adjusted : m_adjustedTiles | std::views::values)
        for (const Data& tile : adjusted)
            if (tile.texture != 0)
                textures.push_back(tile.texture);
    if (CWzGL* api = textures.empty() ? nullptr : CWzGLContextRef(m_context).LayerIfReachable())
        api->glDeleteTextures(GLsizei(textures.size()), textures.data());
}

void Cache::Invalidate()
{
    wzRedrawActiveDocument();
}

QRect Cache::PixelsOf(QPoint cell) const
{
    // The intersection trims the tiles at the border: in a 1000x300 level with an edge of 256,
    // cell (3, 1) holds 232x44 pixels.
    return QRect(cell * m_tileEdge, QSize(m_tileEdge, m_tileEdge)) & QRect({0, 0}, m_size);
}

QRect Cache::GetVisibleTileRange(const OdGeExtents3d& extents) const
{
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    // Tiles are measured in source pixels here: at a scale of 4 a tile with an edge of 256 spans
    // 1024 of them.
    const auto [left, right] = OverlappingTiles(m_grid.width(), m_tileEdge * m_scale.width(), low.x, high.x);
    const auto [top, bottom] = OverlappingTiles(m_grid.height(), m_tileEdge * m_scale.height(), low.y, high.y);
    // The null rectangle has its bottom above its top and contains no cell, so the upload loops do
    // nothing with it and AreTilesReady answers true.
    return left <= right && top <= bottom ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

bool Cache::AreTilesReady(const OdGeExtents3d& extents) const
{
    const QRect range = GetVisibleTileRange(extents);
    for (std::size_t tile = 0; tile < m_tiles.size(); ++tile)
        if (m_tiles[tile].texture == 0 && range.contains(CellOf(tile)))
            return false;
    return true;
}

bool Cache::UpdateTextures(const OdGiRasterImage* image, const Cache* baseLevel, const OdGeExtents3d& extents,
                           bool wait, bool plotting)
{
    // The pixels are let go once all tiles are uploaded, so a call after that obtains them anew;
    // AreTilesReady tells beforehand whether a call is needed.
    if (m_pixels.isNull() && !ObtainPixels(image, wait, plotting))
        return false;

    m_depth = m_pixels.depth();
    const bool isBaseOneBit = baseLevel && baseLevel != this && baseLevel->GetDepth() == 1;
    // Decided once and then kept. A plain colour level must leave this empty, because having a
    // value at a depth other than 1 is what makes IsReducedOneBit true.
    if ((m_depth == 1 || isBaseOneBit) && !m_areSetBitsMarked)
        m_areSetBitsMarked = isBaseOneBit ? baseLevel->AreSetBitsMarked() : AreSetBitsRarer(m_pixels);

    const QRect range = GetVisibleTileRange(extents);
    const int budget = wait ? std::numeric_limits<int>::max() : kUploadBudget;
    const bool isComplete = m_depth == 1 ? UploadMonochromeTiles(range, budget) : UploadColourTiles(range, budget);
    // Queued, so that the redraw is asked for after the present draw. With 40 colour tiles in
    // view, successive draws upload 17, 17 and 6, and the third answers true.
    if (!isComplete)
        QMetaObject::invokeMethod(this, &Cache::Invalidate, Qt::QueuedConnection);
    if (std::ranges::all_of(m_tiles, &Data::texture))
        m_pixels = {};
    return isComplete;
}

Cache::AdjustedTiles& Cache::GetAdjustedTiles(const CWzImageAdjustment& adjustment)
{
    // References into a std::map survive later insertions, so the caller may keep this one while
    // other adjustments are added. Each adjustment keeps its own textures until the level is
    // destroyed.
    AdjustedTiles& tiles = m_adjustedTiles[adjustment];
    tiles.resize(m_tiles.size());
    return tiles;
}

Data& Cache::GetAdjustedTile(AdjustedTiles& tiles, const CWzImageAdjustment& adjustment, int column, int row)
{
    const std::size_t index = std::size_t(column) * m_grid.height() + row;
    Data& adjusted = tiles[index];
    // A tile not yet uploaded yields an empty record, to be filled by a later call. On this path
    // no texture is bound.
    if (adjusted.texture != 0 || m_tiles[index].texture == 0)
        return adjusted;

    CWzGL& api = *m_context->GetGLAPI();
    QImage texels(m_tileEdge, m_tileEdge, QImage::Format_ARGB32);
    api.BindTexture2D(m_tiles[index].texture);
    // The colours are read back from the texture because m_pixels may already have been let go.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.bits());
    adjustment.Apply(texels);

    api.glGenTextures(1, &adjusted.texture);
    api.BindTexture2D(adjusted.texture);
    api.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_tileEdge, m_tileEdge, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.bits());
    wzSetTextureSampling(api, GL_LINEAR, GL_LINEAR);
    adjusted.defaultMagFilter = adjusted.currentMagFilter = GL_LINEAR;
    return adjusted;
}

bool Cache::ObtainPixels(const OdGiRasterImage* image, bool wait, bool plotting)
{
    const bool isPending = m_task && m_task->telemetry().state() != CWzWorkerTelemetry::State::Aborted;
    // The result is looked at before the state, since the task emits finished while it still
    // counts as busy. An aborted task without a result is not pending, and scaling starts again
    // below.
    if (const QImage* result = m_task ? m_task->GetResult() : nullptr)
    {
        m_pixels = *result;
    }
    else if (isPending && !wait)
    {
        return false;
    }
    else if (const QImage source = PixelsOfImage(image); source.isNull() || source.size() == m_size)
    {
        m_pixels = source;
    }
    else if (wait)
    {
        // Runs on this thread without the queue, even if a worker has the same job; that task is
        // then let go below.
        ScalerTask task(source, m_size, plotting);
        task.run();
        m_pixels = task.GetResult() ? *task.GetResult() : QImage();
    }
    else
    {
        m_task = QSharedPointer<ScalerTask>::create(source, m_size, plotting);
        // Connected before the task is queued, so that a quick worker cannot finish unheard. The
        // signal comes from the worker's thread, and Qt therefore delivers it through the event
        // loop of this object's thread.
        connect(m_task.get(), &ScalerTask::finished, this, &Cache::Invalidate);
        // A pool that is being drained refuses the task; it is then forgotten, and the next draw
        // tries again.
        if (g_scaleWorkers.addTask(m_task))
            return false;
    }
    m_task.reset();
    return !m_pixels.isNull();
}

bool Cache::UploadColourTiles(const QRect& range, int budget)
{
    CWzGL& api = *m_context->GetGLAPI();
    for (int row = range.top(); row <= range.bottom(); ++row)
    {
        for (int column = range.left(); column <= range.right(); ++column)
        {
            Data& tile = GetTile(column, row);
            if (tile.texture != 0)
                continue;
            // Tiles that are already there cost nothing, and false means that at least one tile in
            // view is still missing.
            if (budget-- == 0)
                return false;

            QImage texels = TileTexels(m_pixels, PixelsOf({column, row}), m_tileEdge);
            if (IsReducedOneBit())
                StoreInkShares(texels, AreSetBitsMarked(), m_scale.width());
            api.glGenTextures(1, &tile.texture);
            api.BindTexture2D(tile.texture);
            api.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_tileEdge, m_tileEdge, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             texels.bits());
            wzSetTextureSampling(api, GL_LINEAR, GL_LINEAR);
            tile.defaultMagFilter = tile.currentMagFilter = GL_LINEAR;
        }
    }
    return true;
}

bool Cache::UploadMonochromeTiles(const QRect& range, int budget)
{
    const std::size_t planesPerTexture = m_bitsPerPlane == 1 ? 4 : 3;
    // A group is uploaded as a whole when any of its tiles is in view, so its first tile speaks
    // for all of them. Groups follow the order of m_tiles: 8 tiles at 3 planes make groups of 3, 3
    // and 2. The budget counts textures here, not tiles.
    for (std::size_t first = 0; first < m_tiles.size(); first += planesPerTexture)
    {
        const std::size_t count = std::min(planesPerTexture, m_tiles.size() - first);
        bool isInView = false;
        for (std::size_t tile = first; tile < first + count; ++tile)
            isInView |= range.contains(CellOf(tile));
        if (!isInView || m_tiles[first].texture != 0)
            continue;
        if (budget-- == 0)
            return false;

        const std::uint32_t texture = UploadPlanes(first, count);
        // With nearest as the default too, ApplyMagFilter changes nothing for these tiles, and
        // those sharing a texture cannot disagree about its filter.
        for (std::size_t plane = 0; plane < count; ++plane)
            m_tiles[first + plane] = {texture, std::int32_t(plane), std::int32_t(count), GL_NEAREST, GL_NEAREST};
    }
    return true;
}

std::uint32_t Cache::UploadPlanes(std::size_t firstTile, std::size_t count) const
{
    MipChain chain(m_tileEdge);
    // With 2 bits to a plane the mark is 3 and the planes take 0x03, 0x0C and 0x30; with 1 bit
    // they take 0x01, 0x02, 0x04 and 0x08.
    const unsigned mark = (1u << m_bitsPerPlane) - 1;
    for (std::size_t plane = 0; plane < count; ++plane)
        chain.Mark(m_pixels, PixelsOf(CellOf(firstTile + plane)), AreSetBitsMarked(),
                   std::uint8_t(mark << m_bitsPerPlane * plane));

    CWzGL& api = *m_context->GetGLAPI();
    GLuint texture = 0;
    api.glGenTextures(1, &texture);
    api.BindTexture2D(texture);
    // Linear filtering would average texels whose bits belong to different tiles, and so garble
    // the planes.
    wzSetTextureSampling(api, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST);
    chain.Upload(api);
    return texture;
}
} // namespace WzScaleWorker
