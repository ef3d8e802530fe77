// The painter in perspective, against the picture that the core profile draws of the same camera.

#include "painter/PainterFixture.h"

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

    /// The same drawing, in a document of its own so that nothing is shared, in a window of the core profile.
    QImage DrawnByGL() const
    {
        CWzHostDocument document;
        AddRowOfBoxes(document);
        CWzDocumentWindow window(document, WzRenderer::GLCore);
        window.ShowOffScreen(kSize);
        Place(*window.Device().GetActiveWzView());
        return window.GrabFinished();
    }

    /// The hidden-line mode of the painter needs the whole faces, which it finds only when it vectorises.
    std::vector<OdGsView::RenderMode> Modes() const
    {
        if (GetParam().usesCache)
            return {OdGsView::k2DOptimized, OdGsView::kWireframe};
        return {OdGsView::k2DOptimized, OdGsView::kWireframe, OdGsView::kHiddenLine};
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
        for (const OdGsView::RenderMode mode : Modes())
        {
            SCOPED_TRACE(camera.name + " in mode " + std::to_string(mode));
            LookFrom(camera, mode);
            const QImage painted = Render();
            ASSERT_THAT(painted, testing::Not(IsBlank()));
            EXPECT_THAT(painted, LooksLike(DrawnByGL(), kRoundedPixels));
        }
}
