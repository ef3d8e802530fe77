/*
 * Checks how pens reach the painter: widths, dashes, caps, highlighting, and the cache that keeps
 * pens and brushes. The Pens tests draw a few entities, some under a plot style table written to a
 * temporary folder, and measure the runs of ink along a pixel row or column. They switch
 * lineweight display on and choose weights by the pixel width wanted. The ObjectsCache tests use
 * no drawing: they ask CWzGDIObjectsCache for looks and read back what the painter or device
 * context then holds. Colour words there have red in the lowest byte and alpha in the highest.
 */
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSystemServices.h"
#include "painter/PainterFixture.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/views/OdDbLayout.h"
#include "views/plotstyles/WzPlotStyleCache.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Lt;

namespace
{
class Pens : public PainterTest
{
protected:
    Pens() { Database().setLWDISPLAY(true); }
    // The plot style cache is shared and outlives the test, so tables read from this test's folder
    // must not stay in it for the next one.
    ~Pens() override { CWzPlotStyleCache::GetCache()->Reset(); }

    /// Gives every colour the same plot style.
    void UsePlotStyle(const QByteArray& properties)
    {
        QFile file(m_folder.filePath("pens.ctb"));
        // A failed assertion here leaves only this helper, not the calling test, which then goes
        // on without the table.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plotstyles color\n* " + properties + "\n");
        file.close();
        WzSettings().plotStyleFolder = m_folder.path() + '/';
        Edit<OdDbLayout>(Database().modelLayoutId())->setCurrentStyleSheet("pens.ctb");
        Edit<OdDbLayout>(Database().modelLayoutId())->setShowPlotStyles(true);
        // The table always has the same name, so one cached earlier under it would otherwise be
        // found instead of the file just written.
        CWzPlotStyleCache::GetCache()->Reset();
        // A device reads its table once.
        ShowLayout(Database().modelLayoutId());
        LookAt({0, 0});
    }

    /// The lightest lineweight that model space shows that wide.
    static OdDb::LineWeight WeightOf(int pixels)
    {
        using namespace OdDb;
        constexpr LineWeight kWeights[] = {kLnWt000, kLnWt005, kLnWt009, kLnWt013, kLnWt015, kLnWt018,
                                           kLnWt020, kLnWt025, kLnWt030, kLnWt035, kLnWt040, kLnWt050,
                                           kLnWt053, kLnWt060, kLnWt070, kLnWt080, kLnWt090, kLnWt100};
        // Filled in the order of the weights, so widths[i] belongs to kWeights[i]. The list must
        // therefore stay complete and ascending: leaving out a weight would shift all the later
        // ones. Ascending order also makes the first match the lightest.
        OdArray<std::uint8_t> widths;
        CWzVectorizeDevice::GetModelLineWeights(widths, OdDbHostAppServices::instance().getLWDISPSCALE());
        for (std::size_t i = 0; i < std::size(kWeights); ++i)
            if (widths[i] == pixels)
                return kWeights[i];
        throw std::invalid_argument("no lineweight is that wide");
    }

    /// The first dash and gap of a long line.
    std::vector<int> DashAndGap(int penWidth)
    {
        Add(Line({-190, 0}, {190, 0}).Color(1).Weight(WeightOf(penWidth)));
        std::vector<int> runs = RunsInRow(Render(), World(0, 0).y());
        // The runs alternate between ink and gap. A solid line gives a single run, which is padded
        // with a zero here, so the comparison fails instead of reading past the end.
        runs.resize(2);
        return runs;
    }

    QTemporaryDir m_folder;
};
} // namespace

WZ_RUN_ON_BOTH_ROADS(Pens);

TEST_P(Pens, LowLineTypesFollowTheDashScale)
{
    UsePlotStyle("linetype=1 end=0");
    Database().setLTSCALE(2);
    EXPECT_THAT(DashAndGap(2), ElementsAre(64, 36));
}

TEST_P(Pens, DashScaleIsOneWithoutAnActiveDocument)
{
    UsePlotStyle("linetype=1 end=0");
    Database().setLTSCALE(2);
    GetWzSystemServices()->GetDocumentManager().SetActiveDocument(nullptr);
    // The database still has a scale of 2, but without an active document the dashes come out at
    // half the 64 and 36 of the test above.
    EXPECT_THAT(DashAndGap(2), ElementsAre(32, 18));
}

TEST_P(Pens, HighLineTypesFollowThePen)
{
    UsePlotStyle("linetype=17 end=0");
    Database().setLTSCALE(2);
    // Both lengths are multiples of the pen's 3 pixels: 36 * 3 = 108 and 9 * 3 = 27.
    EXPECT_THAT(DashAndGap(3), ElementsAre(108, 27));
}

