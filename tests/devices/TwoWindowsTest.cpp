// One document in two windows, each with its own device and views.

#include "support/Fixture.h"

#include <QCoreApplication>
#include <QFocusEvent>

using namespace testing;

namespace
{
constexpr WzRenderer kWindowRenderers[] = {WzRenderer::Painter, WzRenderer::GLCore, WzRenderer::GLGlsl,
                                           WzRenderer::GLFixed};

/// A red square and a blue line. The renderer is the process's, so windows open at the same time share it.
class TwoWindows : public HostFixture, public WithParamInterface<WzRenderer>
{
protected:
    TwoWindows()
    {
        WzSettings().modelBackgroundColor = 0xFFFFFF;
        m_document.Add(Face(Rectangle({20, 20}, {120, 100})).Color(kRed));
        m_document.Add(Line({-150, -50.5}, {150, -50.5}).Color(kBlue));
    }

    /// Of another size and scale than the first, so that neither can pass for the other.
    void OpenBoth()
    {
        m_first = Open({400, 300}, 1.0);
        m_second = Open({300, 200}, 0.5);
    }

    std::unique_ptr<CWzDocumentWindow> Open(const QSize& size, double pixelsPerUnit)
    {
        auto window = std::make_unique<CWzDocumentWindow>(m_document, GetParam());
        window->ShowOffScreen(size);
        window->Device().GetActiveWzView()->setView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, size.width() / pixelsPerUnit,
                                                    size.height() / pixelsPerUnit);
        // The view takes the window's size in the first frame.
        window->Grab();
        return window;
    }

    /// The pixel in which a window shows a point.
    static QPoint Pixel(const CWzDocumentWindow& window, double x, double y)
    {
        const OdGePoint3d pixel = window.Device().GetActiveWzView()->worldToDeviceMatrix() * OdGePoint3d(x, y, 0);
        return {int(std::floor(pixel.x)), int(std::floor(pixel.y))};
    }

    static Matcher<const QImage&> ShowsTheDrawing(const CWzDocumentWindow& window)
    {
        return AllOf(HasColorAt(Pixel(window, 70, 60), kRed), HasColorAt(Pixel(window, -100, -50.5), kBlue),
                     IsBlankAt(Pixel(window, -10, 60)), IsBlankAt(Pixel(window, 70, 0)));
    }

    /// Adds a square, colours it and erases it again, and has every window follow.
    void EditAndLookIn(const std::vector<CWzDocumentWindow*>& windows)
    {
        const OdDbObjectId added = m_document.Add(Face(Rectangle({-100, 20}, {-50, 100})).Color(kGreen));
        for (CWzDocumentWindow* window : windows)
            EXPECT_THAT(window->Grab(), AllOf(ShowsTheDrawing(*window), HasColorAt(Pixel(*window, -75, 60), kGreen)));
        Edit<OdDbEntity>(added)->setColor(OdCmColor(kBlue));
        for (CWzDocumentWindow* window : windows)
            EXPECT_THAT(window->Grab(), HasColorAt(Pixel(*window, -75, 60), kBlue));
        Edit(added)->erase();
        for (CWzDocumentWindow* window : windows)
            EXPECT_THAT(window->Grab(), AllOf(ShowsTheDrawing(*window), IsBlankAt(Pixel(*window, -75, 60))));
    }

    std::unique_ptr<CWzDocumentWindow> m_first;
    std::unique_ptr<CWzDocumentWindow> m_second;
};

std::string NameOf(const TestParamInfo<WzRenderer>& test)
{
    return WindowRenderer(test.param).name;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(, TwoWindows, ValuesIn(kWindowRenderers), NameOf);

TEST_P(TwoWindows, EachShowsTheDrawingItsOwnWayAndFollowsItsChanges)
{
    OpenBoth();
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_THAT(m_first->GrabFinished(), ShowsTheDrawing(*m_first));
        EXPECT_THAT(m_second->GrabFinished(), ShowsTheDrawing(*m_second));
    }
    EditAndLookIn({m_first.get(), m_second.get()});
}

TEST_P(TwoWindows, EitherGoesOnWhenTheOtherCloses)
{
    for (const bool firstCloses : {true, false})
    {
        SCOPED_TRACE(firstCloses ? "the first closes" : "the second closes");
        OpenBoth();
        (firstCloses ? m_first : m_second).reset();
        CWzDocumentWindow& staying = *(firstCloses ? m_second : m_first);
        EXPECT_EQ(m_document.GetWzDisplayDevice(), &staying.Device());
        EXPECT_THAT(staying.GrabFinished(), ShowsTheDrawing(staying));
        EditAndLookIn({&staying});
        m_first.reset();
        m_second.reset();
    }
}

TEST_P(TwoWindows, TheWindowThatTakesTheFocusIsTheDocumentsCurrentOne)
{
    OpenBoth();
    for (CWzDocumentWindow* window : {m_first.get(), m_second.get(), m_first.get()})
    {
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(&window->Canvas(), &focus);
        EXPECT_EQ(m_document.GetWzDisplayDevice(), &window->Device());
        EXPECT_EQ(m_document.GetViewWidget(), &window->Canvas());
        EXPECT_EQ(m_document.GetActiveWzView(), window->Device().GetActiveWzView());
    }
}
