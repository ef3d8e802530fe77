/*
 * Opens real windows on a small drawing and checks what the screen shows of it. The parameterised
 * cases run for each kind of window; the others check how a mode picks a window class, what a
 * refused OpenGL context leaves behind, where composed text goes, thumbnails and the registry of
 * platform contexts. Open fixes the geometry and the view so that one drawing unit is one pixel,
 * and the positions in the matchers depend on that. As windows paint from the event loop, their
 * pictures are polled for and not read once.
 */
#include "devices/windows/WzOverallWindowGLPrivate.h"
#include "devices/windows/WzOverallWindowGLPrivateMac.h"
#include "devices/windows/WzOverallWindowGLPrivateNew.h"
#include "devices/windows/WzOverallWindowPrivate.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "kernel/WzDeviceReactor.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzSystemServices.h"
#include "support/Fixture.h"

#include <QInputMethodEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScopeGuard>
#include <QScreen>
#include <QtCore/qtestsupport_core.h>
#include <QtWidgets/qtestsupport_widgets.h>

using namespace testing;

namespace
{
struct WindowKind
{
    std::string name;
    WzRenderer renderer;
    int mode; ///< 0 for the window that no mode makes.
};

// gtest finds this by the argument's type, so it has to stay in WindowKind's namespace.
// PrintToStringParamName builds the test's name from it, so the names must be unique and hold only
// letters, digits and underscores.
void PrintTo(const WindowKind& kind, std::ostream* out)
{
    *out << kind.name;
}

/// A red square and a blue line, in a real window on the screen.
class OnScreen : public HostFixture
{
protected:
    // A failed ASSERT leaves only this method. After SetUp gtest then skips the test body by
    // itself, but a test that calls Open directly runs on.
    void Open(const WindowKind& kind)
    {
        WzSettings().modelBackgroundColor = 0xFFFFFF;
        m_document.Add(Face(Rectangle({20, 20}, {120, 100})).Color(kRed));
        m_document.Add(Line({-150, -50.5}, {150, -50.5}).Color(kBlue));

        m_window.emplace(m_document, kind.renderer, nullptr, CanvasOf(kind));
        m_window->setGeometry(100, 100, 400, 300);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*m_window));
        // A field of 400 by 300 on a canvas of that size gives one unit to a pixel, with the
        // origin at pixel (200, 150). The square thus covers columns 220 to 320 and rows 50 to
        // 130, and the line at y = -50.5 falls in the middle of row 200.
        m_document.GetActiveWzView()->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 400, 300);
    }

    // The factory keeps its own copy of the kind, so it stays valid when the caller passed a
    // temporary, as the thumbnail test does.
    static CWzDocumentWindow::CanvasFactory CanvasOf(const WindowKind& kind)
    {
        return [kind](QWidget* parent, CWzDocument* document) -> CWzDisplayContext* {
            return kind.mode ? CWzDisplayDeviceImpl::CreateDisplayContext(parent, document, kind.mode)
                             : new CWzOverallWindowGLPrivateMac(parent, document);
        };
    }

    /// Waits for what the X server shows, which only the window's own repaints change.
    static bool ComesToShow(const CWzDocumentWindow& window, const Matcher<const QImage&>& expected)
    {
        // qWaitFor runs the event loop between attempts, which lets the window paint, and returns
        // false after its timeout.
        return QTest::qWaitFor([&] { return expected.Matches(window.screen()->grabWindow(window.winId()).toImage()); });
    }
    bool ComesToShow(const Matcher<const QImage&>& expected) const { return ComesToShow(*m_window, expected); }

    std::optional<CWzDocumentWindow> m_window;
};

class EveryWindow : public OnScreen, public WithParamInterface<WindowKind>
{
protected:
    void SetUp() override { Open(GetParam()); }
};

// Two points lie 2 pixels inside opposite corners of the square and two lie 3 pixels outside its
// left and upper edges, so a small shift or a wrong scale fails.
Matcher<const QImage&> ShowsTheDrawing()
{
    return AllOf(HasColorAt({222, 128}, kRed, 0), HasColorAt({318, 52}, kRed, 0), IsBlankAt({217, 90}),
                 IsBlankAt({270, 47}), HasColorAt({100, 200}, kBlue));
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    , EveryWindow,
    Values(WindowKind{"Painter", WzRenderer::Painter, 1}, WindowKind{"Native", WzRenderer::GLGlsl, 2},
           WindowKind{"NativeWithCorePrograms", WzRenderer::GLCore, 2}, WindowKind{"Widget", WzRenderer::GLCore, 3},
           WindowKind{"WidgetFixed", WzRenderer::GLFixed, 3}, WindowKind{"Image", WzRenderer::GLGlsl, 0}),
    PrintToStringParamName());

