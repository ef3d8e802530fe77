/*
 * Follows an underlay from its definition to the picture, chiefly PDF pages that a worker renders
 * in the background. A first render shows the frame and asks the shared cache for the page; the
 * worker draws it, the event loop takes the result in and image_ready is counted, and a later
 * render shows the page. Tests therefore render, wait in a way that keeps the event loop running,
 * and render again. Plotting is the exception, as it needs the page within the same render. The
 * rest covers building models, which draw themselves, and the file names that a definition
 * accepts.
 */
#include "ModelFixture.h"

#include "devices/WzDevicePlotFlagSetter.h"
#include "gsmodel/underlay/WzPDFCache.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/entities/underlays/OdDbBimReference.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/xrefs/OdDbXRefMan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
/// A red page of 4 by 2 inches, which shows from (0, 0) to (100, 50) in a blue frame.
class PdfUnderlay : public GraphicsModel
{
protected:
    explicit PdfUnderlay(Renderer renderer = CachedPainter()) : GraphicsModel(std::move(renderer))
    {
        QPdfWriter writer(m_folder.filePath("page.pdf"));
        // An exact match keeps the page at 4 by 2 inches instead of snapping to a similar standard
        // size.
        writer.setPageSize(QPageSize(QSizeF(4, 2), QPageSize::Inch, {}, QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        // The painter is a temporary that ends with this statement, which completes the file
        // before anything loads it.
        QPainter(&writer).fillRect(0, 0, writer.width(), writer.height(), Qt::red);
        // The listener is the context of the connection, so the count stops with the fixture
        // although the cache lives on.
        QObject::connect(GetPDFCache(), &CWzPDFCache::image_ready, &m_listener, [this] { ++m_imagesReady; });
    }

    /// A page still being rendered would count among the images of the next test.
    ~PdfUnderlay() override
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return !GetPDFCache()->isRunning(); }, 30000));
        // The worker can stop before its results are taken in, so the event loop has to run once
        // more after the wait.
        QCoreApplication::processEvents();
    }

    // The scale of 25 turns 4 by 2 inches into 100 by 50 units. The result of load() is not
    // checked, which lets a test add a reference to a file that does not exist. PDFFRAME is set on
    // every call, so a test that wants another value must set it after adding its pages.
    OdDbObjectId AddPage(CWzHostDocument& document, const QString& file = "page.pdf")
    {
        document.Database().setPDFFRAME(1);
        const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
        definition->load(m_folder.filePath(file));
        return document.Add(Entity<OdDbPdfReference>()
                                .With(&OdDbPdfReference::setDefinitionId, document.Database().addOdDbObject(definition))
                                .With(&OdDbPdfReference::setTransform, OdGeMatrix3d::scaling(25))
                                .Color(kBlue));
    }

    // The total counts from the start of the test, not from the last wait. It must be met exactly:
    // if more images have arrived, this waits out its 30 seconds and fails.
    bool AwaitImages(int total)
    {
        return QTest::qWaitFor([&] { return m_imagesReady == total && GetPDFCache()->IsEmpty(); }, 30000);
    }

    QTemporaryDir m_folder;
    QObject m_listener;
    int m_imagesReady = 0;
};

/// A page in each kind of window, which keeps its picture until the library itself invalidates it, and on the painter
/// that has each reference draw itself.
class PdfUnderlayOnScreen : public testing::WithParamInterface<Renderer>, public PdfUnderlay
{
protected:
    PdfUnderlayOnScreen() : PdfUnderlay(GetParam()) {}

    /// Not every renderer asks the cache for the same pictures of the page, so this waits for the page itself.
    bool AwaitPage()
    {
        // Every poll renders again, since a finished page reaches the picture only through a new
        // render.
        return QTest::qWaitFor(
            [&] { return HasColorAt(World(50, 25), kRed).Matches(Render()) && GetPDFCache()->IsEmpty(); }, 30000);
    }
};

