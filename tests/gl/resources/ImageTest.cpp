/*
 * Draws raster images in OpenGL windows and checks the resulting pixels, then drives the classes
 * beneath that cut, scale and keep those images as textures. The lower tests get a splitter for a
 * raster image from the platform, ask it for a level at some scale and count or query the textures
 * that the level's tiles name. Driver facts and the verdict drawn from them outlast a single test,
 * so whatever fakes them has to clear up afterwards.
 */
#include "common/WzCustomEvent.h"
#include "gl/resources/GLWindowFixture.h"
#include "gl/resources/driver/WzDriverBlacklist.h"
#include "gl/resources/images/WzGLTextureBuffer.h"
#include "gl/resources/images/WzGLTextureSplitter.h"
#include "gl/resources/images/WzScaleWorkerCache.h"
#include "gl/resources/images/WzScalerTask.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzRasterImageCache.h"
#include "kernel/WzSystemServices.h"

#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <ranges>
#include <set>

using namespace testing;
using WzScaleWorker::Cache;

namespace
{
const OdGeExtents3d kEverything({-1e9, -1e9, 0}, {1e9, 1e9, 0});

class RedrawCounter : public QObject
{
public:
    RedrawCounter() { GetWzSystemServices()->SetEventReceiver(this); }
    void customEvent(QEvent* event) override { count += event->type() == WzEvent::kRedrawRequest; }
    int count = 0;
};

CWzRasterImagePtr RasterOf(const QImage& pixels)
{
    const CWzRasterImagePtr image = GetWzSystemServices()->CreateRasterImage();
    image->SetQImage(pixels);
    return image;
}

// Counts distinct names, because several tiles may lie in one texture. Zero is put in first and
// taken off again at the end, so tiles that have no texture yet add nothing: names 0, 7, 7 and 9
// give 2.
std::size_t TextureCount(Cache& level)
{
    std::set<std::uint32_t> names{0};
    for (int column = 0; column < level.GetGrid().width(); ++column)
        for (int row = 0; row < level.GetGrid().height(); ++row)
            names.insert(level.GetTile(column, row).texture);
    return names.size() - 1;
}

/// Paper with the given rectangles of set bits, which its palette shows as white on black.
QImage OneBit(int width, int height, const std::vector<QRect>& marks)
{
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    for (const QRect& mark : marks)
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                image.setPixel(x, y, 1);
    return image;
}

class Images : public GLWindowFixture
{
protected:
    ~Images() override { CWzDriverBlacklist::ForgetVerdict(); }

    /// One unit to a pixel, with its lower left corner at the origin.
    OdDbObjectId AddImage(const QImage& pixels)
    {
        return Add(Image(AddImageDefinition(Database(), pixels), {0, 0}, pixels.width(), pixels.height()).Color(kRed));
    }

    // The verdict is worked out when asked for and then kept. Asking while the faked facts are in
    // force fixes it, after which the facts can be put back and the workaround stays on. The old
    // verdict must be forgotten before the question, and the destructor forgets this one.
    void UseIntelWorkaround()
    {
        CWzGLDriverInfo::Facts facts = CWzGLDriverInfo::GetFacts();
        const CWzGLDriverInfo::Facts before = facts;
        facts.renderer = "Intel(R) HD Graphics 4000";
        facts.vendor = "Intel";
        CWzGLDriverInfo::Override(kCompatibilityProfile, facts);
        CWzDriverBlacklist::ForgetVerdict();
        EXPECT_TRUE(CWzDriverBlacklist::IsIntelMonochromeTextures());
        CWzGLDriverInfo::Override(kCompatibilityProfile, before.glsl ? std::nullopt : std::optional(before));
    }
};

class Levels : public Images
{
};

INSTANTIATE_TEST_SUITE_P(, Images, OnEveryGLWindow(), PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, Levels, Values(WindowRenderer(WzRenderer::GLCore)), PrintToStringParamName());
} // namespace

TEST_P(Images, TilesMeetWithoutAGapUprightAndClipped)
{
    const OdDbObjectId id = AddImage(Quarters(2048, 2048).convertToFormat(QImage::Format_RGB888));
    LookAt({1024, 1024});
    const QImage whole = Render();
    EXPECT_THAT(whole, AllOf(HasColorAt({5, 5}, kRed), HasColorAt({395, 5}, kGreen), HasColorAt({5, 295}, kBlue),
                             HasColorAt({395, 295}, kYellow)));
    EXPECT_EQ(CountPixels(whole, kBackground), 0);

    Database().setIMAGEFRAME(0);
    // The boundary counts pixel centres from the top left, so 1019.5 to 1029.5 is x 1020 to 1030
    // in the drawing, and 1021.5 is y 2048 - 1022 = 1026. At ten pixels to a unit around (1024,
    // 1024) that starts at 200 - 40 = 160 and 150 - 20 = 130. The piece crosses 1024 both ways,
    // where tiles meet.
    Edit<OdDbRasterImage>(id)->setClipBoundary({{1019.5, 1021.5}, {1029.5, 1026.5}});
    LookAt({1024, 1024}, 10.0);
    EXPECT_EQ(InkBox(Render()), QRect(160, 130, 100, 50));
}

