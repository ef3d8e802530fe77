/*
 * Draws small documents through a recording renderer and checks the polylines, colours, pen widths
 * and pixel sizes that come out, as well as the state left in the drawing context. A test fills
 * the document, takes a draw info from the current view, changes it if need be and runs a pass,
 * which brackets the drawing with the begin and end of an update and hands over the recorded
 * strokes. Many tests run twice, with and without the cache, and must give the same result both
 * ways. Others measure extents, or look at model space through a viewport on a sheet.
 */
#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "host/WzEntityBuilders.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzResources.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/xrefs/OdDbXRefMan.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "support/HostFixture.h"
#include "views/clip/WzGeometryClipperImpl.h"
#include "views/context/WzStackGuards.h"
#include "views/extents/WzExtentsCalculationContext.h"

#include <QImage>
#include <QScopedValueRollback>

#include <thread>

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

namespace
{
using Cache = CWzHostDocument::Cache;
using Points = OdGePoint3dArray;

// One recorded polyline with the traits in force when it was output. The traits are copied at
// once, because the calculator they come from moves on to the next entity.
struct Stroke
{
    Points points;
    // Alpha, blue, green and red from the highest byte down: an opaque colour of red 0x11, green
    // 0x22 and blue 0x33 is 0xFF332211.
    std::uint32_t color;
    int width;
    double pixelSize;
};

// GoogleTest finds this function by the type of its argument and prints strokes with it when a
// matcher fails. The stream must go back to decimal after the colour, or the width would be
// printed in hexadecimal.
void PrintTo(const Stroke& stroke, std::ostream* out)
{
    for (const OdGePoint3d& point : stroke.points)
        *out << '(' << point.x << ", " << point.y << ", " << point.z << ") ";
    *out << "color " << std::hex << stroke.color << std::dec << ", width " << stroke.width << ", pixel "
         << stroke.pixelSize;
}

auto Through(Points points)
{
    return Field(&Stroke::points, points);
}

auto WithPixelSize(double size)
{
    return Field(&Stroke::pixelSize, DoubleNear(size, 1e-12));
}

auto InColor(std::uint32_t color)
{
    return Field(&Stroke::color, color);
}

/// The smallest renderer: it overrides one output of the simplifier.
struct Plotter : CWzGsMetafileContext
{
    bool UseOdaConveyour() const override { return projects; }
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override
    {
        const CWzGsTraitsCalculator& traits = GetWzGsTraitsCalculator();
        // Entities on hidden layers may still get this far, so visibility is checked here and such
        // lines leave no stroke.
        if (!traits.IsVisible())
            return;
        SaveVisiblePoint();
        strokes.push_back({{points, points + count},
                           traits.GetEffectiveColor(),
                           traits.GetEffectivePenWidth(),
                           GetScreenPixelSize()});
    }

    // Keeps just the last mode announced, so that a test can tell whether the renderer was told to
    // return to mode 0.
    void OnDrawModeChanged(std::uint32_t mode) override { toldMode = mode; }

    bool projects = false;
    std::uint32_t toldMode = 0;
    std::vector<Stroke> strokes;
};

/// A line that fails half way through its drawing, inside a transform.
template <class Failure>
struct FailingLine : OdDbLine
{
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        // The transform is left pushed on purpose, as the exception skips any pop. Whoever catches
        // it has to unwind the stack, or whatever is drawn next comes out at twice its size.
        draw->geometry().pushModelTransform(OdGeMatrix3d::scaling(2));
        throw Failure();
    }
};

/// Draws a block turned by 45 degrees and clipped to a rectangle given by two opposite corners, as a drawable of
/// the application may.
struct TurnedTwoPointClip : OdDbLine
{
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        OdGiGeometry& geometry = draw->geometry();
        // Declared before the clip is pushed and destroyed after it is popped, so that the two are
        // undone in reverse order.
        const OdGiModelTransformSaver turned(geometry, OdGeMatrix3d::rotation(OdaPI4, OdGeVector3d::kZAxis));
        OdGiClipBoundary boundary;
        boundary.m_vNormal = OdGeVector3d::kZAxis;
        boundary.m_Points = {{0, 0}, {10, 10}};
        geometry.pushClipBoundary(&boundary);
        geometry.draw(block.openObject());
        geometry.popClipBoundary();
        return true;
    }

    OdDbObjectId block;
};

// The result points into both arguments and owns nothing, so vertices and indices must outlive its
// use. A temporary passed within the same full expression as the draw call lives long enough.
CWzIndexedVertexData Indexed(WZ_PRIMITIVE_DATA_TYPE kind, const Points& vertices,
                             const std::vector<std::uint32_t>& indices)
{
    CWzIndexedVertexData data;
    data.primitiveKind = kind;
    data.vertexCount = vertices.length();
    data.vertices = vertices.data();
    data.indexCount = static_cast<std::uint32_t>(indices.size());
    data.indices = indices.data();
    return data;
}

