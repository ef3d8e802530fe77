// Drawings as surveys and other programs make them: at coordinates of a national grid with millimetres of detail, and
// of extreme sizes. Scaled and moved as a whole, a drawing looks as it does at one unit to a pixel at the origin.

#include "sdk/db/entities/annotation/OdDbMLeader.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "support/Fixture.h"

#include <cmath>

namespace
{
/// Where a drawing lies, and how large a pixel is in its units.
struct Placement
{
    const char* name;
    OdGeVector3d offset;
    double unit;
};

/// Site plans in two national grids, at a millimetre and at a tenth of one to a pixel; a part a thousandth of a unit
/// across near and far from the origin; a map some millions of units across.
const Placement kPlacements[] = {
    {"grid at a millimetre", {500000, 5000000, 0}, 1e-3},
    {"zoned grid at a millimetre", {32500000, 5800000, 0}, 1e-3},
    {"zoned grid at a tenth of a millimetre", {32500000, 5800000, 0}, 1e-4},
    {"tiny part", {0, 0, 0}, 1e-6},
    {"tiny part far out", {1e6, 1e6, 0}, 1e-6},
    {"map", {0, 0, 0}, 1e4},
};

class FarAndFine : public EveryRenderer
{
protected:
    /// OpenGL lights a vertex's pixel beside a line where coordinates round otherwise than at one unit to a pixel.
    static constexpr int kStrayPixels = 10;

    /// Adds the entities, scaled by the unit about the origin and then moved by the offset, and frames them.
    void Show(const std::vector<OdDbEntityPtr>& entities, const Placement& placement)
    {
        // Off the edges of pixels, where rounding alone would choose between two.
        const OdGeVector3d offEdges(0.37, 0.29, 0);
        const OdGeMatrix3d place = OdGeMatrix3d::translation(placement.offset) * OdGeMatrix3d::scaling(placement.unit) *
                                   OdGeMatrix3d::translation(offEdges);
        for (const OdDbEntityPtr& entity : entities)
        {
            entity->transformBy(place);
            m_shown.push_back(Add(entity));
        }
        LookAt(OdGePoint3d::kOrigin + placement.offset, 1 / placement.unit);
    }
    void Clear()
    {
        for (const OdDbObjectId& id : std::exchange(m_shown, {}))
            Erase(id);
    }

    std::vector<OdDbObjectId> m_shown;
};
} // namespace

