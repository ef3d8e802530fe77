#pragma once

#include <cstdint>
#include <vector>

class CWzGLBuffer;
class QImage;

/// An image of any size on the GPU, as a grid of equal textures. Tile (0, 0) holds its lower left corner, and each
/// tile its lowest row first. Used only while the GL context that it was made on is current.
class CWzGLTiledTexture
{
public:
    /// The largest edge of a tile, and the largest side of a picture rendered for printing.
    static constexpr std::uint32_t kTextureSizeLimit = 1024;

    CWzGLTiledTexture() = default;
    CWzGLTiledTexture(const CWzGLTiledTexture&) = delete;
    CWzGLTiledTexture& operator=(const CWzGLTiledTexture&) = delete;
    virtual ~CWzGLTiledTexture() = default;

    /// Gives up the tiles.
    virtual void clear() = 0;
    /// The pixels are undefined after a change of size.
    virtual void resize(int width, int height) = 0;

    std::uint32_t getWidth() const { return m_width; }
    std::uint32_t getHeight() const { return m_height; }
    std::uint32_t getTileWidth() const { return m_tileWidth; }
    std::uint32_t getTileHeight() const { return m_tileHeight; }
    std::uint32_t getNumTilesX() const { return m_tilesAcross; }
    std::uint32_t getNumTilesY() const { return m_tilesDown; }
    /// Texture names, by `index`. Empty while the texture has no tiles, whatever its size.
    const std::vector<std::uint32_t>& getTiles() const { return m_tiles; }
    std::size_t index(std::uint32_t x, std::uint32_t y) const { return std::size_t(y) * m_tilesAcross + x; }

    /// Whether the tiles have been given pixels.
    bool isFilled() const { return m_isFilled; }
    void setFilled(bool filled) { m_isFilled = filled; }

    /// Reuses the image's memory when it has the texture's size.
    virtual void readImage(QImage& image) const = 0;
    virtual QImage toImage() const = 0;
    virtual void setImage(const QImage& image) = 0;
    /// Takes the lower left part of a buffer, which must be current.
    virtual void copyFromBuffer(const CWzGLBuffer& buffer, int width, int height) = 0;

protected:
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_tileWidth = 0;
    std::uint32_t m_tileHeight = 0;
    std::uint32_t m_tilesAcross = 0;
    std::uint32_t m_tilesDown = 0;
    bool m_isFilled = false;
    std::vector<std::uint32_t> m_tiles;
};
