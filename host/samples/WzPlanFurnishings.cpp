// What stands in the floor plan's rooms and around its house.

#include "host/WzHostDocument.h"
#include "host/samples/WzPlanParts.h"
#include "sdk/db/entities/annotation/OdDbMLeader.h"
#include "sdk/db/entities/annotation/OdDbMline.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/entities/curves/OdDb2dPolyline.h"
#include "sdk/db/entities/curves/OdDb3dPolyline.h"
#include "sdk/db/entities/curves/OdDbSpline.h"

using namespace WzBuild;
using namespace WzPlan;

namespace
{
Entity<OdDbPolyline> Frame(const At& min, const At& max)
{
    return ClosedPolyline(Rectangle(min, max));
}

// Each corner gives way to two vertices, one radius before it and one after. The first carries the
// bulge, so arcs and straight edges alternate. The radius must stay below half the shorter side,
// or the vertices of neighbouring corners would pass each other.
Entity<OdDbPolyline> RoundedFrame(const At& min, const At& max, double radius)
{
    // A bulge is the tangent of a quarter of the arc's angle: for 90 degrees that is tan(22.5°),
    // about 0.414.
    const double quarterTurn = std::tan(OdaPI / 8);
    const Outline corners = Rectangle(min, max);
    const Entity<OdDbPolyline> frame = ClosedPolyline({});
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // A step of size() - 1 leads to the previous corner and a step of 1 to the next, with the
        // modulus wrapping round. For the corner (-0.3, -0.35) and a radius of 0.06 the results
        // are (-0.3, -0.29) and (-0.24, -0.35).
        const auto towards = [&](std::size_t step) {
            return (corners[i] + (corners[(i + step) % corners.size()] - corners[i]).normal() * radius).convert2d();
        };
        frame->addVertexAt(frame->numVerts(), towards(corners.size() - 1), quarterTurn);
        frame->addVertexAt(frame->numVerts(), towards(1));
    }
    return frame;
}

void AddLivingRoom(CWzHostDocument& document, const Styles& styles)
{
    OdDbDatabase& database = document.Database();
    const OdDbObjectId seat =
        AddBlock(database, "Seat",
                 {RoundedFrame({-0.3, -0.35}, {0.3, 0.22}, 0.06), RoundedFrame({-0.3, 0.22}, {0.3, 0.4}, 0.05)});
    const OdDbObjectId arm = AddBlock(database, "Arm", {RoundedFrame({-0.08, -0.35}, {0.08, 0.4}, 0.06)});
    // The parts meet without gaps: three seats 0.6 wide fill -0.9 to 0.9, and the arms at ±0.98,
    // each 0.08 to either side, start right there. A change of the seat's width means moving the
    // inserts here and in the armchair.
    const OdDbObjectId sofa = AddBlock(database, "Sofa",
                                       {Insert(arm, {-0.98, 0}), Insert(seat, {-0.6, 0}), Insert(seat, {0, 0}),
                                        Insert(seat, {0.6, 0}), Insert(arm, {0.98, 0})});
    const OdDbObjectId armchair =
        AddBlock(database, "Armchair", {Insert(arm, {-0.38, 0}), Insert(seat, {0, 0}), Insert(arm, {0.38, 0})});

    // Added first, so that the furniture that follows is drawn over it.
    document.Add(Hatch(Rectangle({1.3, 1.0}, {3.3, 2.6})).Color({215, 170, 110}).Alpha(70).Layer(styles.furniture));
    document.Add(Insert(sofa, {2.3, 3.1}).Layer(styles.furniture));
    // The armchair's back lies at its upper edge, so it faces down. A quarter turn to the left
    // here and one to the right at x 3.7 make the two chairs face each other across the ellipse.
    document.Add(Insert(armchair, {0.95, 1.7}, OdaPI2).Layer(styles.furniture));
    document.Add(Insert(armchair, {3.7, 1.7}, -OdaPI2).Layer(styles.furniture));
    // The second point is an end of the major axis: the half axes are 0.65 and 0.55 * 0.65, about
    // 0.36.
    document.Add(Ellipse({2.3, 1.8}, {2.95, 1.8}, 0.55).Layer(styles.furniture));
    document.Add(Frame({6.6, 0.9}, {6.98, 3.3}).Layer(styles.furniture));
}