/// Model space from above: 100 by 80 units around the origin, on 1000 by 800 pixels.
class DrawContext : public HostFixture
{
protected:
    explicit DrawContext(Cache cache = Cache::Off) : HostFixture(cache)
    {
        Resize(1000, 800);
        // With the 1000 by 800 pixels set just before, one pixel covers 0.1 units. Most of the
        // numbers expected in the tests below rest on this ratio.
        View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 100, 80);
    }

    CWzView& View() const { return *m_device->GetActiveWzView(); }
    void Resize(int width, int height)
    {
        // The lower left corner comes first and device y grows downwards, hence the height in the
        // first point and 0 in the second.
        const OdGsDCRect pixels({0, height}, {width, 0});
        m_device->onSize(pixels);
        View().setViewport(pixels);
    }

    CWzViewDrawInfo Info() const
    {
        CWzViewDrawInfo info;
        info.InitializeFromWzView(&View());
        // Follows the database, so one test body serves both parameters: with the cache off there
        // is no model to use.
        info.SetUseGsModel(Database().GetGsModel() != nullptr);
        return info;
    }

    // Runs one complete update around the given drawing. An exception has to be caught inside the
    // callback, since one that escaped would skip the end of the update.
    std::vector<Stroke> Pass(const CWzViewDrawInfo& info, const std::function<void()>& draw)
    {
        m_plotter.BeginUpdate(info);
        draw();
        m_plotter.EndUpdate();
        // Leaves the recorder empty, so that each pass returns its own strokes and a test can draw
        // repeatedly.
        return std::exchange(m_plotter.strokes, {});
    }
    std::vector<Stroke> Draw(const CWzViewDrawInfo& info)
    {
        return Pass(info, [&] { m_plotter.DrawObject(Database().getModelSpaceId().openObject()); });
    }
    std::vector<Stroke> Draw() { return Draw(Info()); }

    template <class Record>
    OdDbObjectId AddRecord(const OdDbObjectId& tableId, const char* name)
    {
        const auto record = Record::createObject();
        record->setName(name);
        return Edit<OdDbSymbolTable>(tableId)->add(record);
    }
    OdDbObjectId AddBlock(const char* name)
    {
        return AddRecord<OdDbBlockTableRecord>(Database().getBlockTableId(), name);
    }
    OdDbObjectId AddLayer(const char* name)
    {
        return AddRecord<OdDbLayerTableRecord>(Database().getLayerTableId(), name);
    }

    // Returns the reference opened for editing, so that a caller can chain one more setting, such
    // as a clip or a layer, in the same statement. Without a target block the reference goes where
    // the document adds entities by default.
    OdSmartPtr<OdDbBlockReference> Insert(const OdDbObjectId& block, const OdGePoint3d& position, double scale,
                                          const OdDbObjectId& into = {})
    {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        reference->setPosition(position);
        reference->setScaleFactors(OdGeScale3d(scale));
        return Edit<OdDbBlockReference>(m_document.Add(reference, into));
    }

    OdDbObjectId AddCircle(double radius)
    {
        const auto circle = OdDbCircle::createObject();
        circle->setRadius(radius);
        return m_document.Add(circle);
    }

    // Initialised before the constructor's body runs, which already needs the device to set its
    // size and camera.
    CWzBitmapDeviceImplPtr m_device = m_document.CreateBitmapDevice();
    Plotter m_plotter;
};

/// What must hold whether entities are vectorised or come from the cache.
class EitherRoad : public DrawContext, public testing::WithParamInterface<Cache>
{
protected:
    EitherRoad() : DrawContext(GetParam()) {}
};

// The second argument names the two runs, so that a failure shows whether the direct or the cached
// drawing is at fault.
INSTANTIATE_TEST_SUITE_P(DrawContext, EitherRoad, testing::Values(Cache::Off, Cache::On),
                         [](const auto& info) { return info.param == Cache::On ? "Cached" : "Direct"; });
} // namespace

TEST_P(EitherRoad, CirclesAreAsSmoothAsViewresAsks)
{
    constexpr double kRadius = 20;
    constexpr double kHalfPixelAtViewres1000 = 0.005;
    AddCircle(kRadius);
    const auto strokes = Draw();
    ASSERT_THAT(strokes, SizeIs(1));
    const Points& points = strokes[0].points;
    // A chord of n segments strays from the circle by 20 * (1 - cos(pi / n)). To stay within 0.005
    // this needs n of at least 140.5, so 141; the upper limit catches a circle cut about twice as
    // finely as necessary.
    EXPECT_THAT(points.size() - 1, testing::AllOf(testing::Ge(141U), testing::Lt(300U)));
    double chordError = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        // The middle of a chord is its deepest point below the arc, so its distance from the
        // radius is the largest error of that segment.
        const OdGePoint3d middle = points[i - 1] + (points[i] - points[i - 1]) / 2;
        chordError = std::max(chordError, kRadius - middle.distanceTo(OdGePoint3d::kOrigin));
    }
    EXPECT_LE(chordError, kHalfPixelAtViewres1000 + 1e-9);
}

TEST_F(DrawContext, PixelSizeFollowsBlocksAndZoom)
{
    const OdDbObjectId block = AddBlock("B");
    AddLine({0, 0, 0}, {1, 0, 0}, block);
    // Repeating 2, going to 4 and coming back to 2 would expose a pixel size carried over from the
    // block before. Scale 2 gives 0.1 / 2 = 0.05 in block units, scale 4 gives 0.025, and the line
    // after the blocks is back at 0.1.
    for (const double scale : {2, 2, 4, 2})
        Insert(block, {scale, 0, 0}, scale);
    AddLine({0, 0, 0}, {1, 0, 0});

    EXPECT_THAT(Draw(), ElementsAre(WithPixelSize(0.05), WithPixelSize(0.05), WithPixelSize(0.025), WithPixelSize(0.05),
                                    WithPixelSize(0.1)));
    // Zooming by 2 halves what a pixel covers, so each size must halve too, with nothing kept from
    // the first drawing.
    View().zoom(2);
    EXPECT_THAT(Draw(), ElementsAre(WithPixelSize(0.025), WithPixelSize(0.025), WithPixelSize(0.0125),
                                    WithPixelSize(0.025), WithPixelSize(0.05)));
}

TEST_F(DrawContext, PerspectiveCutsWhatRunsIntoTheCamera)
{
    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 100, 80, OdGsView::kPerspective);
    // The line's x is a hundredth of its z, so that the depth of the cut can be read after flattening.
    AddLine({0, 0, 0}, {10, 0, 1000});
    m_plotter.projects = true;
    const auto strokes = Draw();
    // The cut lies at nine tenths of the focal length above the target. For a focal length of 50
    // that is z = 45, which the line reaches at x = 0.45.
    EXPECT_THAT(strokes,
                ElementsAre(Through({{0, 0, 0}, {0.9 * m_plotter.GetWzGsViewGate().focalLength() / 100, 0, 0}})));
}

TEST_F(DrawContext, PlottedLineweightsFollowThePaper)
{
    Edit<OdDbEntity>(AddLine({0, 0, 0}, {10, 0, 0}))->setLineWeight(OdDb::kLnWt050);
    Edit<OdDbLayout>(Database().modelLayoutId())->setPlotPaperSize(210, 297);
    Resize(2480, 3508);
    CWzViewDrawInfo info = Info();
    info.SetPlotGeneration(true);
    info.SetUseLineWeights(true);
    // The paper is 210 mm wide on 2480 pixels, or 11.81 pixels per millimetre, so 0.5 mm makes 5.9
    // and rounds to 6.
    EXPECT_THAT(Draw(info), ElementsAre(Field(&Stroke::width, 6)));

    Edit<OdDbLayout>(Database().modelLayoutId())->setPlotRotation(OdDbPlotSettings::k90degrees);
    // Turning the plot swaps the sides of the paper while the pixels stay: 3508 / 210 is 16.7
    // pixels per millimetre, and 0.5 mm makes 8.35, rounded to 8.
    EXPECT_THAT(Draw(info), ElementsAre(Field(&Stroke::width, 8)));
    info.SetUseLineWeights(false);
    EXPECT_THAT(Draw(info), ElementsAre(Field(&Stroke::width, 1)));
}

