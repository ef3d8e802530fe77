// What drawings that show other drawings, pictures and notes at several scales look like on every renderer.

#include "commands/WzRenderBaseGate.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/xrefs/OdDbXRefMan.h"
#include "support/Fixture.h"

namespace
{
// Adds the painter's window to the usual renderers, for both fixtures of this file.
std::vector<Renderer> RenderersAndPainterWindow()
{
    std::vector renderers = AllRenderers();
    renderers.push_back(WindowRenderer(WzRenderer::Painter));
    return renderers;
}

/// A drawing that the application has published, for the document to refer to.
class ReferencedDrawing
{
public:
    ReferencedDrawing(OdDbHostAppServices& files, const OdString& path) : m_files(files)
    {
        // The drawing is published while still empty. Tests fill and change it afterwards through
        // Database(), which hands out the same object.
        m_files.publishDrawing(path, m_drawing);
    }
    // Runs before the members are destroyed, so the drawing still exists while it is withdrawn.
    // The host services are only referred to and must outlive this object, as they do when a test
    // keeps it as a local variable.
    ~ReferencedDrawing() { m_files.withdrawDrawing(m_drawing); }

    CWzDatabase& Database() const { return *m_drawing; }
    OdDbObjectId Add(OdDbEntity* entity) const
    {
        return Edit<OdDbBlockTableRecord>(m_drawing->getModelSpaceId())->appendOdDbEntity(entity);
    }
    /// A square about a point, filled in the colour of a layer of this drawing.
    OdDbObjectId AddSquareOnLayer(const At& center, const OdString& layerName, const OdCmEntityColor& color) const
    {
        // The fill takes its colour by layer, so a test can recolour or hide it by editing the
        // layer alone. That is why the layer's id is returned and not that of the fill.
        const OdDbObjectId layer = AddLayer(*m_drawing, layerName, color);
        constexpr double kHalfEdge = 20;
        Add(Hatch(Rectangle({center.x - kHalfEdge, center.y - kHalfEdge}, {center.x + kHalfEdge, center.y + kHalfEdge}))
                .Layer(layer)
                .Color(OdCmEntityColor::fromIndex(OdCmEntityColor::kACIbyLayer)));
        return layer;
    }

private:
    OdDbHostAppServices& m_files;
    const CWzDatabasePtr m_drawing = CWzDatabase::createObject();
};

// Tests what a document shows of drawings attached to it. Each test publishes its drawings first,
// then attaches them by name and inserts the block that comes back; later changes to a drawing are
// looked for after a reload.
class ExternalReferences : public EveryRenderer
{
protected:
    // Without fading, the colours of a referenced drawing can be compared with the plain
    // constants. A test about fading sets its own percentage.
    ExternalReferences() { WzSettings().xrefFadePercent = 0; }

    OdDbHostAppServices& Files() const { return *Database().appServices(); }

