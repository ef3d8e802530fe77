// Drawings in OpenGL windows.

#include "gl/context/GLContextFixture.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "host/WzDocumentWindow.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/objects/OdDbMaterial.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "views/WzViewImpl.h"
#include "views/view/WzTabletViewOperation.h"

#include <QOpenGLContext>

using namespace testing;

namespace
{
// Each point is scaled by unit first and then moved by offset, so the offset itself is not scaled.
// With a unit of 0.025 and a view at 40 pixels per unit, the corner at -180, -130 lies at -4.5,
// -3.25 and still falls 180 pixels left of the middle. That lets one scene be compared with itself
// at another size and place.
void AddMixedScene(CWzHostDocument& document, const OdGeVector3d& offset, double unit)
{
    const auto at = [&](double x, double y) { return At(OdGePoint3d(x * unit, y * unit, 0) + offset); };
    document.Add(Line(at(-180, -130), at(180, -100)).Color(kRed));
    document.Add(Point(at(-150, 100)).Color(kBlue));
    document.Add(Hatch({at(-100, 0), at(-20, 0), at(-20, 90), at(-60, 30), at(-100, 90)}).Color(kGreen));
    document.Add(Circle(at(60, 50), 20 * unit).Color(kBlue));
    document.Add(Circle(at(60, 50), 70 * unit).Color(kRed));
    document.Add(Arc(at(150, -40), 30 * unit, 1, 4).Color(kBlack));
    document.Add(Text(at(-150, -70), 30 * unit, "Wall 12").Color(kBlack));
}

/// How often each profiled road was taken.
std::map<CWzString, CWzIncrementalTimerHelper::Total> Profile(const std::function<void()>& work)
{
    CWzIncrementalTimerHelper::EnableProfiling(true);
    // The totals taken here are thrown away, so that roads taken before do not count towards the
    // work.
    CWzIncrementalTimerHelper::TakeTotals();
    work();
    CWzIncrementalTimerHelper::EnableProfiling(false);
    return CWzIncrementalTimerHelper::TakeTotals();
}

class Scenes : public EveryGLRenderer
{
protected:
    QImage Redraw()
    {
        // Without this, Render could hand back the picture it already has instead of running
        // another pass.
        View().invalidate();
        return Render();
    }

    /// The same camera, drawn by the painter.
    QImage Painted()
    {
        // Renders twice. The first picture is dropped; the camera of the GL view is copied after
        // that pass, and the second picture is the one to compare.
        PainterSurface painter(m_document, Database().currentLayoutId(), true);
        painter.Render(Window().size());
        painter.Device().GetActiveWzView()->setView(View().position(), View().target(), View().upVector(),
                                                    View().fieldWidth(), View().fieldHeight());
        return painter.Render(Window().size());
    }

    // Adds 31 slanted lines, from x = -300 to 300 in steps of 20. Each runs 100 units sideways
    // over 800 units of height, so it crosses a window of 300 rows from top to bottom.
    void AddGrid()
    {
        for (int i = -300; i <= 300; i += 20)
            Add(Line({i + 0.5, -400}, {i + 100.5, 400}).Color(kRed));
    }
};

// Instantiated with the first of GLRenderers() alone, while the tests of Scenes run for each of
// them.
class CoreScenes : public Scenes
{
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, Scenes, ValuesIn(GLRenderers()), PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, CoreScenes, Values(GLRenderers().front()), PrintToStringParamName());

// The painter serves as the reference for the first pass. The second pass is held against the
// first one, because it may take another road through the renderer and still has to give the same
// picture.
TEST_P(Scenes, LookAsThePainterDrawsThem)
{
    AddMixedScene(m_document, {}, 1.0);
    const QImage first = Render();
    EXPECT_THAT(first, LooksLike(Painted(), 10));
    EXPECT_THAT(Redraw(), LooksLike(first));
}

TEST_P(Scenes, FarFromTheOriginLookTheSame)
{
    // Ten units fill the 400 pixels of the window, which makes 40 pixels per unit. At 1e7
    // neighbouring single-precision numbers are a whole unit apart, so coordinates rounded to
    // floats there would jump by 40 pixels and the scene would fall apart.
    constexpr double kUnit = 10.0 / 400;
    AddMixedScene(m_document, {}, kUnit);
    LookAt({0, 0}, 1 / kUnit);
    const QImage near = Render();
    ASSERT_THAT(near, Not(IsBlank()));
    AddMixedScene(m_document, {1e7, 1e7, 0}, kUnit);
    LookAt({1e7, 1e7}, 1 / kUnit);
    EXPECT_THAT(Render(), LooksLike(near));
    EXPECT_THAT(Redraw(), LooksLike(near));
}

TEST_P(CoreScenes, AreDrawnFromBuffersThatAreUploadedOnce)
{
    AddGrid();
    Render();
    Redraw();
    // Called for its effect alone: the next line takes whatever context is current, and raw GL
    // calls need one.
    Platform();
    QOpenGLFunctions gl(QOpenGLContext::currentContext());
    // Finds the buffers of the context by trying names, as GL cannot list them. A freshly
    // generated name shows roughly how far the names reach, and 1000 more are tried beyond it.
    // That new name is skipped itself, since glIsBuffer is false until a name has been bound.
    // Binding to the copy target leaves the array and element bindings of the renderer as they
    // are.
    const auto bufferSizes = [&] {
        std::map<GLuint, GLint> sizes;
        GLuint newest = 0;
        gl.glGenBuffers(1, &newest);
        for (GLuint name = 1; name < newest + 1000; ++name)
        {
            if (!gl.glIsBuffer(name))
                continue;
            gl.glBindBuffer(GL_COPY_READ_BUFFER, name);
            gl.glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &sizes[name]);
        }
        return sizes;
    };
    auto roads = Profile([&] { Redraw(); });
    // The space at the start belongs to the key. A road that was not taken has no entry, and
    // operator[] then supplies a total of zero, so both checks work without a lookup.
    EXPECT_GT(roads[L" CWzGLContext::DrawFromVBOPrivate_Lines"].calls, 0U);
    EXPECT_EQ(roads[L"CWzGLContext::DrawLineStripeIndexedOldOK"].calls, 0U);