std::vector<Renderer> Screens()
{
    std::vector renderers = GLRenderers();
    renderers.push_back(WindowRenderer(WzRenderer::Painter));
    renderers.push_back(DirectPainter());
    return renderers;
}
INSTANTIATE_TEST_SUITE_P(, PdfUnderlayOnScreen, testing::ValuesIn(Screens()), testing::PrintToStringParamName());

TEST_P(PdfUnderlayOnScreen, FrameGoesAndComesBackWithItsVariable)
{
    AddPage(m_document);
    ASSERT_TRUE(AwaitPage());
    const QImage framed = Render();
    ASSERT_GT(CountPixels(framed, kBlue), 0);
    // The page is not waited for again: changing the frame must leave the rendered page in place,
    // as the red check below confirms.
    Database().setPDFFRAME(0);
    const QImage bare = Render();
    EXPECT_EQ(CountPixels(bare, kBlue), 0);
    EXPECT_THAT(bare, HasColorAt(World(50, 25), kRed));
    Database().setPDFFRAME(2);
    EXPECT_GT(CountPixels(Render(), kBlue), 0);
}

TEST_P(PdfUnderlayOnScreen, APageInAnExternalReferenceShowsOnceItIsRendered)
{
    // Without fading, the page in the external reference keeps its pure red, which AwaitPage()
    // looks for.
    WzSettings().xrefFadePercent = 0;
    const CWzDatabasePtr plan = CWzDatabase::createObject();
    const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    definition->load(m_folder.filePath("page.pdf"));
    Edit<OdDbBlockTableRecord>(plan->getModelSpaceId())
        ->appendOdDbEntity(Entity<OdDbPdfReference>()
                               .With(&OdDbPdfReference::setDefinitionId, plan->addOdDbObject(definition))
                               .With(&OdDbPdfReference::setTransform, OdGeMatrix3d::scaling(25)));
    // Makes the drawing available under the name by which attach() asks for it below; it is
    // withdrawn again at the end.
    Database().appServices()->publishDrawing("plan", plan);
    Add(Insert(OdDbXRefMan::attach(&Database(), "plan", "plan"), {0, 0}));
    EXPECT_TRUE(AwaitPage());
    Database().appServices()->withdrawDrawing(plan);
}

TEST_F(PdfUnderlay, FrameComesFirstThenThePageAndAZoomShowsTheFallbackMeanwhile)
{
    AddPage(m_document);
    // (50, 0) lies on the lower edge of the frame and (50, 25) in the middle of the page, which is
    // not rendered yet.
    EXPECT_THAT(Render(), testing::AllOf(HasColorAt(World(50, 0), kBlue), IsBlankAt(World(50, 25))));
    ASSERT_TRUE(AwaitImages(2));
    EXPECT_THAT(Render(), testing::AllOf(HasColorAt(World(50, 25), kRed), IsBlankAt(World(110, 25))));
    // This holds while the page is on show, so an empty cache means that no work is pending, not
    // that no page can be drawn.
    EXPECT_TRUE(GetPDFCache()->IsEmpty());

    // The closer view needs a third image. Until it arrives, the page must be filled from what is
    // there already, up to (90, 45) near its upper right corner.
    LookAt({50, 25}, 3);
    EXPECT_THAT(Render(), HasColorAt(World(90, 45), kRed));
    EXPECT_TRUE(AwaitImages(3));
}

TEST_F(PdfUnderlay, AHighlightedOrDraggedPageShowsOnlyItsFrame)
{
    AddPage(m_document);
    Render();
    ASSERT_TRUE(AwaitImages(2));
    // Makes sure that the page is ready and shown, so that the missing red below is due to the
    // simplification and not to a late image.
    ASSERT_THAT(Render(), HasColorAt(World(50, 25), kRed));
    const std::pair<const char*, std::function<void(CWzViewDrawInfo&)>> simplifications[] = {
        {"highlighted", [](CWzViewDrawInfo& info) { info.SetDrawDecoration(CWzViewDrawInfo::kHighlighted); }},
        {"dragged", [](CWzViewDrawInfo& info) { info.SetIsDragging(true); }}};
    for (const auto& [name, simplify] : simplifications)
    {
        // Replaces the hook of the round before, so the dragged case does not inherit the
        // highlight.
        Painter().onPass = simplify;
        const QImage picture = Render();
        EXPECT_EQ(CountPixels(picture, kRed), 0) << name;
        EXPECT_GT(CountPixels(picture, kBlue), 0) << name;
    }
}

