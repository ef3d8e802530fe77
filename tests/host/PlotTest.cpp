// Plotted pages, held against what the window shows of the same layout.

#include "gl/resources/offscreen/WzGLContextAllocator.h"
#include "host/WzEntityBuilders.h"
#include "host/WzPictureExport.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/entities/underlays/OdPdfPage.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "support/HostFixture.h"
#include "support/Pictures.h"
#include "views/plotstyles/WzPlotStyleCache.h"

#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <limits>

using namespace WzBuild;

namespace
{
constexpr double kMillimetresPerInch = 25.4;
/// How densely a page is looked at.
constexpr int kPixelsPerMillimetre = 4;

class Plotting : public HostFixture
{
protected:
    Plotting() { Sheet()->setMargins(0, 0, 0, 0); }
    ~Plotting() override { CWzPlotStyleCache::GetCache()->Reset(); }

    OdDbLayoutPtr Sheet() const { return Edit<OdDbLayout>(SheetId()); }
    OdDbObjectId AddToSheet(OdDbEntity* entity) { return m_document.Add(entity, Sheet()->getBlockTableRecordId()); }

    /// The plotted page, on white. Its size in millimetres is kept for OnPage.
    QImage Plot(const OdDbObjectId& layoutId, int dotsPerInch = kWzPlotDotsPerInch)
    {
        QFile file(m_folder.filePath("plot.pdf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wzPlotToPdf(m_document, layoutId, {400, 300}, dotsPerInch));
        file.close();
        const std::optional<OdPdfPage> page = OdPdfPage::load(file.fileName(), 0);
        if (!page)
            return {};
        m_pageSize = page->sizeInInches() * kMillimetresPerInch;
        const QSize pixels = (m_pageSize * kPixelsPerMillimetre).toSize();
        QImage paper(pixels, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, page->render(pixels, paper.rect()));
        return paper;
    }

    /// The pixel of a point on the page, in millimetres from its lower left corner.
    QPoint OnPage(double x, double y) const
    {
        return QPointF(x * kPixelsPerMillimetre, (m_pageSize.height() - y) * kPixelsPerMillimetre).toPoint();
    }

    void WriteStyleSheet(const QString& name, const QByteArray& styles)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plotstyles color\n" + styles + "\n");
        WzSettings().plotStyleFolder = m_folder.path() + '/';
    }

    QTemporaryDir m_folder;
    QSizeF m_pageSize;
};
} // namespace

TEST_F(Plotting, SheetLiesOnThePageAsTheWindowShowsIt)
{
    // A line 40 units long and 1 mm wide, 10 units above the origin of paper space, on an A4 sheet of 297 by 210 mm.
    AddToSheet(Line({0, 10}, {40, 10}).Color(1).Weight(OdDb::kLnWt100));
    struct Case
    {
        const char* name;
        OdDbPlotSettings::PlotRotation rotation;
        OdGePoint2d origin;
        /// Millimetres on paper for each unit.
        double scale;
        QSizeF page;
        QPointF middleOfLine;
    };
    const Case cases[] = {
        {"as it is", OdDbPlotSettings::k0degrees, {}, 1, {297, 210}, {20, 10}},
        {"turned", OdDbPlotSettings::k90degrees, {}, 1, {210, 297}, {20, 10}},
        {"offset", OdDbPlotSettings::k0degrees, {30, 50}, 1, {297, 210}, {50, 60}},
        {"turned and offset", OdDbPlotSettings::k270degrees, {30, 50}, 1, {210, 297}, {50, 60}},
        {"at half the size", OdDbPlotSettings::k0degrees, {30, 50}, 0.5, {297, 210}, {40, 55}},
    };
    for (const Case& sheet : cases)
    {
        SCOPED_TRACE(sheet.name);
        Sheet()->setPlotRotation(sheet.rotation);
        Sheet()->setPlotOrigin(sheet.origin);
        Sheet()->setCustomPrintScale(sheet.scale, 1);
        const QImage page = Plot(SheetId());
        EXPECT_NEAR(m_pageSize.width(), sheet.page.width(), 0.5);
        EXPECT_NEAR(m_pageSize.height(), sheet.page.height(), 0.5);
        EXPECT_THAT(page, HasColorAt(OnPage(sheet.middleOfLine.x(), sheet.middleOfLine.y()), kRed, 2));
        // Round ends of 1 mm reach half a millimetre beyond the ends of the line.
        EXPECT_NEAR(InkBox(page).width(), (40 * sheet.scale + 1) * kPixelsPerMillimetre, 2)
            << "nothing else, and all of the line";
    }
}

TEST_F(Plotting, PageTakesItsPensFromThePlotStylesThatTheWindowShows)
{
    WriteStyleSheet("blue.ctb", "* color=0,0,255");
    Sheet()->setCurrentStyleSheet("blue.ctb");
    AddToSheet(Line({10, 100}, {100, 100}).Color(1).Weight(OdDb::kLnWt100));

    const QImage unstyled = Plot(SheetId());
    EXPECT_THAT(unstyled, HasColorAt(OnPage(55, 100), kRed, 0)) << "plot styles that the window does not show";
    Sheet()->setShowPlotStyles(true);
    const QImage styled = Plot(SheetId());
    EXPECT_THAT(styled, HasColorAt(OnPage(55, 100), kBlue, 0));
}

TEST_F(Plotting, TextOnThePageFillsItsExtents)
{
    // The page shows the painter's own text where it can, and a character that the font lacks by its mark.
    const OdDbObjectId style = AddTrueTypeStyle(Database(), "Sans");
    for (const char* text : {"Hxg 45%%d", "A\\U+FEFFB"})
    {
        SCOPED_TRACE(text);
        const OdDbObjectId id = AddToSheet(Text({20, 100}, 10, text, style).Color(1));
        const QImage page = Plot(SheetId());
        OdGeExtents3d extents;
        ASSERT_EQ(OdDbEntityPtr(id.openObject())->getGeomExtents(extents), eOk);
        const QRect box(OnPage(extents.minPoint().x, extents.maxPoint().y),
                        OnPage(extents.maxPoint().x, extents.minPoint().y));
        constexpr int kRounding = 2;
        EXPECT_TRUE(box.adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(InkBox(page)));
        EXPECT_TRUE(InkBox(page).adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(box));
        Edit(id)->erase();
    }
}

TEST_F(Plotting, WhatMustNotBePlottedIsLeftOffThePage)
{
    // Two viewports of 100 mm side by side at full scale, both showing the model's origin; the right one is off.
    const OdDbObjectId shown = AddViewport({70, 105}, 100, 100);
    Edit<OdDbViewport>(AddViewport({200, 105}, 100, 100))->setOff();
    const OdDbObjectId notPlotted = AddLayer(Database(), "Notes to self");
    Edit<OdDbLayerTableRecord>(notPlotted)->setIsPlottable(false);
    const OdDbObjectId frozenHere = AddLayer(Database(), "Frozen in the viewport");
    Edit<OdDbViewport>(shown)->freezeLayersInViewport({frozenHere});

    m_document.Add(Line({-40, 20}, {40, 20}).Color(kRed).Weight(OdDb::kLnWt100));
    m_document.Add(Line({-40, 0}, {40, 0}).Color(kBlue).Weight(OdDb::kLnWt100).Layer(notPlotted));
    m_document.Add(Line({-40, -20}, {40, -20}).Color(kBlue).Weight(OdDb::kLnWt100).Layer(frozenHere));
    const QImage page = Plot(SheetId());

    EXPECT_THAT(page, HasColorAt(OnPage(70, 125), kRed, 2));
    EXPECT_THAT(page, IsBlankAt(OnPage(70, 105), 4)) << "the layer that is not plotted";
    EXPECT_THAT(page, IsBlankAt(OnPage(70, 85), 4)) << "the layer frozen in the viewport";
    EXPECT_THAT(page, IsBlankAt(OnPage(200, 125), 4)) << "the viewport that is off";
}

TEST_F(Plotting, TranslucentFillsAreTranslucentOnlyWhenTheLayoutPlotsTransparency)
{
    AddToSheet(Hatch(Rectangle({10, 10}, {50, 50})).Color(kRed).Alpha(128));
    // Off the diagonal, where a viewer of the page may leave a seam between the fill's two triangles.
    const auto inside = [&] { return OnPage(20, 40); };
    const QImage opaque = Plot(SheetId());
    EXPECT_THAT(opaque, HasColorAt(inside(), kRed, 0));
    Sheet()->setPlotTransparency(true);
    const QImage translucent = Plot(SheetId());
    EXPECT_THAT(translucent, HasColorAt(inside(), {255, 127, 127}, 0, 4));
}

TEST_F(Plotting, ATranslucentImageBlendsOnThePageAsMuchAsAFillOfItsTransparency)
{
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    AddToSheet(Hatch(Rectangle({10, 10}, {100, 50})).Color(kBlue));
    AddToSheet(Image(AddImageDefinition(Database(), green), {20, 20}, 20, 20).Alpha(128));
    AddToSheet(Hatch(Rectangle({60, 20}, {80, 40})).Color(kGreen).Alpha(128));
    Sheet()->setPlotTransparency(true);
    const QImage page = Plot(SheetId());
    constexpr OdCmEntityColor kHalfGreenOnBlue(0, 128, 127);
    EXPECT_THAT(page, HasColorAt(OnPage(70, 35), kHalfGreenOnBlue, 0, 4)) << "the fill";
    EXPECT_THAT(page, HasColorAt(OnPage(30, 35), kHalfGreenOnBlue, 0, 4)) << "the image";
}

TEST_F(Plotting, ViewportIsShadedOnThePageAsItsShadePlotSays)
{
    // A box seen from above a corner, and a line that runs through it.
    m_document.Add(Box({-20, -20, 0}, {10, 10, 20}).Color(kGreen));
    m_document.Add(Line({-40, 0, 5}, {40, 0, 5}).Color(kBlue).Weight(OdDb::kLnWt050));
    const OdDbObjectId viewport = AddViewport({55, 150}, 100, 100);
    Edit<OdDbViewport>(viewport)->setViewDirection({1, -1, 1});
    struct Looks
    {
        int line;
        int ink;
    };
    const auto plot = [&](OdDb::RenderMode displayed, OdDbPlotSettings::ShadePlotType plotted) {
        Edit<OdDbViewport>(viewport)->setRenderMode(displayed);
        Edit<OdDbViewport>(viewport)->setShadePlot(plotted);
        const QImage page = Plot(SheetId());
        return Looks{CountPixels(page, kBlue), int(page.width() * page.height()) - CountPixels(page, kWhite)};
    };
    const Looks wireframe = plot(OdDb::k2DOptimized, OdDbPlotSettings::kAsDisplayed);
    const Looks shaded = plot(OdDb::kGouraudShaded, OdDbPlotSettings::kAsDisplayed);
    ASSERT_GT(shaded.ink, 3 * wireframe.ink);

    EXPECT_LT(plot(OdDb::k2DOptimized, OdDbPlotSettings::kHidden).line, wireframe.line * 3 / 4)
        << "the box hides a part of the line";
    EXPECT_GT(plot(OdDb::k2DOptimized, OdDbPlotSettings::kRendered).ink, shaded.ink * 9 / 10);
    EXPECT_LT(plot(OdDb::kGouraudShaded, OdDbPlotSettings::kWireframe).ink, 2 * wireframe.ink);
}

TEST_F(Plotting, PageLooksAlikeAtEveryPrinterResolution)
{
    // What the printer's dots could scale the wrong way: line weights, dashes, text, a hatch pattern, a point marker.
    Database().setPDMODE(3);
    Database().setPDSIZE(5);
    AddToSheet(Line({10, 10}, {100, 10}).Color(kRed).Weight(OdDb::kLnWt100));
    AddToSheet(Line({10, 30}, {280, 30}).Color(kBlue).Linetype(AddLinetype(Database(), "DASHES", {10, -5})));
    AddToSheet(Text({10, 50}, 10, "Plotted text").Color(kGreen));
    AddToSheet(Text({10, 180}, 10, "TrueType text", AddTrueTypeStyle(Database(), "Sans")).Color(kBlack));
    AddToSheet(Hatch(Rectangle({150, 50}, {250, 150}), "ANSI31", 20.0).Color(kBlack));
    AddToSheet(Point({50, 100}).Color(kRed));
    AddToSheet(Circle({100, 150}, 30).Color(kBlue).Weight(OdDb::kLnWt050));
    const QImage reference = Plot(SheetId());
    // Coarser printers round a weight to whole dots that the page shows. The shades of smoothed edges follow the dots.
    constexpr int kEdgeShades = 40;
    for (const int dotsPerInch : {300, 1200})
        EXPECT_THAT(Plot(SheetId(), dotsPerInch), LooksLike(reference, 0, kEdgeShades)) << dotsPerInch << " dots";
}

TEST_F(Plotting, APrinterOfNoDotsFailsThePlot)
{
    AddToSheet(Line({10, 10}, {100, 10}).Color(kRed));
    for (const int dotsPerInch : {0, -600})
        EXPECT_THROW(wzPlotToPdf(m_document, SheetId(), {400, 300}, dotsPerInch), OdError) << dotsPerInch << " dots";
}

TEST_F(Plotting, AViewportThatCannotBeDrawnFailsThePlot)
{
    m_document.Add(Box({-20, -20, 0}, {10, 10, 20}).Color(kGreen));
    Edit<OdDbViewport>(AddViewport({55, 150}, 100, 100))->setRenderMode(OdDb::kGouraudShaded);
    // Shaded, the viewport needs an off-screen OpenGL context, which this thread has none of and may not make.
    CWzGLContextAllocator::globalAllocator().deallocateContext(0);
    const auto allow = qScopeGuard([] { GetWzSystemServices()->ForbidContextCreation(false); });
    GetWzSystemServices()->ForbidContextCreation(true);
    EXPECT_THROW(wzPlotToPdf(m_document, SheetId(), {400, 300}), OdError);
}

TEST_F(Plotting, ASheetOfNoSizeOrOfNoSensibleSizeFailsThePlot)
{
    AddToSheet(Line({10, 10}, {100, 10}).Color(kRed));
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // A PDF page measures whole points of 1/72 inch, so a sheet of a third of a millimetre would plot on a page of
    // none; a sheet of 100 km has more dots along its side than the printer counts.
    const QSizeF sizes[] = {{0, 0},     {297, 0},         {-297, 210}, {kNaN, 210},   {0.1, 0.1},
                            {297, 0.3}, {297, kInfinity}, {1e8, 210},  {1e300, 1e300}};
    for (const QSizeF& size : sizes)
    {
        Sheet()->setPlotPaperSize(size.width(), size.height());
        EXPECT_THROW(wzPlotToPdf(m_document, SheetId(), {400, 300}), OdError)
            << size.width() << " by " << size.height();
    }
}

TEST_F(Plotting, ASheetLargerThanAnyPrinterPaperPlotsOnAPageOfItsSize)
{
    // A banner of 300 inches by a metre, as a roll plotter takes it.
    const QSizeF sheet(7620, 1000);
    Sheet()->setPlotPaperSize(sheet.width(), sheet.height());
    AddToSheet(Line({100, 500}, {7500, 500}).Color(kRed).Weight(OdDb::kLnWt200));

    QFile file(m_folder.filePath("banner.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wzPlotToPdf(m_document, SheetId(), {400, 300}));
    file.close();
    const std::optional<OdPdfPage> page = OdPdfPage::load(file.fileName(), 0);
    ASSERT_TRUE(page);
    // Whole points of 1/72 inch.
    constexpr double kPointInMillimetres = kMillimetresPerInch / 72;
    EXPECT_NEAR(page->sizeInInches().width() * kMillimetresPerInch, sheet.width(), kPointInMillimetres);
    EXPECT_NEAR(page->sizeInInches().height() * kMillimetresPerInch, sheet.height(), kPointInMillimetres);
    // The line runs along the middle of the page, from end to end: each look takes a small window of the page.
    const QSize pixels = (sheet * kPixelsPerMillimetre).toSize();
    constexpr int kLook = 16;
    for (const double x : {200.0, 3800.0, 7400.0})
    {
        const QPoint middle = (QPointF(x, sheet.height() / 2) * kPixelsPerMillimetre).toPoint();
        const QRect window(middle - QPoint(kLook / 2, kLook / 2), QSize(kLook, kLook));
        EXPECT_THAT(page->render(pixels, window), HasColorAt({kLook / 2, kLook / 2}, kRed, 2)) << x;
    }
}