TEST_P(Images, TakeTheirPlaceInTheDrawOrder)
{
    Add(Line({-20, 10}, {120, 10}).Color(kGreen));
    AddImage(Quarters(100, 100));
    Add(Line({-20, 30}, {120, 30}).Color(kGreen));
    EXPECT_THAT(Render(), AllOf(Not(HasColorAt(World(25, 10), kGreen)), HasColorAt(World(-10, 10), kGreen),
                                HasColorAt(World(25, 30), kGreen), HasColorAt(World(25, 20), kBlue)));
}

TEST_P(Images, EachTileOfAOneBitImageShowsItsOwnMarks)
{
    // The four tiles share a texture, and the first two marks cover the same texels. The last is in a partial byte.
    const QImage pixels = OneBit(
        1101, 1100,
        {{0, 1000, 20, 20}, {1024, 1000, 20, 20}, {1000, 1040, 10, 10}, {1050, 1040, 10, 10}, {1098, 1060, 3, 10}});
    Database().setIMAGEFRAME(0);
    LookAt({1024, 76});
    for (const bool intel : {false, true})
    {
        if (intel)
            UseIntelWorkaround();
        const OdDbObjectId id = AddImage(pixels);
        const QImage shown = Render();
        // The view begins at x 824, so the first mark, at x 0 to 19, is out of sight and must not
        // turn up in place of another. The four others have 400, 100, 100 and 3 * 10 = 30 pixels.
        EXPECT_EQ(CountPixels(shown, kRed), 400 + 100 + 100 + 30) << intel;
        EXPECT_THAT(shown, AllOf(HasColorAt(World(1034, 90), kRed), HasColorAt(World(1005, 55), kRed)));
        Erase(id);
    }
}

TEST_P(Levels, ReducedOneBitImageInksTheSameBits)
{
    AddImage(OneBit(2000, 2000, {{0, 0, 500, 500}}));
    LookAt({1000, 1000}, 0.1);
    EXPECT_THAT(Render(), AllOf(HasColorAt(World(250, 1750), kRed), IsBlankAt(World(1500, 500))));
}

TEST_P(Levels, OneBitTilesShareTextures)
{
    const CWzRasterImagePtr image = RasterOf(OneBit(4000, 4000, {}));
    // The workaround is switched on at the end of the first pass, so four textures are expected
    // under the ordinary verdict and six with it. A splitter is created in each pass so that its
    // textures follow the verdict of that pass.
    for (const std::size_t textures : {4, 6})
    {
        CWzGLTextureSplitter& splitter = *Platform()->CreateTextureSplitter(image);
        const auto keys = splitter.GetLevels() | std::views::keys;
        EXPECT_THAT(std::vector(keys.begin(), keys.end()), ElementsAre(0.125, 0.25, 1.0));
        EXPECT_EQ(TextureCount(*splitter.PrepareLevel(image, 1.0, kEverything, true)), textures);
        UseIntelWorkaround();
    }
}

TEST_P(Levels, UploadsAreRationedUnlessTheCallerWaits)
{
    const CWzRasterImagePtr image = RasterOf(Quarters(320, 320));
    Cache rationed(Platform(), {320, 320}, {320, 320}, 64);
    RedrawCounter redraws;
    // A picture of 320 by 320 in tiles of 64 has 5 * 5 = 25 of them. Without waiting, one call
    // uploads 17, returns false and asks for a redraw; the call made after that redraw request
    // adds the other 8.
    EXPECT_FALSE(rationed.UpdateTextures(image, nullptr, kEverything, false, false));
    EXPECT_EQ(TextureCount(rationed), 17u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return redraws.count > 0; }));
    EXPECT_TRUE(rationed.UpdateTextures(image, nullptr, kEverything, false, false));
    EXPECT_EQ(TextureCount(rationed), 25u);

    Cache waited(Platform(), {320, 320}, {320, 320}, 64);
    // x 70 to 130 touches the columns that start at 64 and 128, while y 70 to 80 stays within one
    // row, so two tiles are enough. The result is true once the requested area is ready, even if
    // the rest of the grid is empty.
    EXPECT_TRUE(waited.UpdateTextures(image, nullptr, {{70, 70, 0}, {130, 80, 0}}, true, false));
    EXPECT_EQ(TextureCount(waited), 2u);
    EXPECT_TRUE(waited.UpdateTextures(image, nullptr, kEverything, true, false));
    EXPECT_EQ(TextureCount(waited), 25u);
}