TEST_F(PdfUnderlay, TheFrameTakesTheLinetypeOfTheReference)
{
    const OdDbObjectId id = AddPage(m_document);
    // The page shows under the frame, so only the frame's colour counts.
    const auto litAlongTheBottom = [&] {
        const QImage picture = Render();
        // Takes the single row of pixels on which the lower edge of the frame lies.
        return CountPixels(picture.copy(0, World(0, 0).y(), picture.width(), 1), kBlue);
    };
    const int solid = litAlongTheBottom();
    // Guards the comparison below, which would mean little if hardly any of the frame were found.
    EXPECT_GE(solid, 100);
    // An edit while the worker holds the reference open would reach the graphics model only when the worker lets go.
    ASSERT_TRUE(AwaitImages(2));
    // Dashes of 10 with gaps of 10 light about half of the 100 units. The limit of three quarters
    // leaves room for rounding and for where the pattern starts.
    Edit<OdDbEntity>(id)->setLinetype(AddLinetype(Database(), "Dashed", {10, -10}));
    EXPECT_LT(litAlongTheBottom(), solid * 3 / 4) << "dashed";
}

TEST_F(PdfUnderlay, PlotRendersThePageAtOnceAndLeavesOutAScreenOnlyFrame)
{
    AddPage(m_document);
    // With 2 the frame shows on the screen but not on a plot; the first render proves the former
    // before plotting is switched on.
    Database().setPDFFRAME(2);
    EXPECT_GT(CountPixels(Render(), kBlue), 0);
    const CWzDevicePlotFlagSetter plotting(&Device(), true);
    Device().InitializeLayout(Database().modelLayoutId());
    Render();
    LookAt({0, 0});
    // No wait for images comes before the check: while plotting, the page has to be in the very
    // render that asks for it.
    const QImage plot = Render();
    EXPECT_THAT(plot, HasColorAt(World(50, 25), kRed));
    EXPECT_EQ(CountPixels(plot, kBlue), 0);
}

TEST_F(PdfUnderlay, MissingFileCostsTheOtherPagesNothing)
{
    AddPage(m_document);
    AddPage(m_document, "missing.pdf");
    AddViewport({100, 100}, 180, 180);
    ShowLayout(SheetId());
    Render();
    // Both images belong to the good page. The missing file adds none, and it must not leave a
    // request behind that keeps the cache from becoming empty.
    ASSERT_TRUE(AwaitImages(2));
    Render();
    EXPECT_GT(CountPixels(Render(), kRed), 0);
    EXPECT_TRUE(GetPDFCache()->IsEmpty());
}

