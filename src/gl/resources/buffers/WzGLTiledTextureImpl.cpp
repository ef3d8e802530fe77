/*
 * Splits a picture over a grid of square textures and moves pixels between them and a QImage.
 * resize works out the grid and makes new textures when it changes; uploading, reading back and
 * the first transparent fill all go through ForEachTile, which binds a tile and passes the part of
 * the picture it covers. Tile rows count from the bottom and image lines from the top, so both
 * transfers turn the rows round. They share one scratch buffer per thread, whose contents last
 * only until its next use.
 */
#include "gl/resources/buffers/WzGLTiledTextureImpl.h"

#include "gl/resources/buffers/WzGLTextureBinding.h"
#include "kernel/WzGLBuffer.h"

#include <QImage>

#include <algorithm>

namespace
{
/// Room for one tile. Each thread has its own, since several may draw off screen.
std::uint32_t* TileScratch()
{
    // ComputeTiling caps the tile edge at the same limit, so a full tile fits.
    constexpr std::size_t kEdge = CWzGLTiledTexture::kTextureSizeLimit;
    thread_local std::vector<std::uint32_t> scratch(kEdge * kEdge);
    return scratch.data();
}

bool HasArgbWords(const QImage& image)
{
    // These formats hold a pixel as one 32-bit word in QRgb order, so lines can be copied without
    // conversion.
    return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied ||
           image.format() == QImage::Format_RGB32;
}
} // namespace

CWzGLTiledTextureImpl::CWzGLTiledTextureImpl(CWzGLPlatformContextImpl* context, int width, int height)
    : m_context(context)
{
    CWzGLTiledTextureImpl::resize(width, height);
}

CWzGLTiledTextureImpl::CWzGLTiledTextureImpl(CWzGLPlatformContextImpl* context, const QImage& image)
    : m_context(context)
{
    CWzGLTiledTextureImpl::setImage(image);
}

CWzGLTiledTextureImpl::~CWzGLTiledTextureImpl()
{
    CWzGLTiledTextureImpl::clear();
}

void CWzGLTiledTextureImpl::clear()
{
    // Without a reachable layer the names are only forgotten. The size and grid counts stay, so
    // resize looks at the empty list as well as at the grid.
    if (CWzGL* api = m_tiles.empty() ? nullptr : m_context.LayerIfReachable())
        api->glDeleteTextures(GLsizei(m_tiles.size()), m_tiles.data());
    m_tiles.clear();
}

void CWzGLTiledTextureImpl::resize(int width, int height)
{
    // Taken before ComputeTiling overwrites it. If the edge were 1024, going from 1500 by 800 to
    // 2000 by 1000 would stay at 2 by 1 tiles and keep the textures.
    const auto oldGrid = std::tuple(m_tilesAcross, m_tilesDown, m_tileWidth);
    m_width = std::uint32_t(std::max(width, 0));
    m_height = std::uint32_t(std::max(height, 0));
    ComputeTiling();
    if (m_tiles.empty() || oldGrid != std::tuple(m_tilesAcross, m_tilesDown, m_tileWidth))
        CreateTextures();
}

void CWzGLTiledTextureImpl::ComputeTiling()
{
    const std::uint32_t edge = std::min<std::uint32_t>(CWzGLDriverInfo::glMaxTextureSize(), kTextureSizeLimit);
    m_tileWidth = m_tileHeight = edge;
    // Rounds up: with an edge of 1024, a width of 1500 gives 2523 / 1024 = 2. A width of 0 would
    // give 0, so the floor of 1 keeps at least one tile.
    m_tilesAcross = std::max((m_width + edge - 1) / edge, 1u);
    m_tilesDown = std::max((m_height + edge - 1) / edge, 1u);
}