TEST_P(Pens, DotsOfAThickLineAreNotLostOnAPrintedPage)
{
    // Where raster painting makes a point of a pen without caps a square, a printer's page would keep nothing of it.
    constexpr int kDotSpacing = 20;
    // A dash of length zero is a dot, and the negative number is the gap after it.
    Add(Line({-150, 0}, {150, 0})
            .Color(1)
            .Weight(OdDb::kLnWt140)
            .Linetype(AddLinetype(Database(), "Dots", {0, -kDotSpacing})));
    const QImage expected = Render();
    const std::size_t dots = RunsInRow(expected, World(0, 0).y()).size();
    // 300 / 20 gives 15 dots with 14 gaps between them, 29 runs in all. The bound is 2 * 15 - 2 =
    // 28, so losing a dot fails before the page is compared.
    ASSERT_GT(dots, 2 * 300u / kDotSpacing - 2);

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The painter is declared after the writer and so goes first. Both must be gone before the
        // buffer is read, since the document is complete only then.
        QPdfWriter writer(&pdf);
        // At 72 dots per inch a dot is one point, and the page measures as many points as the
        // picture has pixels. Row and run count can therefore be compared directly.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(expected.size()), QPageSize::Point));
        writer.setPageMargins({});
        QPainter painter(&writer);
        RenderOn(painter);
    }
    QPdfDocument document;
    pdf.open(QIODevice::ReadOnly);
    document.load(&pdf);
    QImage page(expected.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, document.render(0, expected.size()));
    EXPECT_EQ(RunsInRow(page, World(0, 0).y()).size(), dots);
}

TEST_P(Pens, LineAfterNativeTextKeepsItsFlatEnds)
{
    UsePlotStyle("end=0");
    Add(Text({-100, 60}, 20, "Text", AddTrueTypeStyle(Database(), "Sans")).Color(1).Weight(OdDb::kLnWt200));
    // Added after the text so that it is drawn after it, with whatever pen the text left behind.
    Add(Line({-50, 0}, {50, 0}).Color(1).Weight(OdDb::kLnWt200));
    const QImage picture = Render();
    // The pen has to be wide for this test to mean anything: square or round caps would then make
    // the line visibly longer than 100. Column x = 40 is clear of the text.
    ASSERT_THAT(RunsInColumn(picture, World(40, 0).x()), ElementsAre(Gt(5)));
    EXPECT_THAT(RunsInRow(picture, World(0, 0).y()), ElementsAre(100));
}

TEST_P(Pens, TrackHighlightLightensAndThickensWithTheHighlightsStipple)
{
    WzSettings().trackHighlightStyle = TrackHighlightStyle::Thickened;
    Add(Line({-50, 0}, {50, 0}).Color({100, 250, 0}).Weight(WeightOf(2)));
    Decorate(CWzViewDrawInfo::kTrackHighlight);
    // Leaves out the last ten units at each end of the line, so that caps do not disturb the
    // counts.
    const QRect middle(World(-40, 10), World(40, -10));
    const QImage band = Render().copy(middle);
    EXPECT_THAT(band, HasColorAt(World(0, 0) - middle.topLeft(), {120, 200, 0}, 1, 0));
    EXPECT_EQ(InkBox(band).height(), 4);
    // The 2 pixel pen has become 4 high, and the stipple sets three pixels in eight. For a band 80
    // wide that is 4 * 80 * 3 / 8 = 120, give or take 40.
    EXPECT_NEAR(CountPixels(band, {120, 200, 0}), 4 * band.width() * 3 / 8, band.width() / 2);
}

TEST_P(Pens, HiddenEntityIsPaintedOutWithTheBackground)
{
    Add(Line({-50, 0}, {50, 0}).Color(kRed));
    Decorate(CWzViewDrawInfo::kHidden);
    QImage page = BlankPage();
    // Blue differs from the background colour, so finding the background on the line shows that it
    // was painted over and not merely skipped.
    page.fill(Qt::blue);
    QPainter painter(&page);
    RenderOn(painter);
    EXPECT_THAT(page, HasColorAt(World(0, 0), kBackground));
    EXPECT_EQ(CountPixels(page, kRed), 0);
}

TEST_P(Pens, HighlightedFillIsStippledInThreeOfEightPixels)
{
    Add(Face(Rectangle({0, 0}, {100, 100})).Color(kRed));
    Decorate(CWzViewDrawInfo::kHighlighted);
    // The square holds 100 * 100 pixels, so about 3750 should be red; the slack of 200 allows for
    // its edges.
    EXPECT_NEAR(CountPixels(Render(), kRed), 100 * 100 * 3 / 8, 200);
}

TEST(ObjectsCache, SetsThePainterOnlyWhenSomethingChanges)
{
    const CWzHostSession session;
    CWzGDIContext context;
    CWzGDIObjectsCache cache;
    cache.Create(&context);
    const auto setBlue = [&] {
        cache.SetColor(0x80FF0000, Qt::SolidLine, 1, false, Qt::FlatCap, Qt::MiterJoin, nullptr, false, true);
    };
    setBlue(); // without a painter, so not remembered

    QImage page(1, 1, QImage::Format_RGB32);
    QPainter painter(&page);
    context.SetPainter(&painter);
    setBlue();
    EXPECT_EQ(painter.pen().color(), QColor(0, 0, 255, 128));
    // A width of 1 is asked for, but the pen gets 0, which Qt draws as a one pixel hairline under
    // any transform.
    EXPECT_EQ(painter.pen().width(), 0);
    EXPECT_EQ(painter.brush().style(), Qt::TexturePattern);

    // Changes the pen behind the cache's back. The same request must then leave it green, which
    // also means that code setting a pen directly cannot count on the cache to put its own back.
    painter.setPen(Qt::green);
    setBlue();
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
}