TEST_P(EveryWindow, ShowsTheDrawingAndFollowsChangesAndItsSize)
{
    EXPECT_EQ(m_window->Device().GetCurrentRenderEngine(), GetParam().mode == 1 ? 1 : 2);
    EXPECT_TRUE(ComesToShow(ShowsTheDrawing()));

    m_document.Add(Face(Rectangle({-100, 20}, {-50, 100})).Color(kGreen));
    EXPECT_TRUE(ComesToShow(AllOf(ShowsTheDrawing(), HasColorAt({125, 90}, kGreen))));

    // The size doubles and the view keeps its field, so positions double too: (318, 52) on the
    // square becomes (636, 104).
    m_window->resize(800, 600);
    EXPECT_TRUE(
        ComesToShow(AllOf(HasColorAt({636, 104}, kRed), HasColorAt({250, 180}, kGreen), IsBlankAt({790, 590}))));
}

TEST_P(EveryWindow, ASecondWindowOnTheDocumentShowsItToo)
{
    ASSERT_TRUE(ComesToShow(ShowsTheDrawing()));
    CWzDocumentWindow second(m_document, GetParam().renderer, nullptr, CanvasOf(GetParam()));
    second.setGeometry(600, 100, 300, 200);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // Half the scale, about (-150, 50).
    second.Device().GetActiveWzView()->setView({-150, 50, 1}, {-150, 50, 0}, {0, 1, 0}, 600, 400);
    // Pixel (150, 100) is the centre and a pixel is two units, so (260, 95) is the point (70, 60)
    // in the red square and (187, 95) is (-76, 60), where the green face comes later. (215, 95) is
    // (-20, 60), in the gap between them.
    const auto secondShows = [](const OdCmEntityColor& squareColor) {
        return AllOf(HasColorAt({260, 95}, kRed, 0), HasColorAt({225, 150}, kBlue), IsBlankAt({215, 95}),
                     HasColorAt({187, 95}, squareColor, 0));
    };

    m_window->Canvas().update();
    EXPECT_TRUE(ComesToShow(ShowsTheDrawing()));
    EXPECT_TRUE(ComesToShow(second, secondShows(kBackground)));

    m_document.Add(Face(Rectangle({-100, 20}, {-50, 100})).Color(kGreen));
    EXPECT_TRUE(ComesToShow(AllOf(ShowsTheDrawing(), HasColorAt({125, 90}, kGreen))));
    EXPECT_TRUE(ComesToShow(second, secondShows(kGreen)));
}

TEST_P(EveryWindow, OutlivesItsDocument)
{
    QWidget& canvas = m_window->Canvas();
    // Only the notice is sent; m_document itself lives on until the fixture ends.
    m_window->Device().GetDisplayContext()->OnDocumentDestroyed();

    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick})
    {
        QMouseEvent mouse(type, {10, 10}, Qt::MiddleButton, Qt::MiddleButton, {});
        QCoreApplication::sendEvent(&canvas, &mouse);
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, {});
    QCoreApplication::sendEvent(&canvas, &tab);
    QHelpEvent tip(QEvent::ToolTip, {}, {});
    QCoreApplication::sendEvent(&canvas, &tip);
    // repaint paints before it returns, where update would only queue the paint event.
    canvas.repaint();

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&canvas, &enter);
    EXPECT_EQ(canvas.cursor().shape(), Qt::ArrowCursor);
}

TEST_P(EveryWindow, AnErrorCostsOnlyItsFrame)
{
    struct Saboteur : CWzDeviceReactor
    {
        void UpdateFinished() override
        {
            // Counted before the throw, so the test can tell that the failing frame took place.
            ++frames;
            throw OdError(eInvalidInput);
        }
        int frames = 0;
    } saboteur;

    m_window->Device().AddDeviceReactor(&saboteur);
    m_window->Canvas().update();
    // An EXPECT and not an ASSERT, because the reactor, a local object, must be removed even when
    // the wait fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return saboteur.frames > 0; }));
    m_window->Device().RemoveDeviceReactor(&saboteur);

    m_window->Canvas().update();
    EXPECT_TRUE(ComesToShow(ShowsTheDrawing()));
}