// Covers the three sources of a colour: the entity itself, its layer, which supplies the
// transparency as well, and the block reference for a line that is ByBlock.
TEST_P(EitherRoad, ColorsResolveThroughLayersAndBlocks)
{
    Edit<OdDbEntity>(AddLine({0, 0, 0}, {10, 0, 0}))->setColor({0x11, 0x22, 0x33});
    const OdDbObjectId layer = AddLayer("Red");
    Edit<OdDbLayerTableRecord>(layer)->setColorIndex(OdCmEntityColor::kACIRed);
    Edit<OdDbLayerTableRecord>(layer)->setTransparency(OdCmTransparency(std::uint8_t(0x80)));
    Edit<OdDbEntity>(AddLine({0, 1, 0}, {10, 1, 0}))->setLayer(layer);
    const OdDbObjectId block = AddBlock("B");
    Edit<OdDbEntity>(AddLine({0, 2, 0}, {10, 2, 0}, block))->setColor(OdCmEntityColor::kByBlock);
    Insert(block, {0, 0, 0}, 1)->setColor({0, 0, 0x44});

    EXPECT_THAT(Draw(), UnorderedElementsAre(InColor(0xFF332211), InColor(0x800000FF), InColor(0xFF440000)));
}

TEST_P(EitherRoad, LayerZeroInABlockFollowsTheReference)
{
    const OdDbObjectId block = AddBlock("B");
    const OdDbObjectId layer = AddLayer("Reference");
    AddLine({0, 0, 0}, {10, 0, 0}, block);
    Edit<OdDbEntity>(AddLine({0, 1, 0}, {10, 1, 0}, block))->setLayer(AddLayer("Own"));
    Insert(block, {0, 0, 0}, 1)->setLayer(layer);
    EXPECT_THAT(Draw(), SizeIs(2));

    Edit<OdDbLayerTableRecord>(layer)->setIsOff(true);
    // Switching the layer off hides just the line on layer zero, which takes on the layer of the
    // reference. The line on its own layer stays.
    EXPECT_THAT(Draw(), ElementsAre(Through({{0, 1, 0}, {10, 1, 0}})));
    // Freezing goes further than switching off: the whole reference disappears, including the line
    // whose own layer is still visible.
    Edit<OdDbLayerTableRecord>(layer)->setIsFrozen(true);
    EXPECT_THAT(Draw(), IsEmpty());
}

namespace
{
class CachedDrawContext : public DrawContext
{
protected:
    CachedDrawContext() : DrawContext(Cache::On) {}
};
} // namespace

TEST_F(CachedDrawContext, LockedLayersFadeExceptOnPlots)
{
    WzSettings().lockedLayerFadePercent = 50;
    m_device->SetBackground(0);
    Edit<OdDbEntity>(AddLine({0, 0, 0}, {10, 0, 0}))->setColor({200, 0, 255});
    Edit<OdDbLayerTableRecord>(Database().getLayerZeroId())->setIsLocked(true);
    CWzViewDrawInfo info = Info();
    // Half way to a black background, 200 becomes 100 (0x64) and 255 becomes 127 (0x7F), rounded
    // down. The plot below keeps the full 200 (0xC8) and 255.
    EXPECT_THAT(Draw(info), ElementsAre(InColor(0xFF7F0064)));
    info.SetPlotGeneration(true);
    EXPECT_THAT(Draw(info), ElementsAre(InColor(0xFFFF00C8)));
}

// Unlike the entity error in the next test, running out of memory must pass through the drawing to
// the caller. On its way out, each level has to restore what it changed.
TEST_P(EitherRoad, AnExceptionLeavesNoStateBehind)
{
    const OdDbObjectId alone = m_document.Add(OdDbObjectImpl<FailingLine<std::bad_alloc>>::createObject());
    // Inside a block reference, a compound object, the line is drawn with the reference's traits as its parent's.
    const OdDbObjectId block = AddBlock("B");
    m_document.Add(OdDbObjectImpl<FailingLine<std::bad_alloc>>::createObject(), block);
    const OdDbObjectId nested = Insert(block, {0, 0, 0}, 1)->objectId();
    CWzViewDrawInfo info = Info();
    // These decorations make the drawing switch on highlighting, fading and attribute definitions,
    // which gives the checks below something that has to be undone.
    info.SetDrawDecoration(CWzViewDrawInfo::kHighlighted | CWzViewDrawInfo::kFaded |
                           CWzViewDrawInfo::kWithAttributeDefinitions);
    for (const OdDbObjectId& id : {alone, nested})
        Pass(info, [&] {
            // Caught inside the pass, so that the state is examined before the end of the update
            // could reset it.
            EXPECT_THROW(m_plotter.DrawObject(id.openObject()), std::bad_alloc);
            EXPECT_EQ(m_plotter.GetActiveNodeStatus(), nullptr);
            EXPECT_EQ(m_plotter.GetFadeModeCounter(), 0);
            EXPECT_EQ(m_plotter.GetBaseDrawOrder(), 0.1);
            EXPECT_EQ(m_plotter.GetWzGsMatrixCalculator().GetTransformsCount(), 0U);
            EXPECT_FALSE(m_plotter.IsRenderModeDependentEnabled());
            EXPECT_FALSE(m_plotter.GetWzGsViewGate().isHighlighted());
            EXPECT_FALSE(GetWzDbExtension()->IsAttributeDefinitionDrawEnabled());
            EXPECT_FALSE(m_plotter.GetWzGsViewGate().controlFlags() & CWzGsViewGate::kDrawingCompoundContents);
            EXPECT_EQ(m_plotter.GetWzGsTraitsCalculator().GetByBlockTraitsData(), nullptr);
        });
}