TEST_P(FarAndFine, LookAsTheyDoAtOneUnitToAPixel)
{
    const OdDbObjectId dashed = AddLinetype(Database(), "DASHED", {6, -3});
    const OdDbObjectId sans = AddTrueTypeStyle(Database(), "Sans");
    // What a transform leaves alone is scaled by hand: the scale of a linetype, and the sizes of a leader's letters and
    // arrows.
    // A block whose insertions are placed with the rest: a fill with a hole, and a small ring.
    const OdDbObjectId block = AddBlock(
        Database(), "Mark", {Hatch(Rectangle({0, 0}, {20, 14})).Color(kGreen), Circle({10, 7}, 4).Color(kBlack)});
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, qRgb(255, 0, 0));
    quarters.setPixel(1, 0, qRgb(0, 255, 0));
    quarters.setPixel(0, 1, qRgb(0, 0, 255));
    quarters.setPixel(1, 1, qRgb(255, 255, 0));
    const OdDbObjectId picture = AddImageDefinition(Database(), quarters.scaled(40, 40));
    const auto scene = [&](double unit) {
        std::vector<OdDbEntityPtr> entities;
        const auto put = [&](OdDbEntity* entity) { entities.emplace_back(entity); };
        put(Insert(block, {140.0, 60.0}, 0.3, 1.5));
        put(Image(picture, {-30, 60}, 40, 40));
        put(Hatch(Rectangle({-190, 40}, {-100, 140}), "ANSI31", 80).Color(kRed));
        put(Hatch(Rectangle({-40, -30}, {60, 40}), "DASH", 48).Color(kBlue));
        const Entity<OdDbPolyline> polyline;
        polyline->addVertexAt(0, {-90, 130});
        polyline->addVertexAt(1, {20, 130}, -0.4);
        polyline->addVertexAt(2, {60, 60});
        polyline.Linetype(dashed)
            .With(&OdDbEntity::setLinetypeScale, unit)
            .With(&OdDbPolyline::setPlinegen, true)
            .Color(kBlue);
        put(polyline);
        const Entity<OdDbPolyline> wide;
        wide->addVertexAt(0, {-190, -40}, 0.8, 6, 6);
        wide->addVertexAt(1, {-100, -40}, 0, 6, 6);
        wide->addVertexAt(2, {-60, 20}, 0, 6, 0);
        put(wide.Color(kGreen));
        put(Circle({100, 100}, 3).Color(kRed));
        put(Circle({130, 100}, 30).Color(kBlue));
        put(Text({-190, -100}, 20, "Wall 12").Color(kBlack));
        put(Text({-190, -140}, 20, "Door 3", sans).Color(kBlue));
        put(Hatch(Rectangle({165, 110}, {195, 145}))
                .With(&OdDbHatch::setGradient, OdCmColor(255, 0, 0), OdCmColor(0, 0, 255)));
        put(Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary,
                                       OdGePoint3dArray{At(0, 0), At(20, 0), At(20, 20), At(0, 20)}));
        const OdDbMLeaderStylePtr sizes = OdDbMLeaderStyle::createObject();
        sizes->setArrowSize(16 * unit);
        sizes->setTextHeight(16 * unit);
        put(Entity<OdDbMLeader>()
                .With(&OdDbMLeader::setVertices, OdGePoint3dArray{At(10, -130), At(110, -70), At(180, -70)})
                .With(&OdDbMLeader::setMLeaderStyle, Database().addOdDbObject(sizes))
                .With(&OdDbMLeader::setText, "B7")
                .Color(kRed));
        put(Line({100, 20}, {190, -20}).Color(kBlack));
        put(Line({80, -40}, {190, -40}).Linetype(dashed).With(&OdDbEntity::setLinetypeScale, unit).Color(kBlack));
        put(Polyline({{80, -100}, {140, -100}, {190, -60}})
                .Linetype(dashed)
                .With(&OdDbEntity::setLinetypeScale, unit)
                .Color(kBlue));
        return entities;
    };
    Show(scene(1.0), {"origin", {}, 1.0});
    const QImage near = Render();
    ASSERT_THAT(near, Not(IsBlank()));
    // Level stretches of the dashed lines and polylines, whose dashes must keep their phase to the pixel.
    const QRect dashes[] = {QRect(World(-85, 130.29), World(15, 130.29)), QRect(World(85, -39.71), World(185, -39.71)),
                            QRect(World(85, -99.71), World(135, -99.71))};
    std::vector<std::vector<int>> nearDashes;
    for (const QRect& stretch : dashes)
    {
        nearDashes.push_back(RunsInRow(PartOf(near, stretch), 0));
        ASSERT_GT(nearDashes.back().size(), 8U);
    }
    Clear();
    for (const Placement& placement : kPlacements)
    {
        SCOPED_TRACE(placement.name);
        Show(scene(placement.unit), placement);
        const QImage far = Render();
        EXPECT_THAT(far, LooksLike(near, kStrayPixels));
        for (std::size_t i = 0; i < std::size(dashes); ++i)
            EXPECT_EQ(RunsInRow(PartOf(far, dashes[i]), 0), nearDashes[i]) << "stretch " << i;
        // What a cache kept for the view before a pan must not show after panning back.
        LookAt(OdGePoint3d(150, -90, 0) * placement.unit + placement.offset, 1 / placement.unit);
        Render();
        LookAt(OdGePoint3d::kOrigin + placement.offset, 1 / placement.unit);
        EXPECT_THAT(Render(), LooksLike(near, kStrayPixels));
        Clear();
    }
}

/// Seen from aside, along and in perspective, wireframe and shaded: a building on a site plan far out, or a part a
/// thousandth across, looks as it does at full size near the origin.
TEST_P(FarAndFine, SeenFromAsideTheyLookAsTheyDoAtOneUnitToAPixel)
{
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    const OdDbObjectId picture = AddImageDefinition(Database(), green);
    const auto scene = [&] {
        std::vector<OdDbEntityPtr> entities;
        const auto put = [&](OdDbEntity* entity) { entities.emplace_back(entity); };
        put(Box({-100, -60, 0}, {20, 40, 50}).Color(kRed));
        put(Line({40, -100}, {160, 100}).Color(kBlue));
        put(Circle({100, -50}, 30).Color(kBlack));
        put(Image(picture, {60, 20}, 60, 40));
        put(Hatch(Rectangle({-160, -120}, {-60, -80})).Color(kBlue));
        return entities;
    };
    const Placement placements[] = {
        {"origin", {}, 1.0}, kPlacements[0], kPlacements[1], kPlacements[2], kPlacements[4]};
    const OdGeVector3d towardsEye = OdGeVector3d(1, -1.5, 1.2).normal();
    constexpr double kEyeDistance = 600;
    for (const OdGsView::Projection projection : {OdGsView::kParallel, OdGsView::kPerspective})
        for (const OdGsView::RenderMode mode : {OdGsView::k2DOptimized, OdGsView::kFlatShaded})
        {
            QImage near;
            for (const Placement& placement : placements)
            {
                SCOPED_TRACE(testing::Message()
                             << placement.name << (projection == OdGsView::kPerspective ? ", in perspective" : "")
                             << (mode == OdGsView::kFlatShaded ? ", shaded" : ""));
                Show(scene(), placement);
                const OdGePoint3d target = OdGePoint3d::kOrigin + placement.offset;
                View().setMode(mode);
                View().setView(target + towardsEye * kEyeDistance * placement.unit, target, OdGeVector3d::kZAxis,
                               400 * placement.unit, 300 * placement.unit, projection);
                const QImage picture = Render();
                if (near.isNull())
                    near = picture;
                else
                    EXPECT_THAT(picture, LooksLike(near, kStrayPixels));
                Clear();
            }
        }
}

