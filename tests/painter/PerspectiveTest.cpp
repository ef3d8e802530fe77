// The painter in perspective, against the picture that the core profile draws of the same camera.

#include "painter/PainterFixture.h"
#include "sdk/db/views/OdDbLayout.h"

namespace
{
struct Camera
{
    std::string name;
    OdGePoint3d eye;
    OdGePoint3d target;
    double fieldWidth;
    double fieldHeight;
};

/// Lines that renderers round differently.
constexpr int kRoundedPixels = 40;

/// A row of solid boxes along x with a road under them, and a lane across it that runs behind the eyes below.
void AddRowOfBoxes(CWzHostDocument& document)
{
    constexpr double kSide = 15.0;
    constexpr double kPitch = 25.0;
    for (int i = 0; i < 5; ++i)
        document.Add(SolidBox({kPitch * i, 0, 0}, {kPitch * i + kSide, kSide, kSide}).Color(kRed));
    document.Add(Line({0, -5}, {115, -5}).Color(kBlue));
    document.Add(Line({0, 20}, {115, 20}).Color(kBlue));
    document.Add(Line({45, -400}, {45, 400}).Color(kGreen));
}

/// A viewport on the sheet "Layout1" that looks along the row in perspective.
void AddViewportAlongTheRow(CWzHostDocument& document, const OdGePoint2d& center, const OdGeVector2d& size)
{
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({center.x, center.y, 0.0});
    viewport->setWidth(size.x);
    viewport->setHeight(size.y);
    viewport->setViewTarget({60, 10, 0});
    viewport->setViewDirection({-90, -70, 40});
    viewport->setViewHeight(42);
    viewport->setPerspectiveOn(true);
    const OdDbLayoutPtr sheet = document.Database().findLayoutNamed("Layout1").safeOpenObject();
    document.Add(viewport, sheet->getBlockTableRecordId());
}

class PainterInPerspective : public EveryRenderer
{
protected:
    PainterInPerspective() { AddRowOfBoxes(m_document); }

    void LookFrom(const Camera& camera, OdGsView::RenderMode mode)
    {
        m_camera = camera;
        m_mode = mode;
        Place(View());
    }

    /// The same drawing, in a document of its own so that nothing is shared, in a window of the core profile. It
    /// shows model space from the camera of the view, or the sheet.
    QImage DrawnByGL(const std::function<void(CWzHostDocument&)>& onSheet = {}) const
    {
        CWzHostDocument document;
        AddRowOfBoxes(document);
        if (onSheet)
        {
            onSheet(document);
            document.Database().setCurrentLayout(document.Database().findLayoutNamed("Layout1"));
        }
        CWzDocumentWindow window(document, WzRenderer::GLCore);
        window.ShowOffScreen(kSize);
        if (!onSheet)
            Place(*window.Device().GetActiveWzView());
        return window.GrabFinished();
    }

private:
    static constexpr QSize kSize{400, 300};

    void Place(CWzView& view) const
    {
        view.setMode(m_mode);
        view.setView(m_camera.eye, m_camera.target, OdGeVector3d::kZAxis, m_camera.fieldWidth, m_camera.fieldHeight,
                     OdGsView::kPerspective);
    }

    Camera m_camera;
    OdGsView::RenderMode m_mode = OdGsView::k2DOptimized;
};

const Camera kCameras[] = {
    // Far boxes lie behind the target and outside the rectangle of the field there.
    {"AlongTheRow", {-30, -60, 40}, {60, 10, 0}, 60, 42},
    {"LowAndNear", {-10, -30, 4}, {30, 5, 5}, 30, 21},
    {"FromTheOtherEnd", {170, 60, 25}, {80, 7, 7}, 40, 28},
    {"DownTheLane", {45, -100, 10}, {45, 0, 0}, 20, 14},
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, PainterInPerspective,
                         testing::Values(DirectPainter(), CachedPainter(), WindowRenderer(WzRenderer::Painter)),
                         testing::PrintToStringParamName());

TEST_P(PainterInPerspective, DrawsAllThatTheWindowShows)
{
    for (const Camera& camera : kCameras)
        for (const OdGsView::RenderMode mode : {OdGsView::k2DOptimized, OdGsView::kWireframe, OdGsView::kHiddenLine})
        {
            SCOPED_TRACE(camera.name + " in mode " + std::to_string(mode));
            LookFrom(camera, mode);
            const QImage painted = Render();
            ASSERT_THAT(painted, testing::Not(IsBlank()));
            EXPECT_THAT(painted, LooksLike(DrawnByGL(), kRoundedPixels));
        }
}

TEST_P(PainterInPerspective, ViewportShowsAllThatTheWindowShowsAndNothingBeyond)
{
    constexpr OdGePoint2d kCenter(100, 100);
    constexpr OdGeVector2d kSize(200, 140);
    const auto addViewport = [&](CWzHostDocument& document) { AddViewportAlongTheRow(document, kCenter, kSize); };
    addViewport(m_document);
    ShowLayout(SheetId());
    const OdGePoint2d min = kCenter - kSize / 2;
    const OdGePoint2d max = kCenter + kSize / 2;
    const QRect frame = QRect(World(min.x, min.y), World(max.x, max.y)).normalized();

    // The surround of the sheet is another matter; the frame is left out for its rounding.
    const QRect inside = frame.adjusted(2, 2, -2, -2);
    const QImage painted = Render();
    EXPECT_THAT(painted.copy(inside), LooksLike(DrawnByGL(addViewport).copy(inside), kRoundedPixels));
    for (const OdCmEntityColor& color : {kRed, kGreen, kBlue})
        EXPECT_EQ(CountPixels(painted.copy(frame), color), CountPixels(painted, color));
}