    /// The ways of loading a reference again: the host's own, and the one that takes those nested in it along.
    struct Reload
    {
        const char* name;
        std::function<void()> reload;
    };
    // The functions keep a copy of the block's id, so they stay valid after the argument is gone.
    // The second one also holds the fixture and must not outlive it.
    std::vector<Reload> Reloads(const OdDbObjectId& block) const
    {
        return {{"unloaded and loaded",
                 [block] {
                     // Each step opens the record for itself and lets go of it at the end of the
                     // statement, so the load does not run while the unload still holds it.
                     OdDbXRefMan::unload(Edit<OdDbBlockTableRecord>(block));
                     OdDbXRefMan::load(Edit<OdDbBlockTableRecord>(block));
                 }},
                {"reloaded with what it nests",
                 [this, block] { GetWzRenderBaseGate()->InvalidateNestedXref(&Database(), block); }}};
    }
};
INSTANTIATE_TEST_SUITE_P(, ExternalReferences, testing::ValuesIn(RenderersAndPainterWindow()),
                         testing::PrintToStringParamName());

TEST_P(ExternalReferences, AReloadedReferenceShowsTheLayersOfItsDrawingsAsTheyAreNow)
{
    // The floor shows a room of its own; the document shows the floor.
    const ReferencedDrawing room(Files(), "room");
    const ReferencedDrawing floor(Files(), "floor");
    // This square spans 40 to 80 across and that of the floor -80 to -40, so each sampled point
    // belongs to one drawing.
    const OdDbObjectId furniture = room.AddSquareOnLayer({60, 0}, "Furniture", kRed);
    floor.Add(Insert(OdDbXRefMan::attach(&floor.Database(), "room", "room"), {0, 0}));
    const OdDbObjectId walls = floor.AddSquareOnLayer({-60, 0}, "Walls", kRed);
    // Only the floor is attached to the document. The room comes in through the floor, which makes
    // it the nested reference.
    const OdDbObjectId block = OdDbXRefMan::attach(&Database(), "floor", "floor");
    Add(Insert(block, {0, 0}));
    const QPoint inWalls = World(-60, 0), inFurniture = World(60, 0);
    ASSERT_THAT(Render(), testing::AllOf(HasColorAt(inWalls, kRed), HasColorAt(inFurniture, kRed)));

    for (const Reload& reload : Reloads(block))
    {
        SCOPED_TRACE(reload.name);
        // The edits go to the layers of the referenced drawings themselves, not to anything in the
        // document, so a reload has to bring them over. The furniture's layer belongs to the
        // nested drawing and checks that the reload reaches that deep.
        Edit<OdDbLayerTableRecord>(walls)->setColor(kBlue);
        Edit<OdDbLayerTableRecord>(furniture)->setIsFrozen(true);
        reload.reload();
        EXPECT_THAT(Render(), testing::AllOf(HasColorAt(inWalls, kBlue), IsBlankAt(inFurniture)));

        // Undoing the edits checks the way back, and gives the next way of reloading the same
        // start.
        Edit<OdDbLayerTableRecord>(walls)->setColor(kRed);
        Edit<OdDbLayerTableRecord>(furniture)->setIsFrozen(false);
        reload.reload();
        EXPECT_THAT(Render(), testing::AllOf(HasColorAt(inWalls, kRed), HasColorAt(inFurniture, kRed)));
    }
}

TEST_P(ExternalReferences, AReloadedReferenceDrawsItsEntitiesInTheOrderOfItsDrawOrderTable)
{
    const ReferencedDrawing plan(Files(), "plan");
    // The two fills overlap from -20 to 20. Blue is appended later and so lies on top until the
    // draw order table says otherwise.
    const OdDbObjectId red = plan.Add(Hatch(Rectangle({-40, -20}, {20, 20})).Color(kRed));
    const OdDbObjectId blue = plan.Add(Hatch(Rectangle({-20, -20}, {40, 20})).Color(kBlue));
    const OdDbObjectId block = OdDbXRefMan::attach(&Database(), "plan", "plan");
    Add(Insert(block, {0, 0}));
    const QPoint overlap = World(0, 0);
    ASSERT_THAT(Render(), HasColorAt(overlap, kBlue, 0));

    // Fetches the table anew for each change, so that nothing obtained before a reload is used
    // after it.
    const auto sortents = [&] {
        return Edit<OdDbBlockTableRecord>(plan.Database().getModelSpaceId())->getSortentsTable();
    };
    for (const Reload& reload : Reloads(block))
    {
        SCOPED_TRACE(reload.name);
        // Only the order changes here, neither the entities nor their colours. A reload that took
        // over the entities but not the table would leave blue on top.
        sortents()->moveToBottom({blue});
        reload.reload();
        EXPECT_THAT(Render(), HasColorAt(overlap, kRed, 0));
        sortents()->moveToBottom({red});
        reload.reload();
        EXPECT_THAT(Render(), HasColorAt(overlap, kBlue, 0));
    }
}

TEST_P(ExternalReferences, AReloadedReferenceShowsItsEntitiesAndTheBlocksItInsertsAsTheyAreNow)
{
    // A square of the drawing itself, and two overlapping ones of a block that it inserts.
    const ReferencedDrawing plan(Files(), "plan");
    const OdDbObjectId square = plan.Add(Hatch(Rectangle({-80, -20}, {-40, 20})).Color(kRed));
    // Created empty and filled afterwards, because the test needs the ids of both fills in order
    // to edit them.
    const OdDbObjectId tile = AddBlock(plan.Database(), "Tile", {});
    const auto addToTile = [tile](OdDbEntity* entity) {
        return Edit<OdDbBlockTableRecord>(tile)->appendOdDbEntity(entity);
    };
    const OdDbObjectId under = addToTile(Hatch(Rectangle({-20, -20}, {20, 20})).Color(kRed));
    const OdDbObjectId over = addToTile(Hatch(Rectangle({0, -20}, {40, 20})).Color(kBlue));
    plan.Add(Insert(tile, {0, 0}));
    const OdDbObjectId block = OdDbXRefMan::attach(&Database(), "plan", "plan");
    Add(Insert(block, {0, 0}));
    // The fills of the tile span -20 to 20 and 0 to 40. At -10 only the lower one shows; at 10
    // both lie over each other, so the colour there tells their order.
    const QPoint inSquare = World(-60, 0), inTile = World(-10, 0), inOverlap = World(10, 0);
    ASSERT_THAT(Render(), testing::AllOf(HasColorAt(inSquare, kRed, 0), HasColorAt(inOverlap, kBlue, 0)));

    const auto tileOrder = [tile] { return Edit<OdDbBlockTableRecord>(tile)->getSortentsTable(); };
    for (const Reload& reload : Reloads(block))
    {
        SCOPED_TRACE(reload.name);
        Edit<OdDbEntity>(square)->setColor(kGreen);
        Edit<OdDbEntity>(under)->setColor(kGreen);
        // With the blue fill at the bottom, the overlap turns green only if both the new colour
        // and the new order of the inserted block have arrived.
        tileOrder()->moveToBottom({over});
        reload.reload();
        EXPECT_THAT(Render(), testing::AllOf(HasColorAt(inSquare, kGreen, 0), HasColorAt(inTile, kGreen, 0),
                                             HasColorAt(inOverlap, kGreen, 0)));

        Edit<OdDbEntity>(square)->setColor(kRed);
        Edit<OdDbEntity>(under)->setColor(kRed);
        // Puts the first order back, so that the next way of reloading starts from blue on top.
        tileOrder()->moveToBottom({under});
        reload.reload();
        EXPECT_THAT(Render(), testing::AllOf(HasColorAt(inSquare, kRed, 0), HasColorAt(inTile, kRed, 0),
                                             HasColorAt(inOverlap, kBlue, 0)));
    }
}

TEST_P(ExternalReferences, ClippedInsideOutAReferenceKeepsAllButWhatLiesInTheHole)
{
    // A frame along the edges of the drawing, and a line across it.
    const ReferencedDrawing plan(Files(), "plan");
    plan.Add(ClosedPolyline(Rectangle({0, 0}, {80, 40})).Color(kBlack));
    plan.Add(Line({0, 20}, {80, 20}).Color(kBlue));
    // The hole is given in the drawing's own coordinates. With the insertion at (-40, -20) it
    // spans -30 to 20 across and -10 to 10 upwards, clear of the frame on all four sides.
    Add(Insert(OdDbXRefMan::attach(&Database(), "plan", "plan"), {-40, -20})
            .With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{10, 10}, {60, 30}}, true));
    const QImage picture = Render();
    for (const QPoint edge : {World(0, -20), World(0, 20), World(-40, 0), World(40, 0)})
        EXPECT_THAT(picture, HasColorAt(edge, kBlack)) << edge.x() << ", " << edge.y();
    // The blue line runs along y = 0 through the hole: at -35 it is still outside and must show,
    // at 0 it is cut away.
    EXPECT_THAT(picture, testing::AllOf(HasColorAt(World(-35, 0), kBlue), IsBlankAt(World(0, 0))));
}

