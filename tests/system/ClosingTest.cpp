// Documents close while their PDF pages are still being rendered and their images scaled, and the library then shuts
// down: nothing fails, nothing hangs, and no GL object outlives the document that made it. The memory is checked by
// the leak sanitizer of the sanitizing build.
//
// The number of documents is short by default; WZ_CLOSING_DOCUMENTS sets another.

#include "gl/resources/images/WzScalerTask.h"
#include "gsmodel/underlay/WzPDFCache.h"
#include "host/WzDocumentWindow.h"
#include "host/WzEntityBuilders.h"
#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <gmock/gmock.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using namespace WzBuild;

namespace
{
constexpr int kDefaultDocuments = 20;
/// Closing a document and shutting down take milliseconds; a pass that has not ended by then hangs.
constexpr std::chrono::seconds kMostSecondsPerDocument{10};
constexpr std::chrono::seconds kMostSecondsToShutDown{60};
/// Far larger than the window, so that the workers scale them down; more of them than there are workers, so that some
/// wait their turn when the document closes.
constexpr QSize kImageSize{4000, 3000};
constexpr int kImageCount = 4;
constexpr QSize kWindowSize{400, 300};
/// The driver hands out names from 1 up and reuses freed ones, and a document uses far fewer than this.
constexpr GLuint kHighestNameProbed = 4096;

int DocumentCount()
{
    bool isNumber = false;
    const int value = qEnvironmentVariableIntValue("WZ_CLOSING_DOCUMENTS", &isNumber);
    return isNumber && value > 0 ? value : kDefaultDocuments;
}

/// Ends the program with a message when it has not been stopped in time: a hang must fail, not stall the suite.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, std::string what)
        : m_thread([this, limit, what = std::move(what)] {
              std::unique_lock lock(m_mutex);
              if (!m_stopped.wait_for(lock, limit, [this] { return m_isStopped; }))
              {
                  std::fprintf(stderr, "%s has not ended within %lld seconds\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_isStopped = true;
        }
        m_stopped.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_isStopped = false;
    std::thread m_thread;
};

/// A context that shares a window's GL objects and outlives the window, so that what the window's document leaves
/// undeleted is still there to be counted.
///
/// Qt's paint engine keeps its own shader programs in a share group until the group ends, which this context
/// prolongs; they are known by the vertex attribute that all of them have, and are not counted.
class SharedObjectCounter
{
public:
    explicit SharedObjectCounter(QOpenGLContext& shared)
    {
        m_context.setFormat(shared.format());
        m_context.setShareContext(&shared);
        m_surface.setFormat(shared.format());
        m_surface.create();
        m_isValid = m_context.create() && m_context.shareGroup() == shared.shareGroup();
    }

    bool IsValid() const { return m_isValid; }

    /// The buffers, textures, renderbuffers, shaders and programs of the share group that are not Qt's.
    int Count()
    {
        QOpenGLContext* const previous = QOpenGLContext::currentContext();
        QSurface* const previousSurface = previous ? previous->surface() : nullptr;
        if (!m_context.makeCurrent(&m_surface))
            return -1;
        QOpenGLFunctions& gl = *m_context.functions();
        const std::set<GLuint> paintEngines = PaintEngineObjects(gl);
        int count = 0;
        for (GLuint name = 1; name <= kHighestNameProbed; ++name)
        {
            count += gl.glIsBuffer(name) + gl.glIsTexture(name) + gl.glIsRenderbuffer(name);
            count += (gl.glIsShader(name) || gl.glIsProgram(name)) && !paintEngines.contains(name);
        }
        m_context.doneCurrent();
        if (previous)
            previous->makeCurrent(previousSurface);
        return count;
    }

private:
    /// The programs of Qt's paint engine, and their shaders.
    static std::set<GLuint> PaintEngineObjects(QOpenGLFunctions& gl)
    {
        constexpr const char* kPaintEngineAttribute = "vertexCoordsArray";
        constexpr GLsizei kMostShaders = 8;
        std::set<GLuint> names;
        for (GLuint name = 1; name <= kHighestNameProbed; ++name)
        {
            if (!gl.glIsProgram(name) || gl.glGetAttribLocation(name, kPaintEngineAttribute) < 0)
                continue;
            names.insert(name);
            GLuint shaders[kMostShaders] = {};
            GLsizei count = 0;
            gl.glGetAttachedShaders(name, kMostShaders, &count, shaders);
            names.insert(shaders, shaders + count);
        }
        return names;
    }

    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    bool m_isValid = false;
};

/// A page with some lines and words, written to a file that lasts as long as this.
class PdfPage
{
    static constexpr int kPageWidth = 400;
    static constexpr int kPageHeight = 300;
    static constexpr double kLineSpacing = 0.5;

public:
    PdfPage()
    {
        if (!m_file.open())
            throw std::runtime_error("the page could not be written");
        QPdfWriter writer(&m_file);
        writer.setPageSize(QPageSize(QSizeF(4, 3), QPageSize::Inch, {}, QPageSize::ExactMatch));
        QPainter painter(&writer);
        painter.setWindow(0, 0, kPageWidth, kPageHeight);
        // Dense enough that the worker is still drawing it, at the resolution of a zoom, when the window closes.
        for (double y = 0; y < kPageHeight; y += kLineSpacing)
            painter.drawLine(QLineF(0, y, kPageWidth, kPageHeight - y));
        painter.drawText(QRect(0, 0, kPageWidth, kPageHeight), Qt::AlignCenter, "UNDERLAY");
        painter.end();
        m_file.close();
    }

    QString FileName() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
};

/// Of different sizes, so that each has its own reduced copies.
std::vector<QImage> LargePictures()
{
    std::vector<QImage> pictures;
    for (int i = 0; i < kImageCount; ++i)
    {
        QImage picture(kImageSize - QSize(100, 100) * i, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), Qt::white);
        for (int x = 0; x < picture.width(); x += 50)
            painter.fillRect(x, 0, 25, picture.height(), QColor::fromHsv((x * 7 + i * 40) % 360, 200, 220));
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

/// A PDF underlay and large images over each other, of 100 units across.
void Furnish(CWzHostDocument& document, const PdfPage& page, const std::vector<QImage>& pictures)
{
    const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    ASSERT_EQ(definition->load(page.FileName()), eOk);
    document.Add(Entity<OdDbPdfReference>()
                     .With(&OdDbPdfReference::setDefinitionId, document.Database().addOdDbObject(definition))
                     .With(&OdDbPdfReference::setTransform, OdGeMatrix3d::scaling(25.0)));
    for (const QImage& picture : pictures)
        document.Add(Image(AddImageDefinition(document.Database(), picture), {0, 0}, 100, 75));
}

struct Closed
{
    /// The GL objects of the window's share group while it was open, and after it closed; -1 when they are unknown.
    int objectsWhileOpen = -1;
    int objectsAfterClosing = -1;
    /// Whether the document closed while the PDF worker or the image-scaling workers still had work of it.
    bool wasRenderingPages = false;
    bool wasScalingImages = false;
};

/// Opens a document in a window, draws it once and closes it before the workers are done.
Closed OpenDrawAndClose(const PdfPage& page, const std::vector<QImage>& pictures)
{
    CWzHostDocument document;
    Furnish(document, page, pictures);
    std::optional<SharedObjectCounter> counter;
    Closed closed;
    {
        CWzDocumentWindow window(document, WzRenderer::GLCore);
        window.ShowOffScreen(kWindowSize);
        window.Grab();
        auto* canvas = qobject_cast<QOpenGLWidget*>(&window.Canvas());
        if (!canvas || !canvas->context())
            return closed;
        counter.emplace(*canvas->context());
        if (!counter->IsValid())
            return closed;
        closed.objectsWhileOpen = counter->Count();

        // The image becomes twice as wide as the window, so a reduced copy of it is wanted, which the workers make,
        // and the page is wanted at a new resolution.
        window.Device().GetActiveWzView()->setView({25, 18, 1}, {25, 18, 0}, {0, 1, 0}, 50, 37.5);
        window.Grab();
        closed.wasRenderingPages = !GetPDFCache()->IsEmpty();
        closed.wasScalingImages = WzScaleWorker::g_scaleWorkers.pendingTasks() > 0;
    }
    closed.objectsAfterClosing = counter->Count();
    return closed;
}
} // namespace

TEST(Closing, DocumentsCloseWhilePagesAreRenderedAndImagesScaledAndTheLibraryShutsDown)
{
    const PdfPage page;
    const std::vector<QImage> pictures = LargePictures();
    const int documents = DocumentCount();
    int leakingDocuments = 0;
    int mostLeft = 0;
    int closedWhileRenderingPages = 0;
    int closedWhileScalingImages = 0;
    std::optional<CWzHostSession> session(std::in_place);
    for (int i = 0; i < documents; ++i)
    {
        const Watchdog watchdog(kMostSecondsPerDocument, "closing document " + std::to_string(i));
        const Closed closed = OpenDrawAndClose(page, pictures);
        ASSERT_GT(closed.objectsWhileOpen, 0) << "the window's GL objects cannot be counted";
        leakingDocuments += closed.objectsAfterClosing != 0;
        mostLeft = std::max(mostLeft, closed.objectsAfterClosing);
        closedWhileRenderingPages += closed.wasRenderingPages;
        closedWhileScalingImages += closed.wasScalingImages;
        // What the workers announce about a closed document arrives after it has gone.
        QCoreApplication::processEvents();
    }
    {
        const Watchdog watchdog(kMostSecondsToShutDown, "shutting the library down");
        session.reset();
    }
    EXPECT_EQ(leakingDocuments, 0) << "up to " << mostLeft << " GL objects outlived their document";
    // Else the test would not show what it is for. A fast machine often scales the images before the window closes,
    // so that race is only counted.
    EXPECT_GT(closedWhileRenderingPages, 0);
    RecordProperty("documents", documents);
    RecordProperty("closedWhileRenderingPages", closedWhileRenderingPages);
    RecordProperty("closedWhileScalingImages", closedWhileScalingImages);
}
