// Shaded views on the bitmap device.

#include "gl/context/WzGLPrintContext.h"
#include "gl/resources/offscreen/WzGLContextAllocator.h"
#include "host/WzRendererChoice.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "support/Fixture.h"

#include <QPainter>
#include <QScopeGuard>

using namespace testing;

namespace
{
/// Three times the texture size limit across, one unit to a pixel, and no window.
class Printing : public WithParamInterface<WzRenderer>, public HostFixture
{
protected:
    Printing()
    {
        m_device->SetBackground(0xFFFFFF);
        m_device->Update(kWidth, kHeight, false);
        // One unit to a pixel with the page's lower left corner at the origin: a point at height y
        // lands 1024 - y rows from the top.
        View().setView({kWidth / 2, kHeight / 2, 1}, {kWidth / 2, kHeight / 2, 0}, OdGeVector3d::kYAxis, kWidth,
                       kHeight);
        View().setMode(OdGsView::kFlatShaded);
    }
    ~Printing() override { m_device->DestroyLayout(); }

    CWzView& View() const { return *m_device->GetActiveWzView(); }

    QImage Print()
    {
        QImage page(kWidth, kHeight, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // An unusual pen, so that the check below notices if the device leaves its own pen, clip
        // or transformation behind in the painter.
        painter.setPen(Qt::green);
        m_device->SetPainter(&painter);
        m_device->Update(kWidth, kHeight, false);
        // The painter ends with this function and the device lives on, so the device must not keep
        // it.
        m_device->SetPainter(nullptr);
        EXPECT_TRUE(painter.transform().isIdentity() && !painter.hasClipping() && painter.pen().color() == Qt::green);
        return page;
    }

    static constexpr int kWidth = 3072;
    static constexpr int kHeight = 1024;
    // Declared before the device, so that the renderer is already chosen when the device is
    // created, and still is when it goes.
    const CWzRendererScope m_renderer{GetParam()};
    const CWzBitmapDeviceImplPtr m_device = m_document.CreateBitmapDevice();
};

MATCHER_P2(IsNearRect, rect, reach, PrintToString(std::tuple(rect.left(), rect.top(), rect.right(), rect.bottom())))
{
    *result_listener << PrintToString(std::tuple(arg.left(), arg.top(), arg.right(), arg.bottom()));
    // Each edge may be off by reach either way: with 4, a left edge expected at 2400 may lie from
    // 2396 to 2404.
    return rect.adjusted(-reach, -reach, reach, reach).contains(arg) &&
           arg.contains(rect.adjusted(reach, reach, -reach, -reach));
}
} // namespace

INSTANTIATE_TEST_SUITE_P(, Printing, Values(WzRenderer::GLCore, WzRenderer::GLGlsl));

TEST_P(Printing, ReducedPictureFillsTheTargetUprightAndLit)
{
    m_document.Add(Box({2400, 700, 0}, {3000, 1000, 10}).Color(kRed));
    const QImage page = Print();
    EXPECT_THAT(InkBox(page), IsNearRect(QRect(2400, 24, 600, 300), 4));
    // The page is three times as wide as a texture may be, so each pixel of the reduced picture
    // covers 3 by 3 of the page and edges fall on multiples of 3.
    EXPECT_EQ(InkBox(page).left() % 3, 0);
    EXPECT_THAT(page, HasColorAt({2700, 100}, {232, 0, 0}, 0, 6));
}

TEST_P(Printing, LineWeightSurvivesTheReduction)
{
    Database().setLWDISPLAY(true);
    m_document.Add(Line({100, 500}, {3000, 500}).Color(kRed).Weight(OdDb::kLnWt211));
    const auto width = [&] { return InkBox(Print()).height(); };
    OdDbHostAppServices& services = OdDbHostAppServices::instance();
    // The services are one shared instance; the guard keeps the scale read before the change and
    // puts it back on every way out of the test.
    const auto restore = qScopeGuard([&, scale = services.getLWDISPSCALE()] { services.setLWDISPSCALE(scale); });
    services.setLWDISPSCALE(30 / 21.1);
    View().setMode(OdGsView::kWireframe);
    // Sets the measure: the shaded width says something about the reduction if the plain one is 30
    // already.
    ASSERT_NEAR(width(), 30, 2);
    View().setMode(OdGsView::kFlatShaded);
    EXPECT_NEAR(width(), 30, 3);
}

TEST_P(Printing, NothingIsPaintedOutsideThePlotArea)
{
    m_document.Add(Box({-10, -10, 0}, {4000, 2000, 10}).Color(kRed));
    m_device->SetPlotArea({{500, 100}, OdGePoint2d(2000, 700)});
    EXPECT_THAT(InkBox(Print()), IsNearRect(QRect(500, 100, 1500, 600), 3));

    WzSettings().diagnosticsOptions = {DiagnosticsOption::PrintDebugging};
    const QImage debugged = Print();
    EXPECT_EQ(InkBox(debugged), debugged.rect());
    EXPECT_GT(CountPixels(debugged, kRed), 500) << "the dashed frame";
}

TEST_P(Printing, WithoutAnOffscreenContextNothingIsPaintedAndTheViewIsTriedAgain)
{
    m_document.Add(Box({2400, 700, 0}, {3000, 1000, 10}).Color(kRed));
    // A context that an earlier pass left in this thread's slot would be used again.
    CWzGLContextAllocator::globalAllocator().deallocateContext(0);
    const auto allow = [] { GetWzSystemServices()->ForbidContextCreation(false); };
    // Runs allow once more at the end, also if something throws before the call below.
    auto allowAnyway = qScopeGuard(allow);
    GetWzSystemServices()->ForbidContextCreation(true);
    EXPECT_TRUE(InkBox(Print()).isEmpty());
    EXPECT_FALSE(View().isValid());

    allow();
    EXPECT_THAT(InkBox(Print()), IsNearRect(QRect(2400, 24, 600, 300), 4));
    EXPECT_TRUE(View().isValid());
}

TEST_P(Printing, APictureWiderThanThePainterReachesIsShadedWhole)
{
    // QPainter's raster engine lights no column of an image past 32767 by itself.
    const QSize size(34000, 600);
    m_document.Add(Box({-10, -10, 0}, {size.width() + 10.0, size.height() + 10.0, 10}).Color(kRed));
    // Gives the device its new size first; the view is then fitted to it, and the second update
    // draws through that view.
    m_device->Update(size.width(), size.height(), false);
    View().setView({size.width() / 2.0, size.height() / 2.0, 1}, {size.width() / 2.0, size.height() / 2.0, 0},
                   OdGeVector3d::kYAxis, size.width(), size.height());
    m_device->Update(size.width(), size.height(), false);
    ASSERT_EQ(m_device->GetImage()->size(), size);
    EXPECT_EQ(CountPixels(*m_device->GetImage(), kWhite), 0);
}

TEST_P(Printing, PlotAreaIsKnownInOutputCoordinates)
{
    m_device->SetPlotArea({{536, 112}, OdGePoint2d(2536, 712)});
    CWzViewDrawInfo info;
    info.InitializeFromWzView(&View());
    CWzGLPrintContext context(nullptr);
    EXPECT_EQ(context.GetGLPlatformContext(), nullptr);
    context.BeginUpdate(info);
    const std::vector<OdGePoint3d> corners = context.GetPlottableAreaViewportPts();
    context.EndUpdate();

    ASSERT_THAT(corners, SizeIs(4));
    constexpr double kMargin = 2.09;
    // The page's middle is (1536, 512) and the y axis turns upwards, so the columns 536 to 2536
    // become -1000 to 1000 and the rows 112 to 712 become 400 to -200. The margin widens this on
    // every side.
    EXPECT_LT(corners[0].distanceTo({-1000 - kMargin, -200 - kMargin, 0}), 0.1);
    EXPECT_LT(corners[2].distanceTo({1000 + kMargin, 400 + kMargin, 0}), 0.1);
}