    // With the buffers wiped behind the cache's back, a pass that uploads nothing draws nothing.
    Platform();
    for (const auto& [name, size] : bufferSizes())
    {
        // Small buffers keep their bytes, so quads can still be drawn. The grid is far above the
        // limit: its 62 end points at three floats each already make 744 bytes.
        constexpr GLint kLargestQuadBuffer = 80;
        gl.glBindBuffer(GL_COPY_WRITE_BUFFER, name);
        if (size > kLargestQuadBuffer)
            gl.glBufferSubData(GL_COPY_WRITE_BUFFER, 0, size, std::vector<char>(size).data());
    }
    // With zeros for data, all ends of the lines fall on one point, which may still leave a single
    // pixel. More red than that would mean that the pass had uploaded the lines again.
    EXPECT_LE(CountPixels(Redraw(), kRed), 1);
}

// At 1e8 floats are 8 apart, so an insertion at kFar + 3 rounded to single precision would land on
// kFar, and the picture would cover the sample at kFar + 1.5. In its true place it starts at 3:
// red shows at 1.5, green at 5.5 where picture and hatch overlap, and blue where the line added
// last crosses the picture.
TEST_P(Scenes, ImageFollowsItsBlockAndItsDrawOrderFarFromTheOrigin)
{
    constexpr double kFar = 1e8;
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    const OdDbObjectId block =
        AddBlock(Database(), "Picture", {Image(AddImageDefinition(Database(), green), {0, 0}, 41, 41)});
    Add(Hatch(Rectangle({kFar - 50, 0}, {kFar + 20, 20})).Color(kRed));
    Add(Insert(block, {kFar + 3, 0}));
    Add(Line({kFar - 50, 30.5}, {kFar + 90, 30.5}).Color(kBlue));
    LookAt({kFar, 0});
    EXPECT_THAT(Render(),
                AllOf(HasColorAt(World(kFar + 1.5, 10), kRed, 0), HasColorAt(World(kFar + 5.5, 10), kGreen, 0),
                      HasColorAt(World(kFar + 20, 30.5), kBlue)));
}

TEST_P(Scenes, BuiltInLightsShadeTheFacesOfABox)
{
    Add(Box({-40, -40, -40}, {40, 40, 40}).Color(kRed));
    for (const OdGsView::RenderMode mode : {OdGsView::kFlatShaded, OdGsView::kGouraudShaded})
    {
        LookFrom({1, 1, 1}, mode);
        // The first pass draws from the arrays, and a later one from buffers.
        for (const QImage& image : {Render(), Redraw()})
        {
            // 0.4 ambient, and 0.6 and 0.4 of the cosines towards the two lights; the last face has a little gloss.
            EXPECT_NEAR(qRed(image.pixel(World(0, 5, 40))), 225, 5);
            // The ambient part alone gives 0.4 * 255 = 102, so the lights add the other 77 on this
            // face.
            EXPECT_NEAR(qRed(image.pixel(World(40, 0, 5))), 179, 5);
            EXPECT_NEAR(qRed(image.pixel(World(0, 40, 5))), 208, 5);
        }
    }
}

