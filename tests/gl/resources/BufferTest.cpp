/*
 * Checks that pixels survive the way between images, GL textures and off-screen buffers: a test
 * composes a texture into a white buffer, copies the buffer into a picture and compares the
 * result. Other tests look at lifetimes, such as a buffer that is reused while a picture taken
 * from it lives on, a texture that goes back to a pool, or a platform context that is deleted
 * before its users. Settings that steer the road are set before the buffer is created.
 */
#include "commands/WzGLCache.h"
#include "commands/WzRenderBaseGate.h"
#include "gl/resources/GLWindowFixture.h"
#include "gl/resources/buffers/WzGLTiledTextureAndroid.h"
#include "gl/resources/buffers/WzGLTiledTextureImpl.h"
#include "kernel/WzGLBuffer.h"
#include "views/view/WzPictureImpl.h"

#include <QGLPixelBuffer>
#include <QOpenGLContext>
#include <QRandomGenerator>

using namespace testing;

namespace
{
constexpr std::uint32_t kWhiteWord = 0xFFFFFFFF;
constexpr int kWidth = 1100; // More than one tile.
constexpr int kHeight = 60;
// Given by its corners, the far one just outside the buffer. QRect counts that point as inside, so
// width() would say 1101 here; go by the corners.
const QRect kWhole(QPoint(0, 0), QPoint(kWidth, kHeight));

// Images compare equal only in the same format. Quarters makes RGB32 as well, and alpha plays no
// part in that format.
QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

class Buffers : public GLWindowFixture
{
protected:
    // Clear acts on the buffer that is bound, so MakeCurrent has to come first. The check is an
    // EXPECT because an ASSERT cannot stand in a function that returns a value.
    std::unique_ptr<CWzGLBuffer> CurrentBuffer(bool raw = true)
    {
        std::unique_ptr<CWzGLBuffer> buffer(GetWzRenderBaseGate()->CreateGLBuffer(Platform(), raw));
        EXPECT_TRUE(buffer->CreateBuffer(kWidth, kHeight, CWzGLBuffer::kFrameBufferObject, &Display()));
        buffer->MakeCurrent();
        buffer->Clear(kWhiteWord);
        return buffer;
    }

    static QImage Shot(const CWzGLBuffer& buffer)
    {
        CWzPictureImpl picture;
        picture.CreateFromGLBuffer(buffer, kWidth, kHeight);
        return Opaque(*picture.GetImage());
    }

    const QImage m_picture = Quarters(kWidth, kHeight);
};

class CompatibleBuffers : public Buffers
{
};

INSTANTIATE_TEST_SUITE_P(, Buffers, OnEveryGLWindow(), PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, CompatibleBuffers, Values(WindowRenderer(WzRenderer::GLGlsl)), PrintToStringParamName());
} // namespace

TEST_P(Buffers, PictureComesBackUnchangedByEveryRoad)
{
    const CWzGLTiledTextureImpl tiled(Platform(), m_picture);
    const CWzGLTiledTextureAndroid single(Platform(), m_picture);
    for (const auto& [raw, singleTile, readBack] : {std::tuple(true, true, false),
                                                    {true, false, false},
                                                    {false, false, false},
                                                    {false, false, true},
                                                    {false, true, false}})
    {
        SCOPED_TRACE(PrintToString(std::tuple(raw, singleTile, readBack)));
        WzSettings().frameBufferOptions.Set(FrameBufferOption::UseFrameBufferObjects, singleTile);
        WzSettings().bufferOptions.Set(BufferOption::ReadBackCopy, readBack);
        const auto buffer = CurrentBuffer(raw);
        // The two textures are of sibling types, so one needs the cast to their common base for
        // the conditional to have a type.
        buffer->Compose(singleTile ? static_cast<const CWzGLTiledTexture&>(single) : tiled, kWhole, {});
        EXPECT_EQ(Shot(*buffer), m_picture);
        buffer->Release();
    }
}

TEST_P(Buffers, ComposeObeysClipOriginAndAnEmptyTarget)
{
    const CWzGLTiledTextureImpl texture(Platform(), m_picture);
    const auto buffer = CurrentBuffer();
    // The first target has no width, and the second ends left of where it starts. Neither may
    // leave ink.
    buffer->Compose(texture, {QPoint(50, 0), QPoint(50, kHeight)}, {});
    buffer->Compose(texture, {QPoint(50, 0), QPoint(10, kHeight)}, {});
    EXPECT_THAT(Shot(*buffer), IsBlank());

    const OdArray<OdGePoint2d> clip{{10, 5}, {40, 5}, {40, 25}, {10, 25}};
    // The origin starts the picture at x = 20, so of the clip from 10 to 40 only 20 to 40 is
    // covered. The clip counts y from below: 5 to 25 become the rows from 35 to 54 of 60, which
    // lie in the blue quarter.
    buffer->Compose(texture, kWhole, {20, 0}, &clip);
    const QImage shot = Shot(*buffer);
    EXPECT_EQ(InkBox(shot), QRect(20, kHeight - 25, 20, 20));
    EXPECT_EQ(CountPixels(shot, kBlue), 20 * 20);
}

