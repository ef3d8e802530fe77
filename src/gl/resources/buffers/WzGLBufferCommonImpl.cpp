/*
 * Draws tiled textures into whatever target is current, and fills them from it. Drawing sets up a
 * projection of one unit per pixel and then places one unit quad per tile. Copying walks the same
 * grid and notes whether it reached every tile, which drawing later checks. The GL calls go
 * through m_context, so the platform context must still be alive, and the target must be made
 * current beforehand.
 */
#include "gl/resources/buffers/WzGLBufferCommonImpl.h"

#include "gl/api/WzGL.h"
#include "gl/api/helpers/WzGLStaticVBOBuffers.h"
#include "kernel/WzGLTiledTexture.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <QRect>
#include <QScopeGuard>

namespace
{
// White leaves the texture's own colours unchanged when they are multiplied by the current colour.
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr std::uint32_t kQuadCorners = 4;
// The pairs follow the corners of kQuadVertices one for one, in triangle-strip order. Reordering
// one array without the other would turn, mirror or distort the tiles.
constexpr float kQuadTexCoords[] = {0, 0, 0, 1, 1, 0, 1, 1};
constexpr OdGePoint3d kQuadVertices[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};

/// For drivers that copy from a frame buffer into a texture wrongly.
void ReadBackIntoBoundTile(CWzGL& api, const QRect& area)
{
    // One 32-bit element holds one RGBA pixel, so rows are multiples of four bytes and fit GL's
    // default row alignment.
    std::vector<std::uint32_t> pixels(std::size_t(area.width()) * area.height());
    api.glReadPixels(area.x(), area.y(), area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    api.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}
} // namespace

void CWzGLBufferCommonImpl::Clear(std::uint32_t rgba)
{
    CWzGL& api = m_context.Layer();
    api.glViewport(0, 0, m_width, m_height);
    // Inside a pass the core layer would hold the switch back until after the clear.
    api.glDisable(GL_SCISSOR_TEST);
    api.ClearBackground(rgba);
}

void CWzGLBufferCommonImpl::Compose(const CWzGLTiledTexture& texture, const QRect& target, const QPoint& origin,
                                    const OdArray<OdGePoint2d>* clip)
{
    CWzGL& api = m_context.Layer();
    api.BeginOverlayDraw(CWzGL::kTexturedOverlay);
    const auto endOverlay = qScopeGuard([&api] { api.EndOverlayDraw(CWzGL::kTexturedOverlay); });
    BlitTiledTexture(texture, target, origin, clip);
}

void CWzGLBufferCommonImpl::BlitTiledTexture(const CWzGLTiledTexture& texture, const QRect& target,
                                             const QPoint& origin, const OdArray<OdGePoint2d>* clip)
{
    const int width = target.right() - target.left();
    const int height = target.bottom() - target.top();
    const std::vector<std::uint32_t>& tiles = texture.getTiles();
    // CopyPixels marks a texture as filled only when it has reached all its tiles, so one with
    // gaps is not drawn at all.
    if (!texture.isFilled() || tiles.empty() || width <= 0 || height <= 0)
        return;

    CWzGL& api = m_context.Layer();
    api.glViewport(target.left(), target.top(), width, height);
    const auto projection = wzOrthoMatrix(0, width, 0, height, -1, 1);
    api.SetColor(kOpaqueWhite);
    if (clip)
    {
        // The clip path is laid down before the origin is applied, so its points are in pixels of
        // the target, not of the texture.
        api.LoadProjectionMatrix(projection.data());
        api.LoadModelViewMatrix(nullptr);
        api.BindTexture2D(tiles.front());
        api.SetCurrentAttribute(kTexCoordAttribute, GL_FLOAT, kQuadTexCoords);
        api.SetClipPath(*clip);
    }

    api.Enable(GL_TEXTURE_2D);
    SetUnitQuad();
    api.LoadProjectionMatrix(wzTranslateMatrix(projection, {double(origin.x()), double(origin.y()), 0}).data());
    // The step to the column and row is taken in whole tiles and then scaled: with tiles 256 wide,
    // column 2 covers 512 to 768.
    const auto tileScale =
        wzToGLOrder(OdGeMatrix3d::scaling(OdGeScale3d(texture.getTileWidth(), texture.getTileHeight(), 1)));
    for (std::uint32_t column = 0; column < texture.getNumTilesX(); ++column)
    {
        for (std::uint32_t row = 0; row < texture.getNumTilesY() && texture.index(column, row) < tiles.size(); ++row)
        {
            api.LoadModelViewMatrix(wzTranslateMatrix(tileScale, {double(column), double(row), 0}).data());
            api.BindTexture2D(tiles[texture.index(column, row)]);
            api.DrawArrays(GL_TRIANGLE_STRIP, kQuadCorners, 0);
        }
    }

    api.BindTexture2D(0);
    api.Disable(GL_TEXTURE_2D);
    if (clip)
        api.ClearStencilClip();
}

void CWzGLBufferCommonImpl::SetUnitQuad()
{
    CWzGL& api = m_context.Layer();
    if (const auto* staticVBOs = m_context.Get()->GetStaticVBOs(); staticVBOs->HasQuads())
    {
        api.BindVBO(staticVBOs->GetUnitQuad(), 0, 0.0, false);
        return;
    }
    // Both arrays have static storage, so they still exist when DrawArrays reads them after this
    // method has returned.
    api.SetTexCoordArray(kQuadTexCoords, kQuadCorners);
    api.SetVertexArray(kQuadVertices, kQuadCorners);
}

void CWzGLBufferCommonImpl::CopyPixels(CWzGLTiledTexture& texture, bool byReadBack) const
{
    CWzGL& api = m_context.Layer();
    const QSize textureSize(int(texture.getWidth()), int(texture.getHeight()));
    const QSize tileSize(int(texture.getTileWidth()), int(texture.getTileHeight()));
    // Tiles outside this overlap are skipped. With 256 x 256 tiles, a 600 x 500 texture and a 512
    // x 512 buffer, it is 512 x 500: column 2 starts at 512 and is empty, so 4 of 6 tiles are
    // copied and the texture is not marked as filled.
    const QRect available({0, 0}, textureSize.boundedTo({m_width, m_height}));
    api.glViewport(0, 0, textureSize.width(), textureSize.height());

    std::size_t copied = 0;
    for (std::uint32_t column = 0; column < texture.getNumTilesX(); ++column)
    {
        for (std::uint32_t row = 0; row < texture.getNumTilesY(); ++row)
        {
            const QPoint corner(int(column) * tileSize.width(), int(row) * tileSize.height());
            const QRect area = QRect(corner, tileSize) & available;
            if (area.isEmpty() || texture.index(column, row) >= texture.getTiles().size())
                continue;
            api.BindTexture2D(texture.getTiles()[texture.index(column, row)]);
            if (byReadBack)
                ReadBackIntoBoundTile(api, area);
            else
                api.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.x(), area.y(), area.width(), area.height());
            // A tile that the buffer covers only in part counts as copied too.
            ++copied;
        }
    }
    texture.setFilled(copied == std::size_t(texture.getNumTilesX()) * texture.getNumTilesY());
    api.BindTexture2D(0);
}