TEST_F(OnScreen, TheModeChoosesTheWindow)
{
    QWidget parent;
    const auto classOf = [&](int mode) -> std::string {
        CWzDisplayContext* window = CWzDisplayDeviceImpl::CreateDisplayContext(&parent, &m_document, mode);
        EXPECT_TRUE(!window || !window->GetOverallWindow()->isEnabled());
        return window ? window->GetOverallWindow()->metaObject()->className() : "";
    };
    // A higher bit beside the mode does not change the choice: 0x101 gives the painter window and
    // 0x102 the OpenGL window.
    EXPECT_EQ(classOf(0x101), "CWzOverallWindowPrivate");
    EXPECT_EQ(classOf(0x102), "CWzOverallWindowGLPrivate");
    EXPECT_EQ(classOf(3), "CWzOverallWindowGLPrivateNew");
    EXPECT_EQ(classOf(4), "");
    WzSettings().graphicsOptions = {GraphicsOption::OpenGLWidgetWindow};
    EXPECT_EQ(classOf(2), "CWzOverallWindowGLPrivateNew");
}

TEST_F(OnScreen, AnOpenGLWindowThatTheDisplayCannotDrawIsRefusedWithTheReason)
{
    // Made before the override, so that it is lifted however the test ends.
    const auto driverBack = qScopeGuard([] { CWzGLDriverInfo::Override(kCoreProfile, std::nullopt); });
    CWzGLDriverInfo::Override(kCoreProfile, CWzGLDriverInfo::Facts{}); // a driver without a core profile
    try
    {
        const CWzDocumentWindow window(m_document, WzRenderer::GLCore);
        ADD_FAILURE() << "a window without a context was made";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("gl-core"));
    }
    EXPECT_FALSE(m_document.GetWzDisplayDevice());

    CWzDocumentWindow painter(m_document, WzRenderer::Painter);
    painter.ShowOffScreen({200, 100});
    EXPECT_FALSE(painter.Grab().isNull());
}

TEST_F(OnScreen, ComposedTextGoesToTheHost)
{
    struct Host : QObject
    {
        bool event(QEvent* event) override { return ++received; }
        int received = 0;
    } host;
    GetWzSystemServices()->SetEventReceiver(&host);

    QWidget parent;
    const auto reachesHost = [&](int mode, const QString& preedit, const QString& commit) {
        QInputMethodEvent input(preedit, {});
        input.setCommitString(commit);
        host.received = 0;
        QCoreApplication::sendEvent(
            CWzDisplayDeviceImpl::CreateDisplayContext(&parent, &m_document, mode)->GetOverallWindow(), &input);
        return host.received > 0;
    };
    // Text still being composed reaches the host from both windows, and an event with a commit
    // string from neither. They differ on an event without text: mode 2 passes it on, mode 3 does
    // not.
    EXPECT_TRUE(reachesHost(2, "a", "") && reachesHost(3, "a", ""));
    EXPECT_FALSE(reachesHost(2, "a", "a") || reachesHost(3, "a", "a"));
    EXPECT_TRUE(reachesHost(2, "", ""));
    EXPECT_FALSE(reachesHost(3, "", ""));
}

TEST_F(OnScreen, AThumbnailShowsTheWholeViewAndLeavesTheWindowAsItWas)
{
    Open({"", WzRenderer::GLCore, 3});
    ASSERT_TRUE(ComesToShow(ShowsTheDrawing()));
    auto& canvas = static_cast<CWzOverallWindowGLPrivateNew&>(m_window->Canvas());

    EXPECT_THAT(canvas.getThumbnail(400, 300), ShowsTheDrawing());
    // The height asked for gives way to the window's proportions: 200 wide yields 200 * 300 / 400
    // = 150 high. A width beyond the window's is held to 400, as the full-size positions are
    // expected unchanged.
    EXPECT_THAT(canvas.getThumbnail(1000, 1), ShowsTheDrawing());
    const QImage half = canvas.getThumbnail(200, 1);
    EXPECT_EQ(half.size(), QSize(200, 150));
    EXPECT_THAT(half, AllOf(HasColorAt({158, 27}, kRed, 0), IsBlankAt({163, 27}), HasColorAt({50, 100}, kBlue)));
    EXPECT_THAT(m_window->Grab(), ShowsTheDrawing());
}

TEST_F(OnScreen, APlatformContextGoesWithItsGLContextEvenAfterASecondRegistration)
{
    using Registry = CWzOverallWindowGLPrivateNew;
    QOffscreenSurface surface;
    surface.create();
    auto context = std::make_unique<QOpenGLContext>();
    // Still used for a lookup after the context is destroyed, so from then on it must not be
    // followed.
    QOpenGLContext* const key = context.get();
    ASSERT_TRUE(context->create() && context->makeCurrent(&surface));

    Registry::CreatePlatformContext(key);
    CWzGLPlatformContextImpl* platform = Registry::CreatePlatformContext(key);
    EXPECT_EQ(Registry::FindPlatformContext(key), platform);
    EXPECT_TRUE(platform->IsActive());

    context->doneCurrent();
    context.reset();
    EXPECT_EQ(Registry::FindPlatformContext(key), nullptr);
}