void AddKitchen(CWzHostDocument& document, const Styles& styles)
{
    OdDbDatabase& database = document.Database();
    // The origin is the middle of the chair's front edge, so it can be inserted right on a table's
    // edge. The arc is symmetrical about the vertical and peaks at y -0.1 + 0.5 = 0.4.
    const OdDbObjectId chair = AddBlock(
        database, "Chair", {RoundedFrame({-0.2, 0}, {0.2, 0.33}, 0.06), Arc({0, -0.1}, 0.5, 1.12, OdaPI - 1.12)});
    // The chairs on the lower edge get a half turn, so that they too point away from the table.
    const OdDbObjectId table =
        AddBlock(database, "Dining table",
                 {Frame({-0.7, -0.38}, {0.7, 0.38}), Insert(chair, {-0.33, 0.38}), Insert(chair, {0.33, 0.38}),
                  Insert(chair, {-0.33, -0.38}, OdaPI), Insert(chair, {0.33, -0.38}, OdaPI)});
    document.Add(Insert(table, {1.9, 5.22}).Layer(styles.furniture));

    // Unlike the chair and the table, this block is drawn in the plan's own coordinates and
    // inserted at the origin. The bathroom suite works the same way.
    const OdDbObjectId units =
        AddBlock(database, "Kitchen units",
                 {Polyline({{0.3, 7.1}, {3.8, 7.1}, {3.8, 4.7}, {4.4, 4.7}}), Line({1.0, 7.1}, {1.0, 7.7}),
                  Line({0.3, 7.1}, {1.0, 7.7}), RoundedFrame({1.95, 7.2}, {2.38, 7.6}, 0.06),
                  RoundedFrame({2.44, 7.2}, {2.87, 7.6}, 0.06), Circle({2.165, 7.4}, 0.03), Circle({2.655, 7.4}, 0.03),
                  Frame({3.85, 5.6}, {4.35, 6.2}), Circle({3.98, 5.76}, 0.09), Circle({4.22, 5.76}, 0.07),
                  Circle({3.98, 6.04}, 0.07), Circle({4.22, 6.04}, 0.09)});
    document.Add(Insert(units, {0, 0}).Layer(styles.fittings));
}

void AddBedroom(CWzHostDocument& document, const Styles& styles)
{
    // The origin is the middle of the head end, and the bed runs down to y -2. The quarter turn to
    // the right sends that length towards smaller x, so the bed reaches from 11.66 to 9.66.
    const OdDbObjectId bed = AddBlock(document.Database(), "Bed",
                                      {Frame({-0.8, -2}, {0.8, 0}), RoundedFrame({-0.72, -0.48}, {-0.06, -0.1}, 0.1),
                                       RoundedFrame({0.06, -0.48}, {0.72, -0.1}, 0.1),
                                       Polyline({{-0.8, -0.6}, {0.3, -0.6}, {0.8, -1.1}, {0.3, -1.1}, {0.3, -0.6}}),
                                       Frame({-1.3, -0.42}, {-0.86, 0}), Circle({-1.08, -0.21}, 0.12),
                                       Frame({0.86, -0.42}, {1.3, 0}), Circle({1.08, -0.21}, 0.12)});
    document.Add(Insert(bed, {11.66, 1.75}, -OdaPI2).Layer(styles.furniture));
    document.Add(Frame({8.7, 3.6}, {11.0, 4.18}).Layer(styles.furniture));
    // Halfway through the depth of the frame above: (3.6 + 4.18) / 2 = 3.89.
    document.Add(Line({8.7, 3.89}, {11.0, 3.89}).Layer(styles.overhead));
}