TEST_F(PdfUnderlay, APageAskedForAgainBeforeItsPicturesAreTakenInIsNotDrawnAgain)
{
    AddPage(m_document);
    Render();
    // The worker stops once it has drawn what was asked; its pictures wait for the event loop to be taken in.
    GetPDFCache()->wait();
    // The pictures are drawn but not yet taken in, so this render still lacks them and asks again.
    Render();
    ASSERT_TRUE(AwaitImages(2));
    // AwaitImages(2) may return while a needless third image is still on its way. Letting the
    // worker stop and running the event loop once more would bring it into the count.
    EXPECT_TRUE(QTest::qWaitFor([] { return !GetPDFCache()->isRunning(); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_imagesReady, 2);
}

TEST_F(PdfUnderlay, DrawingMayCloseWhileItsPageIsRendered)
{
    // The pauses grow from 0 to 1900 microseconds, so that the drawing closes at different stages
    // of the worker's job.
    for (int round = 0; round < 20; ++round)
    {
        CWzHostDocument document;
        AddPage(document);
        // Declared after the document, so the surface is destroyed first and does not outlive what
        // it draws.
        PainterSurface surface(document, document.Database().modelLayoutId(), true);
        surface.Render({400, 300});
        QThread::usleep(round * 100);
    }
    EXPECT_TRUE(GetPDFCache()->IsEmpty());
    // Delivers notices that may still be queued for drawings that are gone by now; they must do no
    // harm.
    QCoreApplication::processEvents();
}

TEST_F(GraphicsModel, BuildingModelDrawsItsOwnGeometry)
{
    const OdDbBimDefinitionPtr definition = OdDbBimDefinition::createObject();
    // The list gives a face of 3 corners and then their indices, which makes one triangle. The
    // point (40, 40) checked below is the middle of its edge from (80, 0) to (0, 80).
    definition->load({{0, 0, 0}, {80, 0, 0}, {0, 80, 0}}, {3, 0, 1, 2});
    const auto id = Add(Entity<OdDbBimReference>()
                            .With(&OdDbBimReference::setDefinitionId, Database().addOdDbObject(definition))
                            .Color(kRed));
    EXPECT_THAT(Render(), HasColorAt(World(40, 40), kRed));
    EXPECT_TRUE(Node(id).IsUnderlay());
}
} // namespace

TEST_F(PdfUnderlay, AFileNameThatNamesNoFileIsRefusedAtOnce)
{
    // A pipe would hold its reader until something writes to it, and a device may never end.
    const QString pipe = m_folder.filePath("pipe.pdf");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), S_IRUSR | S_IWUSR), 0);
    static constexpr std::chrono::seconds kWriterDelay{5};
    std::promise<void> finished;
    // A fallback against hanging: if load() does wait on the pipe, opening and closing the other
    // end after 5 seconds lets it go, and the test fails on its time limit instead of blocking for
    // good.
    std::thread writer([&pipe, wake = finished.get_future()] {
        wake.wait_for(kWriterDelay);
        QFile end(pipe);
        if (end.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            end.close();
    });
    const auto unblock = qScopeGuard([&] {
        // Without a reader, the writer would wait in turn.
        const int reader = open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        // Wakes the writer before its delay is over. The reader opened above stays open until the
        // join, so that the writer's own open cannot block.
        finished.set_value();
        writer.join();
        if (reader >= 0)
            close(reader);
    });

    const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    QElapsedTimer timer;
    timer.start();
    // A pipe, an endless device and a folder: all three names exist, yet none is a regular file.
    for (const QString& name : {pipe, QStringLiteral("/dev/zero"), m_folder.path()})
        EXPECT_EQ(definition->load(name), eCantOpenFile) << name.toStdString();
    // Half of the writer's delay, 2.5 seconds: far more than refusals need, and clearly less than
    // a load that had to wait for the writer.
    EXPECT_LT(timer.elapsed(), std::chrono::milliseconds(kWriterDelay).count() / 2);
}

TEST_F(PdfUnderlay, AFileNamedThroughALinkOrFromTheWorkingFolderIsLoaded)
{
    // Only what names no file of its own is refused: a link to a file and a name relative to the working folder are
    // the file's names as well.
    ASSERT_TRUE(QFile::link(m_folder.filePath("page.pdf"), m_folder.filePath("link.pdf")));
    const QString working = QDir::currentPath();
    // The working folder belongs to the whole process. The guard restores it even when an
    // assertion ends the test early, and before the temporary folder is removed.
    const auto back = qScopeGuard([&] { QDir::setCurrent(working); });
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));

    const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    // An absolute link, a relative file and a relative link, so that each way of naming is tried
    // alone and then both together.
    for (const QString& name : {m_folder.filePath("link.pdf"), QStringLiteral("page.pdf"), QStringLiteral("link.pdf")})
        EXPECT_EQ(definition->load(name), eOk) << name.toStdString();
}