TEST_P(ExternalReferences, WhatAReferenceShowsFadesAlikeDrawnFromTheCacheOrNot)
{
    constexpr std::int16_t kHalf = 50;
    // Replaces the 0 of the fixture's constructor, before anything is rendered.
    WzSettings().xrefFadePercent = kHalf;
    // Half way to the white background.
    constexpr OdCmEntityColor kFadedBlue(127, 127, 254);
    const ReferencedDrawing plan(Files(), "plan");
    plan.Add(Hatch(Rectangle({-40, -20}, {40, 20})).Color(kBlue));
    plan.Add(Line({-40, 40}, {40, 40}).Color(kBlue));
    // A fill of a block of the drawing, and one of the host.
    plan.Add(Insert(AddBlock(plan.Database(), "Tile", {Hatch(Rectangle({-5, -5}, {5, 5})).Color(kBlue)}), {0, -50}));
    Add(Insert(OdDbXRefMan::attach(&Database(), "plan", "plan"), {0, 0}));
    // This fill belongs to the document itself and must keep its full colour beside the faded
    // ones.
    Add(Hatch(Rectangle({100, -20}, {140, 20})).Color(kBlue));

    EXPECT_THAT(Render(),
                testing::AllOf(HasColorAt(World(0, 40), kFadedBlue), HasColorAt(World(0, 0), kFadedBlue, 0),
                               HasColorAt(World(0, -50), kFadedBlue, 0), HasColorAt(World(120, 0), kBlue, 0)));
}