void AddBathroom(CWzHostDocument& document, const Styles& styles)
{
    // A wipeout covers what was drawn before it, so the order in this function matters: first the
    // floor pattern, then the masks, then the suite. With the suite ahead of the masks, parts of
    // it would vanish.
    const auto mask = [&](const At& min, const At& max) {
        const Outline corners = Rectangle(min, max);
        document.Add(Entity<OdDbWipeout>()
                         .With(&OdDbWipeout::setBoundary, OdGePoint3dArray(corners.begin(), corners.end()))
                         .Layer(styles.fittings));
    };
    document.Add(Hatch(Rectangle({8.72, 4.32}, {11.7, 7.7}), "NET", 2.4).Layer(styles.floors));
    // Leaves a margin of 0.1 on each side of the suite's large rounded frame, which spans 10.0 to
    // 11.6 and 7.0 to 7.6. Move the two together.
    mask({9.9, 6.9}, {11.7, 7.7});
    mask({8.72, 6.7}, {9.72, 7.7});
    mask({10.0, 4.32}, {11.7, 4.87});
    mask({11.48, 5.45}, {11.7, 5.95});

    const OdDbObjectId suite =
        AddBlock(document.Database(), "Bathroom suite",
                 {RoundedFrame({10.0, 7.0}, {11.6, 7.6}, 0.25), Circle({11.35, 7.3}, 0.035),
                  Line({8.72, 6.7}, {9.72, 7.7}), Line({8.72, 7.7}, {9.72, 6.7}), Circle({9.22, 7.2}, 0.06),
                  Ellipse({10.45, 4.62}, {10.72, 4.62}, 0.65), Ellipse({11.25, 4.62}, {11.52, 4.62}, 0.65),
                  Ellipse({11.22, 5.7}, {11.48, 5.7}, 0.72), Ellipse({11.2, 5.7}, {11.38, 5.7}, 0.68)});
    document.Add(Insert(suite, {0, 0}).Layer(styles.fittings));
}

// Each call adds a leader style of its own to the database, and the leader refers to it by the id
// that addOdDbObject returns.
void AddNote(CWzHostDocument& document, const Styles& styles, const OdGePoint3dArray& leader, const OdString& text)
{
    const OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
    style->setArrowSize(0.17);
    style->setTextHeight(0.17);
    document.Add(Entity<OdDbMLeader>()
                     .With(&OdDbMLeader::setVertices, leader)
                     .With(&OdDbMLeader::setText, text)
                     .With(&OdDbMLeader::setMLeaderStyle, document.Database().addOdDbObject(style))
                     .Layer(styles.notes));
}

void AddTerrace(CWzHostDocument& document, const Styles& styles)
{
    document.Add(Hatch(Rectangle({0.15, -2.6}, {6.4, 0}), "BRICK", 1.2).Layer(styles.floors));

    const OdDbMlineStylePtr rails = OdDbMlineStyle::createObject();
    // Two lines, 0.04 to either side of the path, make a rail 0.08 wide.
    rails->setElements({{0.04, {}}, {-0.04, {}}});
    // The path follows the edge of the paving down the left side, along the bottom and up the
    // right side as far as y -1.4, which leaves the last 1.4 units open.
    document.Add(Entity<OdDbMline>()
                     .With(&OdDbMline::setStyle, document.Database().addOdDbObject(rails))
                     .With(&OdDbMline::setVertices,
                           OdGePoint3dArray{{0.15, 0, 0}, {0.15, -2.6, 0}, {6.4, -2.6, 0}, {6.4, -1.4, 0}})
                     .Layer(styles.furniture));
    // The first vertex, where the arrow points, lies on the paving; the others carry the text
    // below the terrace.
    AddNote(document, styles, {{2.4, -1.9, 0}, {3.0, -3.15, 0}, {3.3, -3.15, 0}}, "BRICK-PAVED TERRACE");
}

void AddPond(CWzHostDocument& document, const Styles& styles)
{
    // The first and the last point are the same, which closes the bank.
    const OdGeNurbCurve3d bank(3, {{7.8, -2.2, 0},
                                   {7.8, -1.2, 0},
                                   {9.2, -1.0, 0},
                                   {9.9, -1.9, 0},
                                   {11.5, -1.5, 0},
                                   {11.4, -3.2, 0},
                                   {9.3, -3.3, 0},
                                   {7.8, -3.0, 0},
                                   {7.8, -2.2, 0}});
    OdGePoint3dArray points;
    bank.appendSamplePoints(nullptr, 0.005, points);
    // On a closed curve the last sample repeats the first, and the hatch outline closes by itself.
    points.pop_back();
    document.Add(Hatch(Outline(points.begin(), points.end()))
                     .With(&OdDbHatch::setGradient, OdCmColor(190, 225, 245), OdCmColor(60, 130, 200))
                     .Layer(styles.garden));
    // The fill is a polygon through the samples, while the bank is drawn over it as the curve
    // itself.
    document.Add(Entity<OdDbSpline>().With(&OdDbSpline::setGeometry, bank).Layer(styles.openings));
}

