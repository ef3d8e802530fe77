// Each view and each viewport of a sheet shows the drawing in its own render mode, also after a switch.

#include "sdk/db/views/OdDbViewTableRecord.h"
#include "support/Fixture.h"

namespace
{
constexpr OdGsView::RenderMode kEveryMode[] = {OdGsView::k2DOptimized,
                                               OdGsView::kWireframe,
                                               OdGsView::kHiddenLine,
                                               OdGsView::kFlatShaded,
                                               OdGsView::kGouraudShaded,
                                               OdGsView::kFlatShadedWithWireframe,
                                               OdGsView::kGouraudShadedWithWireframe};
/// Into each mode from another, and back into some that were drawn before.
constexpr OdGsView::RenderMode kSwitches[] = {
    OdGsView::kFlatShaded, OdGsView::k2DOptimized, OdGsView::kHiddenLine,    OdGsView::kGouraudShadedWithWireframe,
    OdGsView::kWireframe,  OdGsView::kHiddenLine,  OdGsView::kGouraudShaded, OdGsView::kFlatShadedWithWireframe,
    OdGsView::k2DOptimized};

/// What the modes draw differently: faces, fills, widths, lineweights and texts, in front of and behind one another.
class ViewModes : public EveryRenderer
{
protected:
    void AddScene()
    {
        Database().setLWDISPLAY(true);
        Add(Line({-35, 0, -1}, {35, 0, -1}).Color(kRed));
        Add(Face(Rectangle({-20, -20}, {20, 20})).Color(kBlue));
        Add(Box({40, 40, -10}, {80, 80, 10}).Color(kGreen));
        Add(SolidCylinder({120, 60, -10}, 20, 30).Color(kGreen));
        Add(SolidBox({110, -40, -10}, {150, -10, 10}).Color(kBlue));
        Add(Hatch(Rectangle({-80, 40}, {-40, 80})).Color(kBlue));
        Add(Line({-90, 60, -1}, {-30, 60, -1}).Color(kRed));
        Add(Line({-90, -60, 0}, {90, -60, 0}).Color(kRed).Weight(OdDb::kLnWt100));
        Add(Polyline({{40, -20}, {80, -20}, {80, 10}}, 4.0).Color(kGreen));
        Add(Text({-90, -100}, 15, "SHX").Color(kBlack));
        Add(Text({10, -100}, 15, "Sans", AddTrueTypeStyle(Database(), "Sans")).Color(kBlack));
    }
};
} // namespace

WZ_RUN_ON_EVERY_RENDERER(ViewModes);

TEST_P(ViewModes, AViewSwitchedFromModeToModeShowsWhatAFreshViewShows)
{
    AddScene();
    // Edited in one mode, and seen next in another whose graphics were cached before.
    const OdDbObjectId moved = Add(Circle({0, 100}, 10).Color(kRed));
    ASSERT_FALSE(Render().isNull());
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
    {
        const OdGsView::RenderMode mode = kSwitches[i];
        // Every other switch looks from aside, where the modes differ most.
        const bool fromAside = i % 2 == 1;
        SCOPED_TRACE(testing::Message() << "switched to mode " << mode << (fromAside ? " from aside" : " from above"));
        Edit<OdDbCircle>(moved)->setCenter(Edit<OdDbCircle>(moved)->center() + OdGeVector3d(10, 0, 0));
        View().setMode(mode);
        const OdGePoint3d eye = fromAside ? OdGePoint3d(100, -150, 120) : OdGePoint3d(0, 0, 1);
        View().setView(eye, OdGePoint3d::kOrigin, fromAside ? OdGeVector3d::kZAxis : OdGeVector3d::kYAxis, 400, 300);
        const QImage switched = Render();
        ShowAfresh();
        View().setMode(mode);
        EXPECT_THAT(switched, LooksLike(Render()));
    }
}

/// The windows, which follow the viewports as they change.
std::vector<Renderer> Windows()
{
    std::vector renderers = GLRenderers();
    renderers.insert(renderers.begin(), WindowRenderer(WzRenderer::Painter));
    return renderers;
}

class ViewportModes : public ViewModes
{
};

INSTANTIATE_TEST_SUITE_P(, ViewportModes, testing::ValuesIn(Windows()), testing::PrintToStringParamName());

TEST_P(ViewportModes, EachViewportOfASheetShowsItsOwnModeAfterEverySwitch)
{
    // An open box over a line drawn before it: the line shows through the box where nothing hides, and the box is
    // filled where it is shaded.
    Add(Line({-30, 0, -20}, {30, 0, -20}).Color(kRed));
    Add(Box({-15, -15, -10}, {15, 15, 10}).Color(kGreen));
    const At centres[] = {{-50, 0}, {50, 0}};
    const OdDbObjectId viewports[] = {AddViewport({centres[0].x, centres[0].y}, 90, 100),
                                      AddViewport({centres[1].x, centres[1].y}, 90, 100)};
    ShowLayout(SheetId());
    LookAt({0, 0}, 2.0);
    Render();
    for (const OdGsView::RenderMode mode : kEveryMode)
    {
        const OdGsView::RenderMode modes[] = {mode, OdGsView::RenderMode((mode + 3) % std::size(kEveryMode))};
        for (std::size_t i = 0; i < std::size(viewports); ++i)
            Edit<OdDbViewport>(viewports[i])->setRenderMode(OdDb::RenderMode(modes[i]));
        const QImage picture = Render();
        for (std::size_t i = 0; i < std::size(viewports); ++i)
        {
            SCOPED_TRACE(testing::Message() << "viewport " << i << " in mode " << modes[i]);
            const bool isShaded = modes[i] > OdGsView::kHiddenLine;
            const bool hides = modes[i] >= OdGsView::kHiddenLine;
            const QPoint onTheLine = World(centres[i].x + 5, 0);
            const QPoint inTheBox = World(centres[i].x + 5, 7);
            EXPECT_EQ(testing::Value(picture, HasColorAt(inTheBox, kGreen, 0, 40)), isShaded) << "box filled";
            EXPECT_EQ(testing::Value(picture, HasColorAt(onTheLine, kRed)), !hides) << "line seen through the box";
        }
    }
}
