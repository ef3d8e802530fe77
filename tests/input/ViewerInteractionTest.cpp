/*
 * Drives the viewer window with key presses, clicks and wheel turns, and reads the results back
 * from the status line, the view and the drawn pixels. Each test fills the fixture's document,
 * shows the window and waits until it is active, since the keys go to its native window handle.
 * The first test moves the system's pointer, while the second hands its wheel events straight to
 * the canvas.
 */
#include "host/viewer/WzViewerWindow.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtWidgets/qtestsupport_widgets.h>

using ViewerInteraction = HostFixture;

TEST_F(ViewerInteraction, AKeyStartsPickingAndTheStatusLineFollowsTheRealPointer)
{
    AddLine({0, 0, 0}, {100, 0, 0});
    CWzViewerWindow window(m_document, WzRenderer::Painter);
    window.ResizeDrawing({800, 400});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Drawing().Grab();
    CWzView& view = *m_document.GetActiveWzView();
    // The field of 800 by 400 units matches the drawing's size in pixels, so one unit is one
    // pixel, and {97, 2} lies 3 pixels left of the line's end and 2 above it.
    view.setView({0, 0, 1}, {}, OdGeVector3d::kYAxis, 800, 400);

    QWidget& canvas = window.Drawing().Canvas();
    const auto pointingShows = [&](const At& point, const QString& text) {
        QPoint pixel;
        view.PointToSCS(point, pixel);
        QCursor::setPos(canvas.mapToGlobal(pixel));
        return QTest::qWaitFor([&] { return window.findChild<QLabel*>("point")->text().contains(text); });
    };

    QTest::keyClick(window.windowHandle(), Qt::Key_P);
    EXPECT_TRUE(pointingShows({97, 2}, "End point: 100.000, 0.000, 0.000"));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(QCursor::pos()));
    EXPECT_EQ(window.statusBar()->currentMessage(), "Picked 100.000, 0.000, 0.000");

    QTest::keyClick(window.windowHandle(), Qt::Key_O);
    // From the picked point the pointer is 100 away along x and 40 along y, so y stays 0; at {140,
    // 150} it is 40 and 150 away, so x stays 100.
    EXPECT_TRUE(pointingShows({200, 40}, ", 0.000, 0.000"));
    EXPECT_TRUE(pointingShows({140, 150}, "100.000, 1"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(m_document.State().command.insideCommand);
}

class ViewerOnEveryRenderer : public HostFixture, public testing::WithParamInterface<WzRenderer>
{
};

TEST_P(ViewerOnEveryRenderer, ShowEverythingAfterZoomingOutToTheLimitTakesOnePress)
{
    constexpr int kNotchesOut = 300;
    constexpr int kWheelNotch = 120;
    m_document.Add(Line({0, 0}, {100, 50}).Color(kRed));
    CWzViewerWindow window(m_document, GetParam());
    window.ResizeDrawing({400, 300});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QWidget& canvas = window.Drawing().Canvas();
    const QPoint offCentre(60, 40); // a zoom about the pointer takes the target far off the drawing
    for (int notch = 0; notch < kNotchesOut; ++notch)
    {
        QWheelEvent wheel(offCentre, canvas.mapToGlobal(offCentre), {}, {0, -kWheelNotch}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas, &wheel);
    }
    QTest::keyClick(window.windowHandle(), Qt::Key_E);

    CWzView& view = *m_document.GetActiveWzView();
    EXPECT_NEAR(view.target().x, 50, 1e-6);
    EXPECT_NEAR(view.target().y, 25, 1e-6);
    // The line is 100 by 50 in a drawing of 400 by 300, so the width limits the zoom and the ink
    // is centred near column 200.
    const QRect ink = InkBox(window.Drawing().GrabFinished());
    EXPECT_GT(ink.width(), 300) << "the line fills the width";
    EXPECT_NEAR(ink.center().x(), 200, 3);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the hyphens are
// replaced.
INSTANTIATE_TEST_SUITE_P(, ViewerOnEveryRenderer, testing::Values(WzRenderer::Painter, WzRenderer::GLCore),
                         [](const auto& info) { return wzRendererName(info.param).replace('-', '_').toStdString(); });