/// Pictures placed in a drawing: raster images and underlays.
class Pictures : public EveryRenderer
{
};
INSTANTIATE_TEST_SUITE_P(, Pictures, testing::ValuesIn(RenderersAndPainterWindow()), testing::PrintToStringParamName());

TEST_P(Pictures, AnImageInAClippedInsertionIsFramedAlongItsOwnEdgesAlone)
{
    QImage green(8, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    // The image is black as an entity though its pixels are green, so black in the picture means
    // its frame. IMAGEFRAME is not set here, as the frame is what is tested.
    const OdDbObjectId tile =
        AddBlock(Database(), "Tile", {Image(AddImageDefinition(Database(), green), {0, 0}, 80, 40).Color(kBlack)});
    // One clip within the image, one across its left and top edges, and one that cuts it into a triangle.
    struct Clip
    {
        const char* name;
        OdGePoint2dArray contour;
        QRect inside;
        std::vector<QPoint> framed;
    };
    // The image spans 80 by 40 units. The second clip reaches past its left and top edges, so
    // frame must show at (0, 25) and (30, 40); the other two lie wholly within it and meet no
    // edge. Each inner rectangle keeps clear of its clip: at y = 25 the triangle spans about 26 to
    // 54, and the rectangle 30 to 50.
    const Clip clips[] = {
        {"within", {{10, 10}, {60, 35}}, QRect(World(12, 33), World(58, 12)), {}},
        {"across two edges", {{-10, 10}, {60, 50}}, QRect(World(2, 38), World(58, 12)), {World(0, 25), World(30, 40)}},
        {"a triangle", {{5, 5}, {75, 5}, {40, 38}}, QRect(World(30, 25), World(50, 10)), {}},
    };
    for (const Clip& clip : clips)
    {
        SCOPED_TRACE(clip.name);
        const OdDbObjectId insert =
            Add(Insert(tile, {0, 0}).With(&OdDbBlockReference::setClipBoundary, clip.contour, false));
        const QImage picture = Render();
        // Makes sure that the image is there at all, since an empty picture would also have no
        // black pixels to count.
        ASSERT_THAT(picture, HasColorAt(clip.inside.center(), kGreen, 0));
        // Black in here would be a frame drawn along the clip instead of along the image's edges.
        EXPECT_EQ(CountPixels(PartOf(picture, clip.inside), kBlack), 0);
        for (const QPoint& edge : clip.framed)
            EXPECT_THAT(picture, HasColorAt(edge, kBlack));
        // The next clip needs the place to itself, or the parts shown by this one would fill in
        // what it cuts away.
        Erase(insert);
    }
}
} // namespace