TEST_P(EitherRoad, AFailingEntityCostsOnlyItself)
{
    m_document.Add(OdDbObjectImpl<FailingLine<OdError_InvalidIndex>>::createObject());
    AddLine({0, 0, 0}, {10, 0, 0});
    // The failing line leaves a scaling by 2 on the stack when it throws. An end point at 10 and
    // not at 20 shows that it was removed before the next entity.
    EXPECT_THAT(Draw(), ElementsAre(Through({{0, 0, 0}, {10, 0, 0}})));
}

TEST_F(DrawContext, ClipsNarrowTheActiveArea)
{
    Pass(Info(), [&] {
        CWzGsMatrixCalculator& matrices = m_plotter.GetWzGsMatrixCalculator();
        const OdGeExtents3d whole = m_plotter.GetActiveAreaEye();
        const auto push = [&](OdGePoint2d first, OdGePoint2d second) {
            OdGiClipBoundary boundary;
            boundary.m_Points = {first, second};
            m_plotter.GetGiGeometry()->pushClipBoundary(&boundary);
        };
        const CWzModelTransformGuard moved(&m_plotter, OdGeMatrix3d::translation({45, 0, 0}));
        push({0, 0}, {10, 5});
        // The clip from 0 to 10 is moved to 45 to 55, and the view ends at x = 50, so just 45 to
        // 50 remains.
        EXPECT_EQ(m_plotter.GetActiveAreaEye().convert2d(), OdGeExtents2d({45, 0}, {50, 5}));
        // This clip has no front or back plane, so a height of 1e9 does not matter. The box is
        // given before the move and lands at x from 46 to 47.
        EXPECT_TRUE(m_plotter.CheckExtents({{1, 1, 1e9}, {2, 2, 1e9}}, false));
        // Moved to x from 43 to 44, this box is still in the view but beside the clip.
        EXPECT_FALSE(m_plotter.CheckExtents({{-2, 1, 0}, {-1, 2, 0}}, false));

        // Lands at x from 36 to 37, apart from the 45 to 50 that the first clip leaves, so the two
        // together leave nothing.
        push({-9, 0}, {-8, 5});
        // While the area is empty, even a box without valid extents is turned away.
        EXPECT_FALSE(m_plotter.CheckExtents(OdGeExtents3d(), false));
        matrices.PopClipBoundary();
        matrices.PopClipBoundary();
        EXPECT_FALSE(matrices.IsEmptyClippingArea() || matrices.IsODAClipped());
        // Both clips are gone but the translation is still in force, so the area must depend on
        // the clips alone.
        EXPECT_EQ(m_plotter.GetActiveAreaEye(), whole);
    });
}

TEST_F(DrawContext, AClipSeenFromTheSideNarrowsTheAreaToItsPrism)
{
    Pass(Info(), [&] {
        const OdGeExtents3d whole = m_plotter.GetActiveAreaEye();
        // The prism runs along x, in the plane of the picture; the boundary spans y from 10 to 20.
        OdGiClipBoundary boundary;
        boundary.m_Points = {{10, -5}, {20, 5}};
        // Clip x is the world's y, clip y its z and clip depth its x. The coordinate system leads
        // from clip space to the world, so its inverse is needed here.
        boundary.m_xToClipSpace =
            OdGeMatrix3d()
                .setCoordSystem(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis)
                .inverse();
        // Pops the clip before returning, so that each call starts from the whole view.
        const auto areaWith = [&](const OdGiClipBoundary& clip) {
            m_plotter.GetGiGeometry()->pushClipBoundary(&clip);
            const OdGeExtents2d area = m_plotter.GetActiveAreaEye().convert2d();
            m_plotter.GetGiGeometry()->popClipBoundary();
            return area;
        };
        // With neither front nor back plane the prism is endless along x and the view alone limits
        // it there.
        EXPECT_EQ(areaWith(boundary), OdGeExtents2d({whole.minPoint().x, 10}, {whole.maxPoint().x, 20}));

        boundary.m_bClippingBack = boundary.m_bClippingFront = true;
        boundary.m_dBackClipZ = -3;
        boundary.m_dFrontClipZ = 7;
        // Depth runs along the world's x, so the back plane at -3 and the front plane at 7 become
        // the left and right limits.
        EXPECT_EQ(areaWith(boundary), OdGeExtents2d({-3, 10}, {7, 20}));
        EXPECT_EQ(m_plotter.GetActiveAreaEye(), whole);
    });
}

TEST_P(EitherRoad, AnInvertedClipCutsAHole)
{
    const OdDbObjectId block = AddBlock("B");
    AddLine({0, 0, 0}, {10, 0, 0}, block);
    Insert(block, {0, 0, 0}, 2)->setClipBoundary({{4, -1}, {6, 1}}, true);
    // The clip is given in block units and the reference doubles them, so the hole from 4 to 6
    // appears from 8 to 12 in the line from 0 to 20.
    EXPECT_THAT(Draw(), ElementsAre(Through({{0, 0, 0}, {8, 0, 0}}), Through({{12, 0, 0}, {20, 0, 0}})));
}

TEST_P(EitherRoad, ATurnedTwoPointClipKeepsWhatLiesInItsOtherCorners)
{
    // The diagonal that the two points span misses both circles.
    const OdDbObjectId block = AddBlock("B");
    // The rectangle has to get its four corners before it is turned. Turned by 45 degrees, (0, 0)
    // and (10, 10) lie above each other at x = 0, and a box over these two would have no width,
    // while the circles land near x = 5.66 and x = -5.66.
    for (const WzBuild::At& corner : {WzBuild::At(9, 1), WzBuild::At(1, 9)})
        m_document.Add(WzBuild::Circle(corner, 0.5), block);
    {
        const auto reference = OdDbObjectImpl<TurnedTwoPointClip>::createObject();
        reference->block = block;
        m_document.Add(reference);
    }
    EXPECT_THAT(Draw(), SizeIs(2));
}

