/*
 * Puts the fixture's drawing on a surface made by the chosen renderer and steers the view that
 * shows it. Changing the layout or the model drops the surface, makes another and renders once,
 * after which the view can be set. References to a device or view therefore last until the next
 * such call.
 */
#include "support/Fixture.h"

#include "kernel/WzColor.h"
#include "sdk/db/tables/OdDbSymbolTable.h"
#include "sdk/db/views/OdDbViewTableRecord.h"

WZ_RUN_ON_EVERY_RENDERER(EveryRenderer);
// GoogleTest reports a suite that is instantiated but has no TEST_P as a failure. This allows it
// for programs that link this fixture without such tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryRenderer);

namespace
{
class CountingLine : public OdDbLine
{
public:
    explicit CountingLine(std::shared_ptr<std::atomic<int>> count) : m_count(std::move(count)) {}

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        ++*m_count;
        return OdDbLine::subWorldDraw(draw);
    }

private:
    std::shared_ptr<std::atomic<int>> m_count;
};
} // namespace

RenderFixture::RenderFixture(Renderer renderer) : m_renderer(std::move(renderer))
{
    // Set before the first surface is made, so that the picture's background is the colour that
    // the matchers take for blank.
    WzSettings().modelBackgroundColor = wzColorWord(kBackground.red(), kBackground.green(), kBackground.blue());
    ShowLayout(Database().modelLayoutId());
    LookAt({0, 0});
}

Entity<OdDbLine> RenderFixture::CountedLine(const At& from, const At& to)
{
    return Entity<OdDbLine>(OdDbObjectImpl<CountingLine>::createObject(m_worldDraws))
        .With(&OdDbLine::setStartPoint, from)
        .With(&OdDbLine::setEndPoint, to);
}

void RenderFixture::ShowLayout(const OdDbObjectId& layoutId)
{
    m_surface.reset();
    Database().setCurrentLayout(layoutId);
    m_surface = m_renderer.createSurface(m_document, layoutId);
    Render(); // gives the views their size
}

void RenderFixture::ShowAfresh()
{
    // The view dies with the surface, so its values are copied first, and View() is asked again at
    // the end.
    const CWzView& view = View();
    const OdGePoint3d position = view.position();
    const OdGePoint3d target = view.target();
    const OdGeVector3d up = view.upVector();
    const double width = view.fieldWidth();
    const double height = view.fieldHeight();
    m_surface.reset();
    m_document.RenewModel();
    m_surface = m_renderer.createSurface(m_document, Database().currentLayoutId());
    Render();
    View().setView(position, target, up, width, height);
}

void RenderFixture::ShowModelInTwoTiles()
{
    const OdDbViewportTableRecordPtr original = View().viewportObjectId().safeOpenObject();
    {
        // Cloned before the original is narrowed, so the clone keeps the original's upper right
        // corner and becomes the right tile.
        const OdDbViewportTableRecordPtr right = original->clone();
        right->setLowerLeftCorner({0.5, 0});
        Edit<OdDbSymbolTable>(Database().getViewportTableId())->add(right);
    }
    Edit<OdDbViewportTableRecord>(original->objectId())->setUpperRightCorner({0.5, 1});
    Window().ShowLayout(Database().modelLayoutId());
}

void RenderFixture::Resize(int width, int height)
{
    // Taken before the size changes. At one unit to a pixel, a resize from 400 by 300 to 200 by
    // 100 shows 200 by 100 units.
    const double unitsPerPixel = View().fieldHeight() / m_size.height();
    m_size = {width, height};
    Render();
    View().setView(View().position(), View().target(), View().upVector(), width * unitsPerPixel,
                   height * unitsPerPixel);
}

void RenderFixture::LookAt(const At& center, double pixelsPerUnit)
{
    View().setView(center + OdGeVector3d::kZAxis, center, OdGeVector3d::kYAxis, m_size.width() / pixelsPerUnit,
                   m_size.height() / pixelsPerUnit);
}

QPoint RenderFixture::World(double x, double y, double z) const
{
    // Noise must not tip a point on the edge of a pixel into the one before.
    constexpr double kNoise = 1e-6;
    const OdGePoint3d pixel = View().worldToDeviceMatrix() * OdGePoint3d(x, y, z);
    // A result of 119.9999999 gives pixel 120, not 119.
    return {int(std::floor(pixel.x + kNoise)), int(std::floor(pixel.y + kNoise))};
}