// Builds one tree block and inserts it three times. The clip boundary of the last two is given in
// the block's own coordinates: inserted at y -3.3 and cut at -0.6, they end at -3.9, the height of
// the boundary line in AddSurvey. If one of these numbers changes, the others must follow.
void AddTrees(CWzHostDocument& document, const Styles& styles)
{
    constexpr int kLobes = 11;
    const Entity<OdDb2dPolyline> crown;
    crown->setClosed(true);
    const OdDbObjectId tree = AddBlock(document.Database(), "Tree", {Circle({0, 0}, 0.08)});
    for (int lobe = 0; lobe < kLobes; ++lobe)
    {
        // The vertices lie on a circle of radius 1, 360 / 11 or about 32.7 degrees apart, and run
        // counterclockwise.
        const OdGeVector3d outwards(std::cos(Oda2PI * lobe / kLobes), std::sin(Oda2PI * lobe / kLobes), 0.0);
        const OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        vertex->setPosition(OdGePoint3d() + outwards);
        // A bulge of 0.55 makes an arc of 4 * atan(0.55), about 115 degrees. As the vertices run
        // counterclockwise, a positive value swells outwards.
        vertex->setBulge(0.55);
        crown->appendVertex(vertex);
        // The spokes start on the trunk's circle of radius 0.08 and alternate between 0.75 and
        // 0.5. With an odd number of lobes, the last and the first are both long.
        document.Add(Line(OdGePoint3d() + outwards * 0.08, OdGePoint3d() + outwards * (lobe % 2 ? 0.5 : 0.75)), tree);
    }
    document.Add(crown, tree);

    document.Add(Insert(tree, {13.5, 1.6}, 0.4, 0.65).Layer(styles.garden));
    // These two are drawn only as far as the boundary.
    for (const double x : {-1.6, 13.0})
        document.Add(Insert(tree, {x, -3.3})
                         .With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{-2, -0.6}, {2, 2}}, false)
                         .Layer(styles.garden));
}

void AddSurvey(CWzHostDocument& document, const Styles& styles)
{
    constexpr std::int16_t kCircledCross = 34;
    // These two settings belong to the database, so they shape every point in the drawing and not
    // only the one added below. The value 34 is 32 for the circle plus 2 for the cross.
    document.Database().setPDMODE(kCircledCross);
    document.Database().setPDSIZE(0.16);
    document.Add(Xline({0, -3.9}, {1, -3.9}).Layer(styles.grid));
    document.Add(Text({0.3, -4.25}, 0.17, "SITE BOUNDARY").Layer(styles.notes));
    // Starts on the boundary line and runs upwards without end, so the two lines meet in the point
    // that is marked next.
    document.Add(Ray({14.6, -3.9}, {14.6, 0}).Layer(styles.grid));
    document.Add(Point({14.6, -3.9}).Layer(styles.notes));

    // The vertices differ in height, falling from -0.4 to -0.7, which a flat polyline with its
    // single elevation could not hold.
    const Entity<OdDb3dPolyline> drain;
    for (const At& point : Outline{{12, 5.7, -0.4}, {13.4, 5.7, -0.5}, {13.4, 9.6, -0.7}})
        drain->appendVertex(Entity<OdDb3dPolylineVertex>().With(&OdDbVertex::setPosition, point));
    document.Add(drain.Layer(styles.overhead).Color({20, 145, 150}));
    // The drain ends at x 13.4 on the middle of this frame's lower edge: (13.15 + 13.65) / 2.
    document.Add(Frame({13.15, 9.6}, {13.65, 10.1}).Layer(styles.fittings));
    // The code %%c stands for the diameter sign, and the quarter turn makes the text run along the
    // drain's upright stretch.
    document.Add(
        Text({13.72, 6.6}, 0.15, "DRAIN %%c100, 1:40").With(&OdDbText::setRotation, OdaPI2).Layer(styles.notes));
}
} // namespace

// None of the helpers makes a layer. They take them from the styles, which must therefore belong
// to the same document.
void WzPlan::AddFurnishings(CWzHostDocument& document, const Styles& styles)
{
    AddLivingRoom(document, styles);
    AddKitchen(document, styles);
    AddBedroom(document, styles);
    AddBathroom(document, styles);
}

void WzPlan::AddGarden(CWzHostDocument& document, const Styles& styles)
{
    AddTerrace(document, styles);
    AddPond(document, styles);
    AddTrees(document, styles);
    AddSurvey(document, styles);
}