TEST_P(Scenes, MirroredInsertionIsLitAsWhatItMirrors)
{
    // A cube about its block's origin looks the same mirrored, and a fill seen from above is lit alike.
    const OdDbObjectId block = AddBlock(Database(), "Cube", {Box({-40, -40, -40}, {40, 40, 40}).Color(kRed)});
    const OdDbObjectId fill = AddBlock(Database(), "Fill", {Hatch(Rectangle({0, 0}, {40, 40})).Color(kRed)});
    // A scale of -1 in x turns the winding of the faces round. If the normals did not follow, the
    // faces would be lit as if seen from behind.
    const auto mirrored = [](const OdDbObjectId& id, const At& position) {
        return Insert(id, position).With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(-1, 1, 1));
    };
    const OdDbObjectId cube = Add(mirrored(block, {0, 0}));
    LookFrom({1, 1, 1}, OdGsView::kFlatShaded);
    // The elements of a braced list are evaluated from left to right, so Render runs before
    // Redraw.
    for (const QImage& image : {Render(), Redraw()})
    {
        EXPECT_NEAR(qRed(image.pixel(World(0, 5, 40))), 225, 5);
        EXPECT_NEAR(qRed(image.pixel(World(40, 0, 5))), 179, 5);
        EXPECT_NEAR(qRed(image.pixel(World(0, 40, 5))), 208, 5);
    }
    Erase(cube);
    Add(Insert(fill, {-100, 0}));
    // The mirrored fill reaches from 100 back to 60, the plain one from -100 to -60. The samples
    // at 80 and -80 are thus the middles of the two, and both must have the same shade.
    Add(mirrored(fill, {100, 0}));
    LookFrom(OdGeVector3d::kZAxis, OdGsView::kFlatShaded);
    for (const QImage& image : {Render(), Redraw()})
        EXPECT_THAT(image,
                    AllOf(HasColorAt(World(-80, 20), {232, 0, 0}, 0, 6), HasColorAt(World(80, 20), {232, 0, 0}, 0, 6)));
}

TEST_P(Scenes, EntitySentDownTheDrawOrderGoesUnderAtOnce)
{
    const QPoint middle = World(0, 0);
    Add(Hatch(Rectangle({-50, -50}, {50, 50})).Color(kRed));
    const OdDbObjectId line = Add(Line({-100, 0}, {100, 0}).Color(kBlue));
    ASSERT_THAT(Render(), HasColorAt(middle, kBlue, 0));
    // Nothing invalidates the view after this edit, so the next Render has to notice the new order
    // by itself. The hatch ends at x = -50, which is why the line must still show at -75.
    Edit<OdDbBlockTableRecord>(Database().getModelSpaceId())->getSortentsTable()->moveToBottom({line});
    EXPECT_THAT(Render(), AllOf(HasColorAt(middle, kRed, 0), HasColorAt(World(-75, 0), kBlue)));
    EXPECT_THAT(Redraw(), HasColorAt(middle, kRed, 0));
}

TEST_P(Scenes, MaterialColoursOnlyItsOwnFaces)
{
    const OdDbMaterialPtr material = OdDbMaterial::createObject();
    // Ambient and diffuse are both overridden, as either one left alone would let the red of the
    // box into the shade. The two boxes face the same light, so 232 appears in the blue channel of
    // one and in the red channel of the other.
    material->setAmbient({OdGiMaterialColor::kOverride, 1.0, kBlue});
    material->setDiffuse({OdGiMaterialColor::kOverride, 1.0, kBlue});
    const OdDbObjectId id = Database().addOdDbObject(material);
    Add(Box({-100, -40, -40}, {-20, 40, 40}).Color(kRed).With([&](OdDbEntity& box) { box.setMaterial(id); }));
    Add(Box({20, -40, -40}, {100, 40, 40}).Color(kRed));
    LookFrom(OdGeVector3d::kZAxis, OdGsView::kFlatShaded);
    for (const QImage& image : {Render(), Redraw()})
        EXPECT_THAT(image,
                    AllOf(HasColorAt(World(-60, 10), {0, 0, 232}, 0, 6), HasColorAt(World(60, 10), {232, 0, 0}, 0, 6)));
}

