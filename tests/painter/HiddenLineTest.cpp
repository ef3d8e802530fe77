// Hidden-line mode on every renderer: faces hide what lies behind them and are not filled themselves.

#include "support/Fixture.h"

using namespace testing;

namespace
{
class HiddenLines : public EveryRenderer
{
protected:
    /// From above, on the right and at the back, so that the box's corner at its minimum lies behind its faces.
    void LookAtTheCorner(OdGsView::RenderMode mode)
    {
        View().setMode(mode);
        View().setView({200, 100, 100}, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 400, 300);
    }

    QImage Redraw()
    {
        View().invalidate();
        return Render();
    }
};

/// A shell and a solid, whose faces the recorder keeps in different ways.
struct Scene
{
    std::string name;
    std::function<OdDbObjectId(CWzHostDocument&)> addBox;
};

const Scene kScenes[] = {
    {"Shell",
     [](CWzHostDocument& document) {
         return document.Add(Box({-40, -40, -40}, {40, 40, 40}).Color(kRed));
     }},
    {"Solid",
     [](CWzHostDocument& document) {
         return document.Add(SolidBox({-40, -40, -40}, {40, 40, 40}).Color(kRed));
     }},
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, HiddenLines, ValuesIn([] {
                             std::vector renderers = AllRenderers();
                             renderers.push_back(WindowRenderer(WzRenderer::Painter));
                             return renderers;
                         }()),
                         PrintToStringParamName());

TEST_P(HiddenLines, FacesHideRearEdgesAndWhatLiesBehind)
{
    for (const Scene& scene : kScenes)
    {
        SCOPED_TRACE(scene.name);
        const OdDbObjectId box = scene.addBox(m_document);
        const OdDbObjectId line = Add(Line({-60, -30, -60}, {-60, 200, -60}).Color(kBlue));
        // A filled area of the drawing is drawn as it is, also from the faces of a cache.
        const OdDbObjectId hatch = Add(Hatch({{60, -120}, {120, -120}, {120, -60}, {60, -60}}).Color(kGreen));
        LookAtTheCorner(OdGsView::kWireframe);
        const QPoint rearEdge = World(-40, -40, -20);
        const QPoint lineBehind = World(-60, -20, -60);
        const QPoint lineBeside = World(-60, 150, -60);
        ASSERT_THAT(Render(), AllOf(HasColorAt(rearEdge, kRed), HasColorAt(lineBehind, kBlue)));

        LookAtTheCorner(OdGsView::kHiddenLine);
        for (const QImage& image : {Render(), Redraw()})
        {
            EXPECT_THAT(image, AllOf(IsBlankAt(rearEdge), IsBlankAt(lineBehind), IsBlankAt(World(0, 0, 40))));
            EXPECT_THAT(image, AllOf(HasColorAt(World(40, 40, 0), kRed), HasColorAt(lineBeside, kBlue),
                                     HasColorAt(World(90, -90), kGreen)));
        }
        for (const OdDbObjectId& id : {box, line, hatch})
            Erase(id);
    }
}