TEST(ObjectsCache, LooksThatAlternateKeepEachTheirOwnPenAndBrush)
{
    const CWzHostSession session;
    CWzGDIContext context;
    CWzGDIObjectsCache cache;
    cache.Create(&context);
    QImage page(1, 1, QImage::Format_RGB32);
    QPainter painter(&page);
    context.SetPainter(&painter);
    constexpr std::uint32_t kTranslucentBlue = 0x80FF0000;
    // Read from the painter and not from the cache, so a look that was chosen but never set would
    // show up.
    const auto look = [&] {
        const QPen& pen = painter.pen();
        return std::tuple(pen.color(), pen.width(), pen.style(), pen.capStyle(), pen.joinStyle(), pen.isCosmetic(),
                          painter.brush().color(), painter.brush().style());
    };
    const auto wide = [&](bool translucent) {
        cache.SetColor(kTranslucentBlue, Qt::DashLine, 3, true, Qt::RoundCap, Qt::BevelJoin, nullptr, false,
                       translucent);
    };
    const auto hairline = [&] {
        cache.SetColor(kTranslucentBlue, Qt::SolidLine, 1, false, Qt::FlatCap, Qt::MiterJoin, nullptr, false, true);
    };
    const QColor blue(0, 0, 255);
    const QColor translucentBlue(0, 0, 255, 128);

    // The first round makes the pens and brushes, the second has to find them again. The colour
    // word is the same throughout, so the cache must tell them apart by the other arguments.
    for (int round = 0; round < 2; ++round)
    {
        wide(true);
        EXPECT_EQ(look(), std::tuple(translucentBlue, 3, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin, false,
                                     translucentBlue, Qt::SolidPattern));
        hairline();
        EXPECT_EQ(look(), std::tuple(translucentBlue, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin, true,
                                     translucentBlue, Qt::TexturePattern));
        wide(false);
        EXPECT_EQ(look(),
                  std::tuple(blue, 3, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin, false, blue, Qt::SolidPattern));
        hairline();
    }

    // The same look asked for opaque right after it was translucent.
    wide(true);
    // Only the last argument differs from the call before. Without translucency the word's alpha
    // of 128 is dropped and the colour is opaque.
    wide(false);
    EXPECT_EQ(look(), std::tuple(blue, 3, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin, false, blue, Qt::SolidPattern));

    const QVector<double> dashes{4, 2};
    // The pattern takes the place of the solid style passed with it. The request after it has no
    // pattern and must get its plain dashes back.
    cache.SetColor(kTranslucentBlue, Qt::SolidLine, 3, true, Qt::RoundCap, Qt::BevelJoin, &dashes, true, false);
    EXPECT_EQ(painter.pen().dashPattern(), dashes);
    wide(false);
    EXPECT_EQ(painter.pen().style(), Qt::DashLine);
}

TEST(ObjectsCache, MakesEachDeviceContextObjectOnce)
{
    const CWzHostSession session;
    CWzGDIContext context;
    CWzGDIObjectsCache cache;
    cache.Create(&context);
    constexpr std::uint32_t kRedWord = 0x0000FF;
    WzGdi::DeviceContext target;

    cache.ResetWinGDI(&target);
    EXPECT_EQ(target.pen, nullptr);
    cache.SetColorWinGDI(&target, kRedWord, 0, 2, true);
    // A copy keeps the first pen and brush pointers, so that after a detour through green the same
    // objects can be recognised by address.
    const WzGdi::DeviceContext red = target;
    ASSERT_TRUE(red.pen && red.brush);
    EXPECT_EQ(std::tuple(red.pen->color, red.pen->width, red.brush->color, red.textColor),
              std::tuple(kRedWord, 2, kRedWord, kRedWord));

    cache.SetColorWinGDI(&target, 0x00FF00, 0, 2, false);
    // With the last argument false the brush is not solid and carries the view's background
    // colour, not the green asked for.
    EXPECT_EQ(std::tuple(target.brush->solid, target.brush->color),
              std::tuple(false, context.GetViewDrawInfo()->GetBackground()));
    cache.SetColorWinGDI(&target, kRedWord, 0, 2, true);
    EXPECT_EQ(std::tuple(target.pen, target.brush), std::tuple(red.pen, red.brush));

    // The cache forgets its objects here. target and red still hold the old pointers, so nothing
    // may be read through them from now on.
    cache.DestroyWinGDI();
    EXPECT_EQ(cache.GetPenWinGDI(kRedWord, 0, 2), nullptr);
}
