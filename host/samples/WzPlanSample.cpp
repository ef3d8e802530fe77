// The floor plan's structure: walls, doors, windows, stairs, grid and dimensions. All lengths are in metres.

#include "host/WzHostDocument.h"
#include "host/samples/WzPlanParts.h"
#include "host/samples/WzSamples.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/text/OdDbAttributeDefinition.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/ge/FacetModeler.h"

using namespace WzBuild;
using namespace WzPlan;
using FacetModeler::Contour2D;
using FacetModeler::Profile2D;

namespace
{
// Walls are drawn to these thicknesses in WallProfile, whose coordinates are typed out, so a
// change here alone moves only the depth of the openings.
constexpr double kOuterWall = 0.3;
constexpr double kInnerWall = 0.12;
// Directions are angles in radians, counter-clockwise from the x axis, as the cosine and sine in
// Gap need them.
constexpr double kEast = 0.0;
constexpr double kNorth = OdaPI2;
constexpr double kWest = OdaPI;
constexpr double kSouth = -OdaPI2;

/// A gap in a wall. It runs from its start along the wall's face, with the wall on its right; a door is hinged at the
/// start and opens to the left.
struct Opening
{
    OdGePoint2d start;
    double direction;
    double width;
    // Openings in a partition have to pass kInnerWall, since the depth of the cut and of the
    // window symbol follows from this value.
    double wall = kOuterWall;