TEST_P(Scenes, HiddenLineModeHidesRearEdges)
{
    Add(Box({-40, -40, -40}, {40, 40, 40}).Color(kRed));
    LookFrom({2, 1, 1}, OdGsView::kWireframe);
    // World depends on the camera, so the pixel is computed after LookFrom; the change of mode
    // below does not move it. From this point towards the eye, along 2, 1, 1, the way leads
    // through the box and out of its x = 40 face at 40, 0, 20, so the box hides the edge.
    const QPoint rearEdge = World(-40, -40, -20);
    ASSERT_THAT(Render(), HasColorAt(rearEdge, kRed));
    View().setMode(OdGsView::kHiddenLine);
    for (const QImage& image : {Render(), Redraw()})
        EXPECT_THAT(image, AllOf(IsBlankAt(rearEdge), IsBlankAt(World(0, 0, 40)), HasColorAt(World(40, 40, 0), kRed)));
}

/// Draw order lifts what is drawn later towards the eye where it is not the depth, by less than the depth between
/// planes that lie apart: a wipeout drawn after a face above it stays hidden under the face.
TEST_P(Scenes, AWipeoutDrawnAfterAFaceAboveItStaysBelowTheFace)
{
    constexpr double kHeight = 40;
    const Outline roof{{-60, -60, kHeight}, {60, -60, kHeight}, {60, 60, kHeight}, {-60, 60, kHeight}};
    Add(Face(roof).Color(kBlue));
    const Outline cover = Rectangle({-50, -50}, {50, 50});
    Add(Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(cover.begin(), cover.end())));
    // Fills the cache before the loop, so that the rounds without ShowAfresh start from geometry
    // that is already there.
    Render();
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
        for (const bool afresh : {false, true})
        {
            SCOPED_TRACE(std::string(projection == OdGsView::kParallel ? "oblique" : "in perspective") +
                         (afresh ? ", afresh" : ", from the cache"));
            if (afresh)
                ShowAfresh();
            // View() is asked again and mode and camera are set in every round, after ShowAfresh,
            // so all rounds compare the same camera.
            View().setMode(OdGsView::kWireframe);
            View().setView({80, -100, 150}, {0, 0, 0}, OdGeVector3d::kZAxis, 300, 225, projection);
            const QImage picture = Render();
            int showingThrough = 0;
            // Takes 121 samples on the roof. In the parallel view the line of sight meets the
            // ground 21.3 further left and 26.7 further up in y, so the cover lies behind the 64
            // samples with x from -20 and y up to 20. The others show that the roof is whole.
            for (double x = -50; x <= 50; x += 10)
                for (double y = -50; y <= 50; y += 10)
                    showingThrough += !Value(picture, HasColorAt(World(x, y, kHeight), kBlue, 0));
            EXPECT_EQ(showingThrough, 0);
        }
}

// Along this line z equals x, so a cut in depth can be read off as a column. Clip distances count
// from the target plane towards the eye: the front clip at 50 removes what lies above z = 50, the
// back clip at -100 what lies below z = -100, and ink remains from x = -100 to 50.
TEST_P(Scenes, FrontAndBackClipCutALine)
{
    Add(Line({-150, 0, -150}, {150, 0, 150}).Color(kRed));
    for (const OdGsView::RenderMode mode : {OdGsView::kWireframe, OdGsView::kFlatShaded})
    {
        LookFrom(OdGeVector3d::kZAxis, mode);
        View().setEnableFrontClip(true);
        View().setFrontClip(50);
        View().setEnableBackClip(true);
        View().setBackClip(-100);
        const QRect box = InkBox(Render());
        EXPECT_NEAR(box.left(), World(-100, 0).x(), 2);
        EXPECT_NEAR(box.right(), World(50, 0).x(), 2);
    }
}

TEST_P(Scenes, PanRedrawsOnlyTheUncoveredStrip)
{
    AddGrid();
    Resize(1000, 800);
    Render();
    View().SetPanMode(true);
    View().dolly(10, 0, 0);
    const QImage panned = Render();
    View().SetPanMode(false);
    EXPECT_THAT(panned, LooksLike(Redraw()));

    // Not in the old picture, so it shows where the pass draws.
    Add(Line({-600, 100.5}, {600, 100.5}).Color(kBlue));
    View().SetPanMode(true);
    View().dolly(10, 0, 0);
    const QImage image = Render();
    // The view has moved by 20 in all and now ends at 520. The second step uncovered the columns
    // from 510 to 520, so a line one pixel thick gives 10 blue pixels there; a full pass would
    // give 1000.
    EXPECT_EQ(CountPixels(image, kBlue), 10);
    EXPECT_THAT(image, HasColorAt(World(515, 100.5), kBlue));
}