/// A sheet's viewport onto a site plan in a national grid, at a millimetre of the plan to a unit of paper, or onto a
/// small part: it shows the plan as a viewport at full scale near the origin shows its copy.
TEST_P(FarAndFine, ASheetsViewportShowsThemAsAtFullSize)
{
    const auto scene = [] {
        std::vector<OdDbEntityPtr> entities;
        const auto put = [&](OdDbEntity* entity) { entities.emplace_back(entity); };
        put(Line({-100, -50}, {100, 50}).Color(kRed));
        put(Circle({50, -20}, 10).Color(kBlack));
        put(Text({-90, 20}, 20, "Wall 12").Color(kBlue));
        put(Hatch(Rectangle({-90, -60}, {-20, -20}), "ANSI31", 40).Color(kRed));
        return entities;
    };
    constexpr double kViewportHeight = 200;
    const OdDbObjectId viewport = AddViewport({0, 0}, 300, kViewportHeight);
    QImage near;
    const Placement placements[] = {
        {"origin", {}, 1.0}, kPlacements[0], kPlacements[1], kPlacements[2], kPlacements[4]};
    for (const Placement& placement : placements)
    {
        SCOPED_TRACE(placement.name);
        Show(scene(), placement);
        {
            const OdDbViewportPtr shown = Edit<OdDbViewport>(viewport);
            shown->setViewTarget(OdGePoint3d::kOrigin + placement.offset);
            shown->setViewHeight(kViewportHeight * placement.unit);
        }
        // A bitmap device takes the views of a sheet's viewports as it starts.
        ShowLayout(SheetId());
        const QImage picture = Render();
        if (near.isNull())
        {
            near = picture;
            ASSERT_GT(CountPixels(near, kBlue), 50) << "the viewport shows the text";
        }
        else
            EXPECT_THAT(picture, LooksLike(near, kStrayPixels));
        ShowLayout(Database().modelLayoutId());
        Clear();
    }
}

/// a national grid or further out, or small in a plan seen at a millimetre to a pixel.
TEST_P(FarAndFine, APictureCoversThePixelsOfItsCorners)
{
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    const OdDbObjectId definition = AddImageDefinition(Database(), green);
    const Placement placements[] = {{"origin", {}, 1.0},
                                    {"grid", {500000, 5000000, 0}, 1.0},
                                    {"further out", {1e8, 0, 0}, 1.0},
                                    kPlacements[0],
                                    kPlacements[1],
                                    kPlacements[3],
                                    kPlacements[4]};
    QRect atOrigin;
    int filledAtOrigin = 0;
    for (const Placement& placement : placements)
    {
        SCOPED_TRACE(placement.name);
        Show({OdDbEntityPtr(static_cast<OdDbRasterImage*>(Image(definition, {-20, -20}, 40, 40)))}, placement);
        const QImage picture = Render();
        const QRect covered = InkBox(picture);
        const int filled = CountPixels(picture, kGreen);
        if (atOrigin.isNull())
        {
            atOrigin = covered;
            filledAtOrigin = filled;
            ASSERT_GT(filled, covered.width() * covered.height() / 2);
        }
        // Its corners lie in the same pixels wherever it is, and its own pixels fill what they bound.
        EXPECT_EQ(covered, atOrigin);
        EXPECT_NEAR(filled, filledAtOrigin, covered.width());
        Clear();
    }
}

/// Circles from a few pixels across to some hundred, far out and fine, light as many pixels as at full size near the
/// origin: no more where their tessellation turns.
TEST_P(FarAndFine, CirclesLightThePixelsThatTheyLightAtFullSize)
{
    const auto scene = [] {
        std::vector<OdDbEntityPtr> entities;
        for (int i = 0; i < 6; ++i)
            entities.emplace_back(static_cast<OdDbCircle*>(Circle({-150.0 + 60 * i, 0}, 4.0 + 5 * i).Color(kBlack)));
        entities.emplace_back(static_cast<OdDbCircle*>(Circle({0, -20}, 120).Color(kBlack)));
        return entities;
    };
    const Placement placements[] = {{"origin", {}, 1.0}, kPlacements[0], kPlacements[1],
                                    kPlacements[2],      kPlacements[3], kPlacements[4]};
    int nearPixels = -1;
    for (const Placement& placement : placements)
    {
        SCOPED_TRACE(placement.name);
        Show(scene(), placement);
        const int pixels = CountPixels(Render(), kBlack);
        if (nearPixels < 0)
            nearPixels = pixels;
        else
            EXPECT_EQ(pixels, nearPixels);
        Clear();
    }
}

WZ_RUN_ON_EVERY_RENDERER(FarAndFine);
// The window that draws with OpenGL off the screen and paints the picture.
INSTANTIATE_TEST_SUITE_P(OffScreen, FarAndFine, testing::Values(ImageWindowRenderer()),
                         testing::PrintToStringParamName());