    // The cut reaches 0.01 past both faces of the wall, so that no edge of it coincides with an
    // edge of the wall and no sliver is left. The door at (4.6, 0.3) runs east with a width of
    // 0.9, so left is (0, 1) and the cut spans x from 4.6 to 5.5 and y from -0.01 to 0.31.
    Contour2D Gap() const
    {
        const OdGeVector2d along(std::cos(direction), std::sin(direction));
        const OdGeVector2d left = along.perpVector();
        const OdGePoint2d end = start + along * width;
        return Contour2D(
            {start - left * (wall + 0.01), end - left * (wall + 0.01), end + left * 0.01, start + left * 0.01});
    }
};

// The side of the start matters: the first door runs west along the inner face at y = 7.7, which
// puts the wall on its right, to the north, and the gap between x = 5.1 and 6.1.
const Opening kDoors[] = {{{6.1, 7.7}, kWest, 1.0},
                          {{4.6, 0.3}, kEast, 0.9},
                          {{8.3, 4.2}, kWest, 0.85, kInnerWall},
                          {{8.72, 5.3}, kSouth, 0.8, kInnerWall},
                          {{5.9, 4.2}, kWest, 0.9, kInnerWall}};

// AddDimensions repeats the ends of the north and west windows as plain numbers, so a window moved
// here has to be moved there too.
const Opening kWindows[] = {{{1.2, 0.3}, kEast, 2.6},  {{8.4, 0.3}, kEast, 2.0}, {{11.7, 3.1}, kNorth, 0.9},
                            {{10.9, 7.7}, kWest, 1.2}, {{3.3, 7.7}, kWest, 1.8}, {{0.3, 6.0}, kSouth, 1.2},
                            {{0.3, 3.2}, kSouth, 1.8}};

struct Room
{
    const char* name;
    // The area is typed text and is not worked out from the walls.
    const char* area;
    // This is the middle of the line that parts the name from the area.
    OdGePoint2d label;
};

const Room kRooms[] = {{"LIVING", "26.1 m²", {5.2, 2.4}},
                       {"KITCHEN", "13.9 m²", {2.3, 6.35}},
                       {"HALL", "13.8 m²", {5.75, 5.5}},
                       {"BEDROOM", "17.9 m²", {8.4, 1.9}},
                       {"BATH", "10.1 m²", {10.1, 5.9}}};

// The corners run counter-clockwise from the lower left one, given that min is below and to the
// left of max.
Contour2D RectangleContour(const OdGePoint2d& min, const OdGePoint2d& max)
{
    return Contour2D({min, {max.x, min.y}, max, {min.x, max.y}});
}

// Starts from a solid block, hollows it, adds the partitions and cuts the openings last. The order
// counts: a partition added after its door was cut would fill the door again.
Profile2D WallProfile()
{
    Profile2D walls(RectangleContour({0, 0}, {12, 8}));
    const auto apply = [&](FacetModeler::BooleanOperation operation, const Contour2D& contour) {
        // The operand is a copy of the walls because the result is written into the same profile.
        Profile2D::PerformOperation(operation, Profile2D(walls), Profile2D(contour), walls);
    };
    apply(FacetModeler::eDifference, RectangleContour({0.3, 0.3}, {11.7, 7.7}));
    // Each partition runs 0.1 into the outer wall it meets, such as to x = 11.8 where the inner
    // face is at 11.7, so that the union merges them into one outline instead of leaving them
    // merely touching.
    apply(FacetModeler::eUnion, RectangleContour({4.4, 4.2}, {11.8, 4.32}));
    apply(FacetModeler::eUnion, RectangleContour({4.4, 4.2}, {4.52, 7.8}));
    apply(FacetModeler::eUnion, RectangleContour({7.0, 0.2}, {7.12, 4.3}));
    apply(FacetModeler::eUnion, RectangleContour({8.6, 4.3}, {8.72, 7.8}));
    for (const Opening& door : kDoors)
        apply(FacetModeler::eDifference, door.Gap());
    for (const Opening& window : kWindows)
        apply(FacetModeler::eDifference, window.Gap());
    return walls;
}

void AddWalls(CWzHostDocument& document, const Styles& styles)
{
    // The openings cut the walls into separate pieces, and each contour is hatched and outlined as
    // a solid one. That holds because every room has a gap somewhere around it; a room closed on
    // all sides would give a contour that is a hole, and it would be hatched as well.
    for (const Contour2D& contour : WallProfile())
    {
        Outline outline;
        for (const OdGePoint2d& corner : contour.points())
            outline.emplace_back(corner.x, corner.y);
        document.Add(Hatch(outline, "ANSI31", 0.6).Layer(styles.hatching));
        document.Add(ClosedPolyline(outline).Layer(styles.walls));
    }
    // The square is centred on y = 4.26, the middle line of the partition and the height of grid
    // axis 2.
    document.Add(Hatch(Rectangle({2.2, 4.14}, {2.44, 4.38})).Layer(styles.walls));
    // The two lines carry on the faces of the partition, from its end at x = 4.4 to the outer wall
    // at x = 0.3.
    for (const double y : {4.2, 4.32})
        document.Add(Line({0.3, y}, {4.4, y}).Layer(styles.overhead));
    document.Add(ClosedPolyline(Rectangle({-0.45, -0.45}, {12.45, 8.45})).Layer(styles.overhead));
}

void AddOpenings(CWzHostDocument& document, const Styles& styles)
{
    // The symbol is drawn for an opening of width 1, hinged at the origin: the leaf stands open
    // along y, to the left of the opening's direction, and the arc leads from the far jamb to its
    // tip.
    const OdDbObjectId door = AddBlock(document.Database(), "Door",
                                       {ClosedPolyline(Rectangle({0, 0}, {0.05, 1})), Arc({0, 0}, 1, 0, OdaPI2)});
    for (const auto& [start, direction, width, wall] : kDoors)
        document.Add(Insert(door, {start.x, start.y}, direction, width).Layer(styles.openings));

    // The symbol fills a unit square below the x axis, which is the wall's side of the opening.
    // Its last polyline is a sill that reaches past the outer face.
    const OdDbObjectId window = AddBlock(document.Database(), "Window",
                                         {ClosedPolyline(Rectangle({0, -1}, {1, 0})), Line({0, -0.45}, {1, -0.45}),
                                          Line({0, -0.65}, {1, -0.65}), Line({0.5, -0.45}, {0.5, -0.65}),
                                          Polyline({{-0.02, -1}, {-0.02, -1.2}, {1.02, -1.2}, {1.02, -1}})});
    for (const auto& [start, direction, width, wall] : kWindows)
        document.Add(Insert(window, {start.x, start.y}, direction)
                         .With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(width, wall, 1.0))
                         .Layer(styles.openings));
}

void AddStairs(CWzHostDocument& document, const Styles& styles)
{
    constexpr int kTreads = 9;
    constexpr double kGoing = 0.25;
    // The lines stand at y = 5.45, 5.70 and so on up to 7.45, which leaves one more going to the
    // wall's inner face at 7.7.
    for (int tread = 0; tread < kTreads; ++tread)
        document.Add(Line({7.6, 5.45 + tread * kGoing}, {8.6, 5.45 + tread * kGoing}).Layer(styles.fittings));
    document.Add(ClosedPolyline(Rectangle({7.54, 5.45}, {7.6, 7.7})).Layer(styles.fittings));

    const auto arrow = Polyline({{8.1, 5.45}}).Layer(styles.notes);
    // The width of 0.16 belongs to the segment that starts at this vertex and shrinks to 0 at the
    // next one, which makes the arrowhead, 0.3 long.
    arrow->addVertexAt(1, {8.1, 7.25}, 0.0, 0.16, 0.0);
    arrow->addVertexAt(2, {8.1, 7.55});
    document.Add(arrow);
    document.Add(CenteredText({8.1, 5.2}, 0.15, "UP", {}).Layer(styles.notes));
}