TEST_P(Levels, CoarseLevelStandsInUntilTheWorkersHaveScaled)
{
    const CWzRasterImagePtr image = RasterOf(Quarters(4000, 4000));
    const auto widthDrawn = [&](CWzGLTextureSplitter* splitter, bool plotting) {
        // Handling events between the calls can leave another context current, and the textures
        // have to be made in this one.
        Display().makeCurrent();
        return splitter->PrepareLevel(image, 0.2, kEverything, plotting)->GetSize().width();
    };
    QCoreApplication::processEvents();
    RedrawCounter redraws;
    // On screen the call does not wait: it hands out the coarsest level, a little under 4000 / 8 =
    // 500 wide, until a redraw request tells that the quarter level of 1000 is there. A plot gets
    // no later redraw, so it has to receive the 1000 at once.
    EXPECT_EQ(widthDrawn(Platform()->CreateTextureSplitter(image), false), 496);
    ASSERT_TRUE(QTest::qWaitFor([&] { return redraws.count > 0; }, 30000));
    EXPECT_EQ(widthDrawn(Platform()->GetTextureSplitter(image), false), 1000);
    EXPECT_EQ(widthDrawn(Platform()->CreateTextureSplitter(image), true), 1000);
}

TEST_P(Levels, TexturesLastExactlyAsLongAsThePixels)
{
    CWzRasterImagePtr image = RasterOf(Quarters(2, 2));
    // The second round is the one that replaces pixels which already have a splitter; in the first
    // there is none to drop.
    for (int change = 0; change < 2; ++change)
    {
        image->SetQImage(Quarters(4, 4));
        EXPECT_EQ(Platform()->GetTextureSplitter(image), nullptr);
        const CWzGLTextureSplitter* splitter = Platform()->CreateTextureSplitter(image);
        EXPECT_EQ(Platform()->GetTextureSplitter(image), splitter);
    }

    const std::uint32_t texture =
        Platform()->GetTextureSplitter(image)->PrepareLevel(image, 1.0, kEverything, false)->GetTile(0, 0).texture;
    EXPECT_TRUE(glIsTexture(texture));
    image = nullptr;
    // With the last reference gone, the textures are required to be deleted by the next request to
    // the platform, not at the moment of release. A request for no image is enough.
    Platform()->GetTextureSplitter(nullptr);
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_P(Levels, FifthBackgroundFileEvictsTheFirst)
{
    const QTemporaryDir folder;
    CWzGLTextureBuffer& buffer = *Platform()->GetTextureBuffer();
    const auto request = [&](int file) { return buffer.GetTexture(folder.filePath(QString("%1.png").arg(file))); };
    for (int file = 0; file < 5; ++file)
    {
        const QString path = folder.filePath(QString("%1.png").arg(file));
        Quarters(6, 4).save(path);
        EXPECT_EQ(request(file).imageWidth, 6);
        // With the file gone, a later request can be met only from the buffer. Files 1 to 4 must
        // therefore still be held, and file 0, pushed out by the fifth, can no longer be loaded
        // and gives an empty entry.
        QFile::remove(path);
    }

    for (int file = 1; file < 5; ++file)
        EXPECT_TRUE(glIsTexture(request(file).texture));
    EXPECT_THAT(request(0), AllOf(Field(&CWzGLTextureBuffer::Entry::texture, 0u),
                                  Field(&CWzGLTextureBuffer::Entry::name, QString())));
}

TEST_P(Levels, CacheHoldsTheLastPictureOfAKey)
{
    CWzRasterImageCache& cache = *GetWzRasterImageCache();
    const CWzRasterImagePtr first = RasterOf(Quarters(2, 2)), second = RasterOf(Quarters(2, 2));
    const QRect placement(1, 2, 3, 4);
    cache.AddImage("key", first, nullptr);
    cache.AddImage("key", second, &placement);
    QRect found;
    EXPECT_EQ(cache.GetImageAndRect("key", found), second.get());
    EXPECT_EQ(found, placement);
    cache.RemoveImage("key");
    // One reference each is left, held by the two local pointers, so the cache let go of the
    // replaced picture as well as the removed one.
    EXPECT_EQ(first->numRefs() + second->numRefs(), 2);
}

TEST(ScalerTask, KeepsAlphaAndTheColourBehindIt)
{
    QImage source(64, 64, QImage::Format_ARGB32);
    source.fill(qRgba(200, 100, 50, 0));
    std::fill_n(reinterpret_cast<QRgb*>(source.bits()), 64 * 32, qRgba(200, 100, 50, 128));
    WzScaleWorker::ScalerTask task(source, {16, 16}, false);
    EXPECT_EQ(task.GetResult(), nullptr);
    task.run();
    // Row 2 of 16 comes from around source row 10 and row 14 from around row 58, both far from the
    // change of alpha at row 32. Scaling premultiplied colours would turn the fully transparent
    // half black, so the exact colour at alpha 0 shows that they were kept apart.
    EXPECT_EQ(task.GetResult()->pixel(8, 2), qRgba(200, 100, 50, 128));
    EXPECT_EQ(task.GetResult()->pixel(8, 14), qRgba(200, 100, 50, 0));
}