TEST_P(Buffers, PictureKeepsItsPixelsWhenTheBufferIsUsedAgain)
{
    const auto buffer = CurrentBuffer();
    buffer->Compose(CWzGLTiledTextureImpl(Platform(), m_picture), kWhole, {});
    CWzPictureImpl picture;
    picture.CreateFromGLBuffer(*buffer, kWidth, kHeight);
    buffer->Release();
    buffer->MakeCurrent();
    buffer->Clear(kWhiteWord);
    // The image is asked for only after the buffer was cleared, so the picture must hold pixels of
    // its own.
    EXPECT_EQ(Opaque(*picture.GetImage()), m_picture);
}

TEST_P(Buffers, ReleasingOneBufferLeavesTheBoundOneAlone)
{
    const auto idle = CurrentBuffer();
    const auto bound = CurrentBuffer();
    // The other buffer was made last and is the current one at this point.
    idle->Release();
    bound->MakeCurrent();
    EXPECT_THAT(Shot(*bound), IsBlank());
}

TEST_P(Buffers, TiledTextureKeepsEveryByte)
{
    // One pixel beyond the limit makes a second tile one pixel wide. The fixed seed gives the same
    // noise in every run, alpha included.
    QImage noise(CWzGLTiledTexture::kTextureSizeLimit + 1, 10, QImage::Format_ARGB32);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(noise.bits()), noise.width() * noise.height());
    CWzGLTiledTextureImpl texture(Platform(), noise);
    const std::vector<std::uint32_t> tiles = texture.getTiles();
    EXPECT_THAT(tiles, SizeIs(2));
    EXPECT_EQ(texture.toImage(), noise);
    texture.resize(2000, 500);
    EXPECT_EQ(texture.getTiles(), tiles);
}

TEST_P(Buffers, PooledTextureIsUsedAgain)
{
    const std::uint32_t name = Platform()->GetNewTexture(8, 4, false);
    Platform()->FreeTexture(name, 8, 4, false);
    // A pooled texture is handed out again only when the last argument matches too, not just the
    // size.
    EXPECT_NE(Platform()->GetNewTexture(8, 4, true), name);
    EXPECT_EQ(Platform()->GetNewTexture(8, 4, false), name);
    // Given back with a size that is not its own, the texture is deleted instead of pooled.
    Platform()->FreeTexture(name, 9, 9, false);
    EXPECT_FALSE(glIsTexture(name));
}

TEST_P(Buffers, PictureAndBufferMayOutliveThePlatformContext)
{
    WzSettings().frameBufferOptions = {};
    CWzRenderBaseGate& gate = *GetWzRenderBaseGate();
    CWzGLPlatformContext* platform = gate.CreateWzGLPlatformContext(QOpenGLContext::currentContext());
    const std::unique_ptr<CWzGLBuffer> buffer(gate.CreateCompatibleGLBuffer(platform, &Display(), 0, -5, 0x2));
    // A width of 0 and a height of -5 both give way to 100.
    EXPECT_EQ(QSize(buffer->GetWidth(), buffer->GetHeight()), QSize(100, 100));
    buffer->MakeCurrent();
    CWzPictureImpl picture;
    picture.CreateFromGLBuffer(*buffer, 100, 100);
    picture.GetGLCache(platform)->Create();
    buffer->Release();

    // The name is noted while the texture still exists. Deleting the context deletes the tile, and
    // as the pixels had not been fetched before, the picture has only a null image left to give.
    const std::uint32_t tile = picture.GetGLTexture(platform)->getTiles().at(0);
    gate.DeleteWzGLPlatformContext(platform);
    EXPECT_FALSE(glIsTexture(tile));
    EXPECT_TRUE(picture.GetImage()->isNull());
}

TEST_P(CompatibleBuffers, TextureLargerThanTheBufferGetsOnlyWhatIsThere)
{
    WzSettings().bufferOptions.Set(BufferOption::ReadBackCopy, true);
    const auto buffer = CurrentBuffer(false);
    CWzGLTiledTextureImpl texture(Platform(), 0, 0);
    texture.copyFromBuffer(*buffer, 3000, 2000);
    EXPECT_FALSE(texture.isFilled());
    // Just 1100 * 60 = 66000 pixels come from the buffer; the rest of the larger texture must not
    // look like background.
    EXPECT_EQ(CountPixels(Opaque(texture.toImage()), kBackground), kWidth * kHeight);
}

TEST_P(CompatibleBuffers, PixelBufferHasSidesOfPowersOfTwo)
{
    const std::unique_ptr<CWzGLBuffer> buffer(GetWzRenderBaseGate()->CreateGLBuffer(Platform(), false));
    ASSERT_TRUE(buffer->CreateBuffer(300, 200, CWzGLBuffer::kPixelBuffer, &Display()));
    // The cast below is valid for this type of buffer alone, so the test stops here otherwise.
    ASSERT_EQ(buffer->GetBufferType(), CWzGLBuffer::kPixelBuffer);
    EXPECT_EQ(static_cast<QGLPixelBuffer*>(buffer->GetNativeBuffer())->size(), QSize(512, 256));
    std::array<GLint, 4> viewport{};
    // The sides grow from 300 and 200 to 512 and 256, but drawing stays within the size that was
    // asked for.
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_THAT(viewport, ElementsAre(0, 0, 300, 200));
}