TEST_F(DrawContext, OnlyAThinPenReducesAShortSegmentToAPoint)
{
    const Points vertices{{9, 9, 0}, {0, 0, 0}, {0.04, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    // Index 99 ends a strip. The first strip is 0.04 units or 0.4 pixels long, the second repeats
    // vertex 0 and must leave nothing, and the third is an ordinary line.
    const std::vector<std::uint32_t> indices{1, 2, 99, 0, 0, 99, 3, 4};
    CWzIndexedVertexData data = Indexed(kWzLineStrip, vertices, indices);
    data.restartIndex = 99;
    CWzViewDrawInfo info = Info();
    info.SetUseLineWeights(true);
    const auto drawWithPen = [&](double pixels) {
        return Pass(info, [&] {
            // Multiplied by the weight of 100, this scale gives a pen of exactly the requested
            // number of pixels.
            m_plotter.GetWzGsViewGate().setLineweightToDcScale(pixels / 100);
            m_plotter.GetWzGsTraitsCalculator().SA_setLineWeight(OdDb::kLnWt100);
            m_plotter.DrawLinesIndexed(data, nullptr, nullptr);
        });
    };
    EXPECT_THAT(drawWithPen(1), ElementsAre(Through({vertices[1]}), Through({vertices[3], vertices[4]})));
    // A pen three pixels wide would show a single point differently from a short line, so both
    // ends are kept.
    EXPECT_THAT(drawWithPen(3), ElementsAre(Through({vertices[1], vertices[2]}), Through({vertices[3], vertices[4]})));
}

TEST_F(DrawContext, SmallObjectsStayInPlaceInOutputSpace)
{
    CWzViewDrawInfo info = Info();
    info.SetEyeToOutput(OdGeMatrix3d::scaling(10));
    const auto drawSmall = [&](double size) {
        return Pass(info, [&] {
            // Sides of 0.6 and 0.8 make the diagonal equal to the size, so the three sizes below
            // are 0.5, 1.5 and 2.5 pixels.
            const OdGeExtents3d box({1, 1, 0}, {1 + 0.6 * size, 1 + 0.8 * size, 0});
            m_plotter.CheckSmallObjects(&box, &info.GetEyeToOutput());
        });
    };
    // Below a pixel the box shrinks to its centre: (1.015, 1.02) in eye space, times 10 for the
    // output.
    EXPECT_THAT(drawSmall(0.05), ElementsAre(Through({{10.15, 10.2, 0}})));
    // At one and a half pixels the outline of the box stands in for the object, with its corners
    // scaled in the same way.
    EXPECT_THAT(drawSmall(0.15),
                ElementsAre(Through({{10, 10, 0}, {10.9, 10, 0}, {10.9, 11.2, 0}, {10, 11.2, 0}, {10, 10, 0}})));
    // Nothing is output for a box this large, which leaves the object to its normal drawing.
    EXPECT_THAT(drawSmall(0.25), IsEmpty());
}

TEST_F(DrawContext, EveryKindOfPrimitiveIsDrawnOncePerInstance)
{
    CWzGsNodeModifierList instances;
    for (const double x : {10, 20})
    {
        const auto instance = std::make_shared<CWzGsNodeModifier>();
        instance->SetTransform(OdGeMatrix3d::translation({x, 0, 0}));
        instances.push_back(instance);
        // Null entries sit between the instances and must not add a drawing, or there would be
        // more than two strokes per call.
        instances.push_back(nullptr);
    }
    CWzModifierTransformations modifiers(instances, {});
    // Vertex 0 is not used by any index, so a stroke starting at (19, 9) or (29, 9) would mean
    // that the indices were ignored.
    const Points vertices{{9, 9, 0}, {0, 0, 0}, {5, 0, 0}, {0, 5, 0}};
    const auto strokes = Pass(Info(), [&] {
        m_plotter.DrawTrianglesIndexed(Indexed(kWzTriangles, vertices, {1, 2, 3}), nullptr, &modifiers);
        m_plotter.DrawLinesIndexed(Indexed(kWzLines, vertices, {1, 2}), nullptr, &modifiers);
        m_plotter.DrawMultiplePoints(Indexed(kWzPoints, vertices, {1}), nullptr, &modifiers);
    });
    ASSERT_THAT(strokes, SizeIs(6));
    // Each call draws the instance at 10 and then the one at 20, so even strokes start at 10 and
    // odd ones at 20.
    for (std::size_t i = 0; i < strokes.size(); ++i)
        EXPECT_EQ(strokes[i].points[0], OdGePoint3d(i % 2 ? 20 : 10, 0, 0)) << i;
}

TEST_F(DrawContext, CirclesAreFilteredAndCulled)
{
    const auto shows = [&](const OdGePoint3d& center, double radius, OdGsMarker marker) {
        return !Pass(Info(), [&] { m_plotter.DrawCircle(center, radius, OdGeVector3d::kZAxis, marker); }).empty();
    };
    // Just the circles whose marker is in this list may be drawn: 5 passes and 7 does not.
    m_plotter.SetHighlightMarkers({9, 5});
    EXPECT_TRUE(shows({0, 0, 0}, 10, 5));
    EXPECT_FALSE(shows({0, 0, 0}, 10, 7));
    EXPECT_FALSE(shows({61, 0, 0}, 10, 5)) << "beside the view";
    // The corners of the view are about 64 units from its centre. A circle of radius 60 still
    // crosses the view, while one of radius 100 runs around it without touching it.
    EXPECT_TRUE(shows({0, 0, 0}, 60, 5));
    EXPECT_FALSE(shows({0, 0, 0}, 100, 5)) << "around the view";
}

TEST_P(EitherRoad, ExtentsKeepToNestedClips)
{
    const OdDbObjectId inner = AddBlock("Inner");
    AddLine({0, 0, 0}, {1, 0, 0}, inner);
    const OdDbObjectId outer = AddBlock("Outer");
    Insert(inner, {3, 0, 0}, 1, outer)->setClipBoundary({{-1, -1}, {2, 1}});
    // Added after the inner reference, so it is measured once the inner clip has ended. If that
    // clip stayed in force, the extents would start at 14 and not at 10; without the outer clip
    // they would reach 210.
    AddLine({0, 0, 0}, {100, 0, 0}, outer);
    Insert(outer, {10, 0, 0}, 2)->setClipBoundary({{0, -1}, {5, 1}});

    const OdGeExtents3d extents = wzCalculateViewExtents(&View(), nullptr);
    EXPECT_NEAR(extents.minPoint().x, 10, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x, 20, 1e-6);
}

TEST_P(EitherRoad, ExtentsAreStoredOnlyByTheApplicationThread)
{
    AddCircle(500);
    const volatile bool aborted = true;
    // A calculation that finds its abort flag set gives up and returns invalid extents.
    EXPECT_FALSE(wzCalculateViewExtents(&View(), &aborted).isValidExtents());

    const OdGePoint3d before = Database().getEXTMAX();
    OdGeExtents3d extents;
    // Joined at once, so the database is not used by two threads at a time; what matters is which
    // thread does the calculation.
    std::thread([&] { extents = wzCalculateViewExtents(&View(), nullptr); }).join();
    EXPECT_TRUE(extents.isEqualTo({{-500, -500, 0}, {500, 500, 0}}, 0.01));
    EXPECT_EQ(Database().getEXTMAX(), before);

    // The same call from the application thread does write its result to the database.
    wzCalculateViewExtents(&View(), nullptr);
    EXPECT_EQ(Database().getEXTMAX(), extents.maxPoint());
}

TEST_P(EitherRoad, ExtentsAreThoseOfTheEntitiesFromAnyCamera)
{
    using namespace WzBuild;
    const OdDbObjectId part = WzBuild::AddBlock(Database(), "Part", {Line({0, 0}, {4, 0}), Line({4, 0}, {4, 2, 1})});
    // Turned by 90 degrees, a part covers x from 8 to 10, or 18 to 20, and y from 0 to 4. Doubled
    // by the references below, a pair reaches x = 40, y = 8 and z = 2, and the second pair, 10
    // higher, y = 18.
    const OdDbObjectId pair = WzBuild::AddBlock(
        Database(), "Pair", {WzBuild::Insert(part, {10, 0}, OdaPI2), WzBuild::Insert(part, {20, 0}, OdaPI2)});
    const OdDbObjectId off = AddLayer("Off");
    Edit<OdDbLayerTableRecord>(off)->setIsOff(true);
    const OdDbObjectId frozen = AddLayer("Frozen");
    Edit<OdDbLayerTableRecord>(frozen)->setIsFrozen(true);

    // Each entity lies beyond the one before it, or counts for nothing.
    const auto expectCorner = [&](const char* what, const OdGePoint3d& corner) {
        for (const auto projection : {OdGsView::kParallel, OdGsView::kPerspective})
        {
            // An oblique camera, in both projections: the box must be that of the world's axes,
            // tight around the entities, and not one taken in eye space and turned back.
            View().setView({37, -20, 30}, {7, 10, 0}, OdGeVector3d(-1, 1, 2).normal(), 100, 80, projection);
            const OdGeExtents3d box = wzCalculateViewExtents(&View(), nullptr);
            EXPECT_TRUE(box.isEqualTo({{0, 0, 0}, corner}, 0.05))
                << what << ": " << box.minPoint().x << ' ' << box.minPoint().y << ' ' << box.minPoint().z << " to "
                << box.maxPoint().x << ' ' << box.maxPoint().y << ' ' << box.maxPoint().z;
        }
    };
    AddLine({0, 0, 0}, {1, 1, 0});
    // A layer that is off still counts towards the extents, whereas the frozen one below does not,
    // or the corner would be at 900.
    m_document.Add(Line({0, 0}, {2, 2}).Layer(off));
    m_document.Add(Line({0, 0}, {900, 900}).Layer(frozen));
    expectCorner("layers", {2, 2, 0});
    m_document.Add(WzBuild::Insert(pair, {0, 0}, 0, 2));
    m_document.Add(WzBuild::Insert(pair, {0, 10}, 0, 2));
    expectCorner("nested blocks", {40, 18, 2});
    m_document.Add(Arc({50, 20}, 10, 0, OdaPI2));
    expectCorner("arc", {60, 30, 2});
    m_document.Add(Hatch(Rectangle({60, 30}, {70, 40})));
    expectCorner("hatch", {70, 40, 2});
    m_document.Add(Image(AddImageDefinition(Database(), QImage(4, 2, QImage::Format_RGB32)), {70, 40}, 20, 10));
    expectCorner("image", {90, 50, 2});
    m_document.Add(Box({90, 50, 0}, {95, 55, 5}));
    expectCorner("shell", {95, 55, 5});
    // Endless lines must leave the box as it is, although both start inside it.
    m_document.Add(Xline({5, 5}, {6, 7}));
    m_document.Add(Ray({5, 5}, {7, 6}));
    expectCorner("unbounded lines", {95, 55, 5});
}

TEST_F(DrawContext, ShapesAreMeasuredByTheirBoxes)
{
    OdGiTextStyle style;
    style.loadStyleRec(&Database());
    CWzViewDrawInfo info = Info();
    info.SetExtentsCalculationActive(true);
    const auto measure = [&](const OdGeVector3d& u, const OdGeVector3d& v) {
        CWzExtentsCalculationContext context(nullptr);
        context.BeginUpdate(info);
        context.shapeProc({10, 0, 0}, u, v, 'H', &style, nullptr);
        context.EndUpdate();
        return context.GetCalculatedExtents().GetExtents();
    };
    OdGeExtents3d box = measure({1, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(box.diagonal().y, 1, 0.5);
    // The second measurement uses the first one's axes turned by 90 degrees and made three times
    // as long, so its box must be the first one under the same transform. A quarter turn keeps the
    // box aligned with the axes, which allows the tight tolerance.
    box.transformBy(OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis, {10, 0, 0}) *
                    OdGeMatrix3d::scaling(3, {10, 0, 0}));
    EXPECT_TRUE(measure({0, 3, 0}, {-3, 0, 0}).isEqualTo(box, 1e-9));
}

TEST_F(CachedDrawContext, TheMarkerFilterEndsWithEachDrawable)
{
    const OdDbObjectId corner = m_document.Add(WzBuild::Polyline({{0, 0}, {10, 0}, {10, 10}}));
    // A first drawing before the loop, so that the cached passes do not start with an entity that
    // has not been drawn yet.
    Draw();
    for (const bool cached : {true, false})
        for (const auto decoration : {CWzViewDrawInfo::kNoDecoration, CWzViewDrawInfo::kHighlighted})
            for (const OdGsMarker listed : {1, 2, 7})
            {
                CWzViewDrawInfo info = Info();
                info.SetUseGsModel(cached);
                info.SetDrawDecoration(decoration);
                m_plotter.SetHighlightMarkers({listed});
                Pass(info, [&] { m_plotter.DrawObject(corner.openObject()); });
                EXPECT_FALSE(m_plotter.GetViewDrawInfo()->IsDrawSkipped()) << listed;
                // Joins the context's own mode with the last one told to the renderer, so that
                // both have to be back at 0.
                EXPECT_EQ(m_plotter.GetDrawMode() | m_plotter.toldMode, 0U) << listed;
            }
}

TEST_F(CachedDrawContext, ReferencedDrawingsFadeUnlessTheWholePassDoes)
{
    WzSettings().xrefFadePercent = 50;
    WzSettings().nestingFadePercent = 75;
    m_device->SetBackground(0);
    const CWzDatabasePtr other = CWzDatabase::createObject();
    Edit<OdDbBlockTableRecord>(other->getModelSpaceId())
        ->appendOdDbEntity(WzBuild::Line({0, 0}, {10, 0}).Color({200, 0, 0}));
    Database().appServices()->publishDrawing("other", other);
    Insert(OdDbXRefMan::attach(&Database(), "other", "other"), {0, 0, 0}, 1);
    m_document.Add(WzBuild::Line({0, 1}, {10, 1}).Color({0, 200, 0}));

    CWzViewDrawInfo info = Info();
    // The referenced line fades by half, from 200 to 100 (0x64); the drawing's own line keeps its
    // 200 (0xC8).
    EXPECT_THAT(Draw(info), UnorderedElementsAre(InColor(0xFF000064), InColor(0xFF00C800)));
    info.SetDrawDecoration(CWzViewDrawInfo::kFaded);
    // The fade of the pass replaces the one for references and is not added to it: both lines keep
    // a quarter of 200, which is 50 (0x32). With both fades the referenced line would drop to 25.
    EXPECT_THAT(Draw(info), UnorderedElementsAre(InColor(0xFF000032), InColor(0xFF003200)));
}

TEST_P(EitherRoad, OnlyTheProductHighlightsInColor)
{
    m_document.Add(WzBuild::Line({0, 0}, {10, 0}).Color(WzBuild::kRed));
    WzSettings().highlightStyle = HighlightStyle::Glow;
    WzSettings().highlightColor = 0x112233;
    WzSettings().trackHighlightColor = 0x445566;
    const auto drawWith = [&](CWzViewDrawInfo::DrawDecoration decoration, const char* application) {
        // Restores the application's name when the lambda ends, after the drawing that depends on
        // it.
        const QScopedValueRollback name(GetWzResources()->applicationName, CWzString(application));
        CWzViewDrawInfo info = Info();
        info.SetDrawDecoration(decoration);
        return Draw(info);
    };
    // The configured colours reach the stroke in their own byte order, just with full alpha added.
    // Under another application name the line keeps its own red.
    EXPECT_THAT(drawWith(CWzViewDrawInfo::kNegativeHighlight, "Quillmarch"), ElementsAre(InColor(0xFF112233)));
    EXPECT_THAT(drawWith(CWzViewDrawInfo::kTrackHighlight, "Quillmarch"), ElementsAre(InColor(0xFF445566)));
    EXPECT_THAT(drawWith(CWzViewDrawInfo::kTrackHighlight, "Another"), ElementsAre(InColor(0xFF0000FF)));
}

TEST_P(EitherRoad, FadedGeometryIsDimmedAndUnplottableLayersStayOffThePlot)
{
    WzSettings().nestingFadePercent = 75;
    m_device->SetBackground(0);
    const OdDbObjectId notes = AddLayer("Notes");
    Edit<OdDbLayerTableRecord>(notes)->setIsPlottable(false);
    m_document.Add(WzBuild::Line({0, 0}, {10, 0}).Color({200, 0, 0}).Layer(notes));
    CWzViewDrawInfo info = Info();
    info.SetDrawDecoration(CWzViewDrawInfo::kFaded);
    // The layer is not plottable, but on the screen it is drawn, dimmed by 75 percent from 200 to
    // 50 (0x32).
    EXPECT_THAT(Draw(info), ElementsAre(InColor(0xFF000032)));

    // Here the plot is announced by the device's user context, not by the draw info as in other
    // tests.
    static_cast<OdGiContextForDbDatabase*>(m_device->userGiContext())->setPlotGeneration(true);
    EXPECT_THAT(Draw(), IsEmpty());
}

TEST_F(DrawContext, AnImageFrameRunsAlongPixelEdgesAndMayStayOffThePlot)
{
    const CWzRasterImagePtr image = GetWzSystemServices()->CreateRasterImage();
    image->SetQImage(QImage(4, 2, QImage::Format_RGB32));
    // Whole numbers are pixel centres, so these corners run along the edges of all four columns
    // and of the upper row.
    const OdGePoint2d corners[] = {{-0.5, -0.5}, {3.5, 0.5}};
    const auto frame = [&](int mode, bool plotting) {
        Database().setIMAGEFRAME(mode);
        CWzViewDrawInfo info = Info();
        info.SetPlotGeneration(plotting);
        return Pass(info, [&] { m_plotter.DrawImageFrame({10, 0, 0}, {2, 0, 0}, {0, 2, 0}, image, corners, 2); });
    };
    // Image rows count downwards while y grows upwards. With pixels of 2 units and an image 2
    // pixels high, the upper row lies between y = 4 and y = 2, and the columns span x from 10 to
    // 18.
    EXPECT_THAT(frame(3, false), ElementsAre(Through({{10, 4, 0}, {10, 2, 0}, {18, 2, 0}, {18, 4, 0}, {10, 4, 0}})));
    // Mode 1 shows the frame on plots too, mode 3 on the screen alone, and mode 0 nowhere.
    EXPECT_THAT(frame(1, true), SizeIs(1));
    EXPECT_THAT(frame(3, true), IsEmpty());
    EXPECT_THAT(frame(0, false), IsEmpty());
}

TEST_F(DrawContext, AGeometryClipperTakesItsBoundaryFromAView)
{
    // Moves the view to x from 50 to 150, which is the part of the line that has to remain.
    View().dolly(100, 0, 0);
    View().setEnableBackClip(false);
    OdStaticRxObject<CWzGeometryClipperImpl> clipper;
    clipper.SetClipBoundary(&View());
    const OdGePoint3d line[] = {{0, 0, 0}, {200, 0, 0}};
    EXPECT_THAT(Pass(Info(), [&] { clipper.GetClipper(m_plotter).polylineProc(2, line); }),
                ElementsAre(Through({{50, 0, 0}, {150, 0, 0}})));
}

namespace
{
/// The same through a viewport on a sheet, which shows model space at half its size.
class ThroughAViewport : public EitherRoad
{
protected:
    // The viewport is 80 units high on the sheet and shows 160 units of the model, hence the half
    // size. Its member is initialised before this body runs.
    ThroughAViewport() { Edit<OdDbViewport>(m_viewport)->setViewHeight(160); }

    // The order matters: the layout creates the views, the plot flag must be set before the
    // update, and the view is read once the update is done.
    CWzViewDrawInfo ViewportInfo(bool plotting = false)
    {
        m_device->InitializeLayout(SheetId());
        static_cast<OdGiContextForDbDatabase*>(m_device->userGiContext())->setPlotGeneration(plotting);
        m_device->Update(1000, 800, false);
        CWzViewDrawInfo info;
        info.InitializeFromWzView(static_cast<CWzView*>(m_device->viewAt(1)));
        info.SetUseGsModel(GetParam() == Cache::On);
        return info;
    }

    const OdDbObjectId m_viewport = AddViewport({100, 100}, 100, 80);
};

INSTANTIATE_TEST_SUITE_P(DrawContext, ThroughAViewport, testing::Values(Cache::Off, Cache::On),
                         [](const auto& info) { return info.param == Cache::On ? "Cached" : "Direct"; });
} // namespace

TEST_P(ThroughAViewport, DashesAreMeasuredOnThePaperWithPsltscale)
{
    m_document.Add(WzBuild::Line({0, 0}, {80, 0}).Linetype(WzBuild::AddLinetype(Database(), "Dashed", {4, -4})));
    for (const bool onPaper : {true, false})
    {
        Edit<OdDbLayout>(SheetId())->setPSLTSCALE(onPaper);
        const auto dashes = Draw(ViewportInfo());
        // Requires at least three dashes, so that the one measured is neither the first nor the
        // last, whose lengths may be fitted to the ends of the line.
        ASSERT_GT(dashes.size(), 2U);
        // Measured on the paper, a dash of 4 covers 8 model units at half size; otherwise it is 4
        // model units long.
        EXPECT_NEAR(dashes[1].points.front().distanceTo(dashes[1].points.back()), onPaper ? 8 : 4, 1e-6);
    }
}

TEST_P(ThroughAViewport, LineweightsOnTheScreenAreThoseOfThePaper)
{
    Database().setLWDISPLAY(true);
    m_document.Add(WzBuild::Line({0, 0}, {10, 0}).Weight(OdDb::kLnWt200));
    CWzViewDrawInfo info = ViewportInfo();
    info.SetUseLineWeights(true);
    CWzView& sheet = *m_device->GetPaperSpaceOverallView();
    // The sheet shows 200 units on 1000 pixels, so 2 mm become 10 pixels. The viewport's half
    // scale plays no part.
    sheet.setView({100, 100, 1}, {100, 100, 0}, OdGeVector3d::kYAxis, 200, 160);
    EXPECT_THAT(Draw(info), ElementsAre(Field(&Stroke::width, 10)));
    sheet.zoom(2);
    // The draw info is the same as before, so the wider line shows that the sheet's zoom is looked
    // up when drawing.
    EXPECT_THAT(Draw(info), ElementsAre(Field(&Stroke::width, 20)));
}

TEST_P(ThroughAViewport, LayersAreFrozenAndColoredForThatViewportAlone)
{
    const OdDbObjectId frozen = AddLayer("Frozen");
    const OdDbObjectId tinted = WzBuild::AddLayer(Database(), "Tinted", WzBuild::kRed);
    m_document.Add(WzBuild::Line({0, 0}, {10, 0}).Layer(frozen).Color(WzBuild::kGreen));
    m_document.Add(WzBuild::Line({0, 1}, {10, 1}).Layer(tinted));
    Edit<OdDbViewport>(m_viewport)->freezeLayersInViewport({frozen});
    Edit<OdDbLayerTableRecord>(tinted)->setColor(WzBuild::kBlue, m_viewport);
    // One stroke remains: the frozen line is gone and the other has the blue set for this viewport
    // in place of its layer's red.
    EXPECT_THAT(Draw(ViewportInfo()), ElementsAre(InColor(0xFFFF0000)));

    m_device->InitializeLayout(Database().modelLayoutId());
    m_device->Update(1000, 800, false);
    View().setView({0, 0, 1}, {0, 0, 0}, OdGeVector3d::kYAxis, 100, 80);
    // Back in model space the frozen line returns and the layer is red again, so neither override
    // reaches beyond the viewport.
    EXPECT_THAT(Draw(), UnorderedElementsAre(InColor(0xFF00FF00), InColor(0xFF0000FF)));
}

TEST_P(ThroughAViewport, OnlyAPlotTakesTheShadePlotSettings)
{
    Edit<OdDbViewport>(m_viewport)->setShadePlot(OdDbPlotSettings::kRendered);
    Edit<OdDbLayout>(SheetId())->setPlotTransparency(true);
    const OdGsViewImpl& gate = m_plotter.GetWzGsViewGate();
    Draw(ViewportInfo(true));
    // The qualified call bypasses any override and reads the mode held by the base class.
    EXPECT_EQ(gate.OdGsViewImpl::mode(), OdGsView::kGouraudShaded);
    EXPECT_TRUE(gate.isPlotTransparency());

    // Removing hidden lines takes effect on top of the rendered shade plot that is still set.
    Edit<OdDbViewport>(m_viewport)->setHiddenLinesRemoved(true);
    Draw(ViewportInfo(true));
    EXPECT_TRUE(gate.isLegacyHiddenMode() && !gate.isLegacyWireframeMode());

    // The same gate was just used for a plot, so the screen pass also has to clear what the plot
    // left in it.
    Draw(ViewportInfo(false));
    EXPECT_FALSE(gate.isLegacyHiddenMode() || gate.isPlotTransparency());
}