TEST_P(Scenes, OrbitDrawsWhatAFullPassDoes)
{
    Add(Box({-40, -40, -40}, {40, 40, 40}).Color(kRed));
    LookFrom({1, 1, 1}, OdGsView::kFlatShaded);
    const QImage before = Render();
    View().SetOrbitMode(true);
    View().orbit(0.3, 0.2);
    const QImage orbited = Render();
    View().SetOrbitMode(false);
    // The comparison with the picture before the orbit keeps the test from passing when the orbit
    // changes nothing.
    EXPECT_THAT(orbited, AllOf(LooksLike(Redraw()), Not(LooksLike(before))));
}

TEST_P(Scenes, GestureShiftsTheOldPictureAndEndsOnATrueOne)
{
    AddGrid();
    Render();
    auto& view = static_cast<CWzViewImpl&>(View());
    CWzTabletViewOperation& gesture = *view.GetTabletViewOperation();
    gesture.Start();
    CWzGLPlatformContextImpl& platform = Platform();
    CWzGLBuffer& buffer = *platform.GetPaintBuffer();
    // Fills the picture of the gesture by hand with what the view shows now. The buffer must be
    // current and cleared before the texture is composed into it, and the copy has to be taken
    // before the buffer is released.
    buffer.MakeCurrent();
    buffer.Clear(0xFFFFFFFF);
    buffer.Compose(*view.GetWzPictureImpl()->GetGLTexture(&platform), QRect(QPoint(0, 0), QPoint(400, 300)), {});
    gesture.GetPictureImpl().CreateFromGLBuffer(buffer, 400, 300);
    buffer.Release();
    Redraw();
    view.dolly(30, 0, 0);
    const QImage preview = Render();
    gesture.Finish();
    const QImage finished = Render();
    const QImage full = Redraw();

    // Moving the view by 30 shifts the old picture left: 370 columns remain and the last 30 have
    // nothing to show yet. The blank check starts at 372 to leave two columns for the soft edge.
    const QRect kept(0, 0, 370, 300);
    EXPECT_THAT(preview.copy(kept), LooksLike(full.copy(kept), 4));
    EXPECT_THAT(preview.copy(372, 0, 28, 300), IsBlank());
    EXPECT_THAT(finished, LooksLike(full));
}

/// One line far beyond single precision, in the same cache as the grid, is left to the CPU alone: the grid keeps its
/// road, and both look right.
TEST_P(Scenes, AStrayLineFarAwayLeavesTheNearLinesTheirRoad)
{
    // Floats are 64 apart at this distance, so single precision cannot hold a line of 100 units
    // with its offset of one half.
    constexpr double kFar = 1e9;
    // The order matters: the last check picks entries 2 and 3 as the roads on the CPU.
    const std::vector<CWzString> lineRoads{
        L" CWzGLContext::DrawFromVBOPrivate_Lines", L"CWzGLContext::DrawLineStripeIndexedOldOK",
        L"CWzGLContext::DrawLineStripeIndexedOldBad", L"CWzGsMetafileContext::DrawLineStripeIndexed"};
    // Picture and counts come from the same redraw, so a right picture cannot hide a change of
    // road.
    const auto roadsOfARedraw = [&](QImage& picture) {
        auto roads = Profile([&] { picture = Redraw(); });
        std::vector<std::uint64_t> calls;
        for (const CWzString& road : lineRoads)
            calls.push_back(roads[road].calls);
        return calls;
    };
    AddGrid();
    Render();
    QImage alone;
    const std::vector<std::uint64_t> roadsAlone = roadsOfARedraw(alone);
    ASSERT_THAT(alone, Not(IsBlank()));

    Add(Line({kFar, kFar + 0.5}, {kFar + 100, kFar + 0.5}).Color(kRed));
    LookAt({kFar, kFar});
    ASSERT_THAT(Render(), HasColorAt(World(kFar + 50, kFar + 0.5), kRed));
    LookAt({0, 0});
    // This pass settles the view at the origin again before the redraw that is counted.
    Render();
    QImage withStray;
    EXPECT_EQ(roadsOfARedraw(withStray), roadsAlone);
    EXPECT_THAT(withStray, LooksLike(alone));

    LookAt({kFar, kFar});
    QImage stray;
    const std::vector<std::uint64_t> strayRoads = roadsOfARedraw(stray);
    EXPECT_THAT(stray, AllOf(HasColorAt(World(kFar + 50, kFar + 0.5), kRed), IsBlankAt(World(kFar - 50, kFar + 0.5))));
    EXPECT_GT(strayRoads[2] + strayRoads[3], 0U) << "the far line on the CPU";
}