template <class Visit>
void CWzGLTiledTextureImpl::ForEachTile(const Visit& visit) const
{
    CWzGL* api = m_tiles.empty() ? nullptr : m_context.LayerIfReachable();
    if (!api)
        return;
    const CWzGLTextureBindingScope binding(*api);
    const QRect whole(0, 0, int(m_width), int(m_height));
    const QSize tile{int(m_tileWidth), int(m_tileHeight)};
    for (std::uint32_t row = 0; row < m_tilesDown; ++row)
    {
        for (std::uint32_t column = 0; column < m_tilesAcross; ++column)
        {
            api->BindTexture2D(m_tiles[index(column, row)]);
            // Clipping trims the last column and the top row. With an edge of 1024 and a width of
            // 1500, column 1 starts at 1024 and is 476 wide.
            visit(*api, QRect(QPoint(int(column) * tile.width(), int(row) * tile.height()), tile) & whole);
        }
    }
}

void CWzGLTiledTextureImpl::CreateTextures()
{
    CWzGLTiledTextureImpl::clear();
    m_tiles.resize(std::size_t(m_tilesAcross) * m_tilesDown);
    m_context.Layer().glGenTextures(GLsizei(m_tiles.size()), m_tiles.data());

    // Composing draws whole tiles, so what lies beyond the image must be transparent.
    std::uint32_t* transparent = TileScratch();
    // The scratch may still hold pixels from an earlier transfer.
    std::fill_n(transparent, m_tileWidth * m_tileHeight, 0u);
    ForEachTile([&](CWzGL& api, const QRect&) {
        wzSetTextureSampling(api, GL_NEAREST, GL_NEAREST);
        // Storage covers the full tile even for a small picture, so UploadTiles can replace just a
        // part of it.
        api.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(m_tileWidth), GLsizei(m_tileHeight), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, transparent);
    });
}

void CWzGLTiledTextureImpl::setImage(const QImage& image)
{
    CWzGLTiledTextureImpl::resize(image.width(), image.height());
    UploadTiles(HasArgbWords(image) ? image : image.convertToFormat(QImage::Format_ARGB32));
    m_isFilled = true;
}

void CWzGLTiledTextureImpl::UploadTiles(const QImage& image)
{
    std::uint32_t* scratch = TileScratch();
    ForEachTile([&](CWzGL& api, const QRect& area) {
        for (int row = 0; row < area.height(); ++row)
        {
            const auto* line = reinterpret_cast<const QRgb*>(image.scanLine(image.height() - 1 - area.y() - row));
            // Rows are packed at the width of the area, as the upload below expects, and not at
            // the width of the tile.
            std::copy_n(line + area.x(), area.width(), scratch + row * area.width());
        }
        api.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.width(), area.height(), GL_BGRA, GL_UNSIGNED_BYTE, scratch);
    });
}

void CWzGLTiledTextureImpl::ReadBackTiles(QImage& image) const
{
    if (image.isNull())
        return;
    std::uint32_t* scratch = TileScratch();
    ForEachTile([&](CWzGL&, const QRect& area) {
        // Returns the whole tile and not just the covered area, so the rows below are m_tileWidth
        // words apart.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, scratch);
        for (int row = 0; row < area.height(); ++row)
        {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(image.height() - 1 - area.y() - row));
            std::copy_n(scratch + row * m_tileWidth, area.width(), line + area.x());
        }
    });
}

void CWzGLTiledTextureImpl::readImage(QImage& image) const
{
    // A matching image is filled in place. If no tile can be reached it stays as it was, whereas
    // the other branch makes it null.
    if (image.size() == QSize(int(m_width), int(m_height)) && HasArgbWords(image))
        ReadBackTiles(image);
    else
        image = toImage();
}

QImage CWzGLTiledTextureImpl::toImage() const
{
    if (m_tiles.empty() || !m_context.LayerIfReachable())
        return {};
    QImage image(int(m_width), int(m_height), QImage::Format_ARGB32);
    ReadBackTiles(image);
    return image;
}

void CWzGLTiledTextureImpl::copyFromBuffer(const CWzGLBuffer& buffer, int width, int height)
{
    // The grid has to fit the new size before the buffer writes into the tiles.
    resize(width, height);
    buffer.CopyToTiledTexture(*this);
}