void AddRoomLabels(CWzHostDocument& document, const Styles& styles)
{
    // FillAttributes hands out values in the order of the definitions here, so NAME has to stay
    // ahead of AREA; the line between them takes no value.
    const OdDbObjectId label =
        AddBlock(document.Database(), "Room label",
                 {AttributeDefinition({-0.6, 0.08}, 0.19, "NAME", styles.lettering), Line({-0.6, 0}, {0.6, 0}),
                  AttributeDefinition({-0.6, -0.23}, 0.14, "AREA", styles.lettering)});
    for (const Room& room : kRooms)
        document.Add(Insert(label, {room.label.x, room.label.y})
                         .Layer(styles.notes)
                         .With(FillAttributes, QStringList{room.name, room.area}));
}

void AddGrid(CWzHostDocument& document, const Styles& styles)
{
    const OdDbObjectId bubble =
        AddBlock(document.Database(), "Grid mark",
                 {Circle({0, 0}, 0.28), AttributeDefinition({-0.11, -0.12}, 0.24, "AXIS", styles.lettering)});
    // The axis starts on the edge of the circle, whose radius is the same 0.28, so that it does
    // not run through the letter. For axis A, marked at y = 10.4, the line begins at y = 10.12.
    const auto addAxis = [&](const At& mark, const At& end, const char* name) {
        document.Add(Line(mark + (end - mark).normal() * 0.28, end).Layer(styles.grid));
        document.Add(Insert(bubble, mark).Layer(styles.notes).With(FillAttributes, QStringList{name}));
    };
    // The axes follow the middle of the walls: 0.15 is half the outer wall, and 4.46 is 4.4 plus
    // half a partition. The first pair is spelled out because the element type is deduced from it;
    // bare braces alone have none.
    for (const auto& [x, name] : {std::pair(0.15, "A"), {4.46, "B"}, {7.06, "C"}, {11.85, "D"}})
        addAxis({x, 10.4}, {x, -0.8}, name);
    for (const auto& [y, name] : {std::pair(0.15, "1"), {4.26, "2"}, {7.85, "3"}})
        addAxis({-2.4, y}, {12.8, y}, name);
}

void AddDimensions(CWzHostDocument& document, const Styles& styles)
{
    // Neighbouring points are dimensioned in pairs, so eight points give seven dimensions and
    // fewer than two give none. Comparing i + 1 keeps the unsigned size from wrapping on an empty
    // list.
    const auto addChain = [&](const Outline& points, const At& onLine) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            document.Add(Entity<OdDbDimension>()
                             .With(&OdDbDimension::setPoints, points[i], points[i + 1], onLine)
                             .With(&OdDbDimension::setTextHeight, 0.17)
                             .Layer(styles.dimensions));
    };
    // The points are the corners of the house and the jambs along the north wall: a window from
    // 1.5 to 3.3, the door from 5.1 to 6.1 and a window from 9.7 to 10.9.
    addChain({{0, 8.6}, {1.5, 8.6}, {3.3, 8.6}, {5.1, 8.6}, {6.1, 8.6}, {9.7, 8.6}, {10.9, 8.6}, {12, 8.6}}, {0, 9.0});
    addChain({{0, 8.6}, {12, 8.6}}, {0, 9.6});
    // Likewise for the west wall, with windows from 1.4 to 3.2 and from 4.8 to 6.0. The overall
    // length follows on a line further out.
    addChain({{-0.6, 0}, {-0.6, 1.4}, {-0.6, 3.2}, {-0.6, 4.8}, {-0.6, 6.0}, {-0.6, 8}}, {-1.0, 0});
    addChain({{-0.6, 0}, {-0.6, 8}}, {-1.6, 0});
}
} // namespace

Styles::Styles(OdDbDatabase& database)
{
    const auto layer = [&](const char* name, const OdCmEntityColor& color, OdDb::LineWeight weight = OdDb::kLnWt013,
                           OdDbObjectId linetype = {}) {
        const OdDbLayerTableRecordPtr record = AddLayer(database, name, color).safeOpenObject(OdDb::kForWrite);
        record->setLineWeight(weight);
        // A layer that names no linetype gets the continuous one.
        record->setLinetypeObjectId(linetype.isNull() ? database.getLinetypeContinuousId() : linetype);
        return record->objectId();
    };
    // Middle tones, which show on a dark screen and on paper alike.
    const auto foreground = OdCmEntityColor::fromIndex(OdCmEntityColor::kACIforeground);
    walls = layer("Walls", foreground, OdDb::kLnWt035);
    hatching = layer("Wall hatching", {120, 120, 120});
    openings = layer("Doors and windows", {30, 120, 200}, OdDb::kLnWt018);
    furniture = layer("Furniture", {165, 110, 55});
    fittings = layer("Fittings", {20, 145, 150});
    floors = layer("Floors", {175, 180, 185});
    overhead = layer("Overhead", {135, 135, 135}, OdDb::kLnWt013, AddLinetype(database, "Dashed", {0.2, -0.12}));
    grid = layer("Grid", {215, 110, 110}, OdDb::kLnWt009, AddLinetype(database, "Centre", {0.7, -0.1, 0.08, -0.1}));
    notes = layer("Notes", foreground);
    dimensions = layer("Dimensions", {195, 60, 50});
    garden = layer("Garden", {70, 150, 70});
    lettering = AddTrueTypeStyle(database, "Lettering");
}

Entity<OdDbText> WzPlan::CenteredText(const At& middle, double height, const OdString& text, OdDbObjectId style)
{
    // The text first starts at the point and is then measured. If it reaches from 8.1 to 8.5, its
    // middle is 0.2 too far right, and 2 * 8.1 - 8.3 = 7.9 is the new start. Only x is corrected,
    // so the baseline keeps its height. Without extents the text stays where it starts.
    const Entity<OdDbText> entity = Text(middle, height, text, style);
    if (OdGeExtents3d box; entity->getGeomExtents(box) == eOk)
        entity->setPosition({2 * middle.x - box.center().x, middle.y, middle.z});
    return entity;
}

Entity<OdDbText> WzPlan::AttributeDefinition(const At& position, double height, const OdString& tag, OdDbObjectId style)
{
    // The definition is handed back as its base class, so that it fits the lists that make up a
    // block. It carries no text of its own; the value comes with each reference.
    const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag(tag);
    definition->setPosition(position);
    definition->setHeight(height);
    definition->setTextStyle(style);
    return Entity<OdDbText>(definition);
}

// Copies the reference's properties and transform as they are now, so its layer, position,
// rotation and scale have to be set before this is called.
void WzPlan::FillAttributes(OdDbBlockReference& reference, const QStringList& values)
{
    const OdDbBlockTableRecordPtr block = reference.blockTableRecord().safeOpenObject();
    int index = 0;
    for (const OdDbObjectId& id : block->entityIds())
    {
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(id.openObject());
        // Other entities of the block are passed over without using up a value.
        if (!definition)
            continue;
        const OdDbAttributePtr attribute = OdDbAttribute::createObject();
        attribute->setPropertiesFrom(&reference);
        attribute->setTag(definition->tag());
        attribute->setPosition(definition->position());
        attribute->setHeight(definition->height());
        attribute->setTextStyle(definition->textStyle());
        // Past the end of the list, value() gives an empty string, so missing values leave blank
        // attributes and surplus ones are ignored.
        attribute->setTextString(values.value(index++));
        // The position and height copied above are in the block's coordinates. This has to come
        // after them, and takes the AREA of the living room from (-0.6, -0.23) to (4.6, 2.17).
        attribute->transformBy(reference.blockTransform());
        reference.appendAttribute(attribute);
    }
}

void WzSamples::BuildPlan(CWzHostDocument& document)
{
    // The layers differ in line weight, which shows on screen only with this on.
    document.Database().setLWDISPLAY(true);
    // The rug is translucent on paper too.
    OdDbLayoutPtr(document.Database().modelLayoutId().safeOpenObject(OdDb::kForWrite))->setPlotTransparency(true);
    // The rectangle takes in the grid marks on the left and the legend column on the right.
    FrameModel(document, {-3.4, -4.7}, {22.4, 11.1});

    // The layers have to exist before any part is added, as each part puts its entities on them.
    // Garden and furnishings come first, so that walls and lettering lie over them.
    const Styles styles(document.Database());
    AddGarden(document, styles);
    AddFurnishings(document, styles);
    AddGrid(document, styles);
    AddWalls(document, styles);
    AddOpenings(document, styles);
    AddStairs(document, styles);
    AddRoomLabels(document, styles);
    AddDimensions(document, styles);
    AddLegend(document, styles);
    AddSheet(document, styles);
}
