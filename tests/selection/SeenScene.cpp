/*
 * Builds a drawing of sample entities and works out, from rendered pixels alone, what a selection
 * drawn over each of them has to take. BuildScene passes the entities to the caller's add function
 * and returns their ids with the flags that the judging needs. Ink compares a picture with the
 * entity against one without it and keeps the pixels that differ, both all of them and those on
 * the rim. ForWindow, ForCrossing and ForFence then measure those pixels against a Contour and
 * answer with a Verdict, which stays open where ink lies too near the contour's edge to be sure.
 * Contours draws random contours from one generator, so a seed gives the same contours again only
 * if the calls come in the same order.
 */
#include "selection/SeenScene.h"

#include "host/samples/WzPlanParts.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/annotation/OdDbMLeader.h"
#include "sdk/db/entities/annotation/OdDbMline.h"
#include "sdk/db/entities/areas/OdDbPolygonMesh.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/curves/OdDb2dPolyline.h"
#include "sdk/db/entities/curves/OdDb3dPolyline.h"
#include "sdk/db/entities/curves/OdDbSpline.h"
#include "sdk/db/entities/curves/OdDbVertex.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/ge/OdGeNurbCurve3d.h"
#include "support/Environment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <sstream>

using namespace WzBuild;

namespace Seen
{
namespace
{
// Stands out from a white ground by 235 in red and from a black one by 150 in blue, so it passes
// kInkThreshold on either.
constexpr OdCmEntityColor kInk(20, 40, 150);
// Lies 127 from white and 128 from black in each channel, so a wipeout in either colour shows up
// against it as ink.
constexpr OdCmEntityColor kGround(128, 128, 128);
/// A pixel that differs by more than this in some channel is ink; softened edges of less are left to kEdge.
constexpr int kInkThreshold = 40;

/// The cells of the scene, five units apart, in rows from the bottom left.
At Cell(int index)
{
    constexpr int kColumns = 7;
    // The remainder gives the column and the whole quotient the row: index 9 is column 2 of row 1,
    // at (2.5, -3).
    return At(-8.5 + 5.5 * (index % kColumns), -8.5 + 5.5 * (index / kColumns));
}

// Each vertex is x, y, bulge, start width and end width, with x and y measured from the origin.
// The bulge and widths belong to the segment that starts at that vertex.
Entity<OdDbPolyline> LightPolyline(const At& origin, const std::vector<std::array<double, 5>>& vertices, bool closed)
{
    const Entity<OdDbPolyline> polyline;
    for (const auto& [x, y, bulge, startWidth, endWidth] : vertices)
        polyline->addVertexAt(polyline->numVerts(), {origin.x + x, origin.y + y}, bulge, startWidth, endWidth);
    polyline->setClosed(closed);
    return polyline;
}

// Squares of four pixels, told apart by the parity of their column plus row: pixel (5, 2) falls in
// square (1, 0), an odd sum, and is red, while (5, 6) falls in (1, 1) and is green.
QImage Chequers()
{
    QImage picture(16, 12, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(200, 40, 40) : qRgb(30, 110, 40));
    return picture;
}

double SegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    // Clamping keeps the nearest point on the segment rather than on its endless line. From (5, 3)
    // to the segment (0, 0)-(4, 0), t is 20/16, cut to 1, so the distance runs to the end (4, 0).
    // A segment of no length takes t = 0 and measures to its one point, without dividing by zero.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

/// Whether, near one segment of the fence, some connected stretch of the rim runs from one side of it to the other by
/// more than kEdge: such ink certainly crosses the fence, however it was rounded.
bool RimCrosses(const Ink& ink, const QPointF& a, const QPointF& b)
{
    const QPointF along = b - a;
    // Below five pixels, trimming kEdge off both ends would leave less than one pixel of the
    // segment to judge. The early return also keeps the division by the length away from zero.
    const double length = std::hypot(along.x(), along.y());
    if (length < 2 * kEdge + 1)
        return false;
    const QPointF unit = along / length;
    const QPointF across(-unit.y(), unit.x());
    // Wide enough to hold ink on both sides past kEdge, yet narrow enough that two strokes joined
    // only by a detour far from the fence remain separate stretches.
    constexpr double kBand = kEdge + 2.0;
    std::vector<QPointF> band;
    std::vector<double> sides;
    for (const QPointF& p : ink.Rim())
    {
        // u runs along the segment from a, and v is the signed distance to one side of it. Ink
        // beside the last kEdge of either end is dropped, since it might pass round the end
        // instead of across.
        const double u = QPointF::dotProduct(p - a, unit);
        const double v = QPointF::dotProduct(p - a, across);
        if (u >= kEdge && u <= length - kEdge && std::abs(v) <= kBand)
        {
            band.push_back(p);
            sides.push_back(v);
        }
    }
    // Connected stretches, by a union of pixels that touch, corners included.
    std::vector<std::size_t> parent(band.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Finds the representative of a stretch, and on the way points each pixel visited at its
    // grandparent, so that later searches are shorter.
    const auto root = [&](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Neighbouring centres lie 1 / Ratio() apart, 0.5 at a ratio of 2. The extra hundredth absorbs
    // rounding, and a pixel two steps away still falls well outside.
    const double step = 1.01 / ink.Ratio();
    // Compares every pair, so the cost grows with the square of the band's size. The narrow band
    // is what keeps that number down.
    for (std::size_t i = 0; i < band.size(); ++i)
        for (std::size_t j = i + 1; j < band.size(); ++j)
            if (std::abs(band[i].x() - band[j].x()) <= step && std::abs(band[i].y() - band[j].y()) <= step)
                parent[root(i)] = root(j);
    // Two bits for each stretch, kept at its root: 1 once it has a pixel at v >= 2, 2 once it has
    // one at v <= -2. A stretch with pixels at 2.5 and -2.5 reaches 3 and crosses; one that stops
    // at -1.5 stays at 1. The unions must all be done first, or the bits of one stretch would be
    // spread over several roots.
    std::vector<int> reach(band.size(), 0);
    for (std::size_t i = 0; i < band.size(); ++i)
    {
        int& sidesMet = reach[root(i)];
        if (sides[i] >= kEdge)
            sidesMet |= 1;
        if (sides[i] <= -kEdge)
            sidesMet |= 2;
        if (sidesMet == 3)
            return true;
    }
    return false;
}
} // namespace

// Cells are handed out in the order of the calls to next(), so an entity inserted in the middle
// moves all those after it. Each entity is placed relative to o, which has to be advanced before
// the next put.
std::vector<Member> BuildScene(OdDbDatabase& database, const AddFunction& add)
{
    std::vector<Member> scene;
    int cell = 0;
    // Colours the entity, adds it with an empty block id and records it. The reference returned
    // points into the vector and holds only until the next put, so extra flags are set on it at
    // once.
    const auto put = [&](const std::string& name, OdDbEntity* entity) -> Member& {
        entity->setColor(kInk);
        // The fine flag hangs on the exact name, so renaming a member can change how its fences
        // are judged. "masked paragraphs" does not begin with "paragraphs" and is therefore not
        // fine.
        static const std::set<std::string> kFine{"text",  "turned text", "truetype text", "insert with attributes",
                                                 "table", "dimension",   "leader",        "pattern hatch"};
        scene.push_back({name, add(entity, {}), false, kFine.contains(name) || name.starts_with("paragraphs"), {}, {}});
        return scene.back();
    };
    const auto next = [&] { return Cell(cell++); };
    At o = next();

    put("line", Line(o + OdGeVector3d(0, 0.5, 0), o + OdGeVector3d(4, 3.5, 0)));
    o = next();
    put("arc", Arc(o + OdGeVector3d(2, 1, 0), 2, 0.3, 2.9));
    o = next();
    put("circle", Circle(o + OdGeVector3d(2, 2, 0), 1.8));
    o = next();
    put("ellipse", Ellipse(o + OdGeVector3d(2, 2, 0), o + OdGeVector3d(3.9, 2.8, 0), 0.45));
    o = next();
    {
        const Entity<OdDbEllipse> arc = Ellipse(o + OdGeVector3d(2, 2, 0), o + OdGeVector3d(4, 2, 0), 0.6);
        // Replaces the whole ellipse from the builder by an arc of it with the same centre and
        // proportions: radii of 2.0 and 1.2 match the ratio of 0.6 above.
        arc->setGeometry(
            OdGeEllipArc3d(o + OdGeVector3d(2, 2, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.2, 0.8, 4.4));
        put("elliptical arc", arc);
    }
    o = next();
    put("spline", Entity<OdDbSpline>().With(
                      &OdDbSpline::setGeometry,
                      OdGeNurbCurve3d(3, OdGePoint3dArray{o + OdGeVector3d(0, 0, 0), o + OdGeVector3d(1, 4, 0),
                                                          o + OdGeVector3d(2.5, -1, 0), o + OdGeVector3d(4, 3.5, 0)})));
    o = next();
    // A bulge is the tangent of a quarter of the arc's angle, positive when it turns
    // anticlockwise. So 0.6 gives an arc of about 124 degrees, and -1 a half circle turning
    // clockwise.
    put("bulged polyline",
        LightPolyline(o, {{0, 0, 0.6, 0, 0}, {3.5, 0.5, -1, 0, 0}, {3, 3.5, 0, 0, 0}, {0.5, 3, 0, 0, 0}}, false));
    o = next();
    // The width tapers from 0.2 to 0.8 on the first segment and from 0.8 to 0.1 along the arc. The
    // last vertex starts no segment, because the polyline is open, so its widths do not show.
    put("wide polyline",
        LightPolyline(o, {{0, 0.5, 0, 0.2, 0.8}, {2, 3.5, 0.4, 0.8, 0.1}, {4, 1, 0, 0.3, 0.3}}, false));
    o = next();
    {
        const Entity<OdDb2dPolyline> heavy;
        for (const auto& [x, y, bulge, width] : std::vector<std::array<double, 4>>{
                 {0.2, 0.2, 0.0, 0.5}, {3.8, 0.4, 0.5, 0.1}, {3.6, 3.6, 0.0, 0.0}, {0.4, 3.4, -0.3, 0.3}})
        {
            const OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
            vertex->setPosition(o + OdGeVector3d(x, y, 0));
            vertex->setBulge(bulge);
            vertex->setStartWidth(width);
            vertex->setEndWidth(width);
            heavy->appendVertex(vertex);
        }
        // Closing adds a segment from the fourth vertex back to the first, which takes the fourth
        // vertex's bulge of -0.3 and width of 0.3.
        heavy->setClosed(true);
        put("heavy polyline", heavy);
    }
    o = next();
    {
        const Entity<OdDb3dPolyline> polyline;
        for (const At& point : Outline{{0.3, 0.3, 0}, {3.7, 1, 1.5}, {2, 3.8, 0.5}, {0.5, 2.5, 2}})
            polyline->appendVertex(Entity<OdDb3dPolylineVertex>().With(&OdDbVertex::setPosition,
                                                                       o + OdGeVector3d(point.x, point.y, point.z)));
        put("3d polyline", polyline);
    }
    o = next();
    put("point", Point(o + OdGeVector3d(2, 2, 0)));
    o = next();
    // This ray and the construction line below have no end, so they leave their own cell and run
    // over others. What they ink has to be found with the entity drawn alone, not from its cell.
    put("ray", Ray(o + OdGeVector3d(2, 2, 0), o + OdGeVector3d(3, 2.3, 0)));
    o = next();
    put("construction line", Xline(o + OdGeVector3d(2, 2, 0), o + OdGeVector3d(2.4, 3, 0)));
    o = next();
    // The corner at (1.5, 2) dents the outline, so a contour can lie in the notch, between parts
    // of the hatch, without touching it.
    put("solid hatch",
        Hatch(Outline{o + OdGeVector3d(0.2, 0.2, 0), o + OdGeVector3d(3.8, 0.8, 0), o + OdGeVector3d(3, 3.8, 0),
                      o + OdGeVector3d(1.5, 2, 0), o + OdGeVector3d(0.3, 3.5, 0)}));
    o = next();
    put("pattern hatch", Hatch(Rectangle(o + OdGeVector3d(0.2, 0.2, 0), o + OdGeVector3d(3.8, 3.8, 0)), "ANSI31", 3));
    o = next();
    put("gradient", Hatch(Rectangle(o + OdGeVector3d(0.3, 0.3, 0), o + OdGeVector3d(3.5, 3.7, 0)))
                        .With(&OdDbHatch::setGradient, OdCmColor(200, 30, 30), OdCmColor(30, 30, 200)));
    o = next();
    put("text", Text(o + OdGeVector3d(0.2, 1.5, 0), 0.9, "Abc"));
    o = next();
    put("turned text", Text(o + OdGeVector3d(0.8, 0.5, 0), 0.8, "Turn").With(&OdDbText::setRotation, 0.7));
    o = next();
    put("truetype text", Text(o + OdGeVector3d(0.2, 1.5, 0), 1.2, "Wq", AddTrueTypeStyle(database, "Sans")));
    const auto paragraphs = [&](const std::string& name, const At& at, OdDbMText::AttachmentPoint attachment,
                                double rotation) {
        // In the contents, \P is the paragraph break of multiline text, so this sets "TWO" above
        // "LINES". The attachment decides which point of the text box sits at the location and
        // which way the box extends from there.
        put(name, Entity<OdDbMText>()
                      .With(&OdDbMText::setLocation, at)
                      .With(&OdDbMText::setTextHeight, 0.6)
                      .With(&OdDbMText::setWidth, 3.5)
                      .With(&OdDbMText::setAttachment, attachment)
                      .With(&OdDbMText::setRotation, rotation)
                      .With(&OdDbMText::setContents, "TWO\\PLINES"));
    };
    o = next();
    paragraphs("paragraphs top left", o + OdGeVector3d(0.2, 3.8, 0), OdDbMText::kTopLeft, 0.0);
    o = next();
    paragraphs("paragraphs middle turned", o + OdGeVector3d(2, 2, 0), OdDbMText::kMiddleCenter, -0.5);
    o = next();
    paragraphs("paragraphs bottom right", o + OdGeVector3d(3.8, 0.2, 0), OdDbMText::kBottomRight, 0.0);

    // Blocks.
    const OdDbObjectId tag =
        AddBlock(database, "Tag", {Circle({0, 0}, 1.0), WzPlan::AttributeDefinition({-0.5, -0.3}, 0.6, "NO", {})});
    const OdDbObjectId flag =
        AddBlock(database, "Flag", {Line({0, 0}, {0, 3}), ClosedPolyline({{0, 3}, {2, 2.5}, {0, 2}})});
    // Nest refers to Flag by its id, so Flag has to be added first. Inserting Nest then puts the
    // lines two blocks deep.
    const OdDbObjectId nest = AddBlock(database, "Nest", {Insert(flag, {0, 0}), Insert(flag, {1.5, 0}, 0.3, 0.6)});
    o = next();
    put("insert with attributes",
        Insert(tag, o + OdGeVector3d(2, 2, 0)).With(WzPlan::FillAttributes, QStringList{"12"}));
    o = next();
    put("nested insert", Insert(nest, o + OdGeVector3d(0.5, 0.3, 0)));
    o = next();
    put("scaled insert", Insert(flag, o + OdGeVector3d(0.5, 0.3, 0), 0.2)
                             .With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(1.6, 1.1, 1)));
    o = next();
    // The negative x scale throws the block to the left of its insertion point: its tip at x = 2
    // lands at 3.5 - 3 = 0.5. That is why this insert stands at the right of its cell.
    put("mirrored insert", Insert(flag, o + OdGeVector3d(3.5, 0.3, 0))
                               .With(&OdDbBlockReference::setScaleFactors, OdGeScale3d(-1.5, 1.1, 1)));
    o = next();
    put("clipped insert",
        Insert(nest, o + OdGeVector3d(0.3, 0.3, 0), 0, 1.3)
            .With(&OdDbBlockReference::setClipBoundary, OdGePoint2dArray{{-0.5, 1}, {2.5, 2.6}}, false));

    // Pictures and areas.
    o = next();
    // The flag is set through the reference from put, so that windows and crossings are judged by
    // the picture's rim and not by the chequers inside it.
    put("image", Image(AddImageDefinition(database, Chequers()), o + OdGeVector3d(0.3, 0.5, 0), 3.4, 2.6)).outlineOnly =
        true;
    o = next();
    {
        // Added directly and not by put, so the ground is no member of the scene and keeps its
        // grey instead of kInk. Only its id is kept, on the wipeout drawn over it.
        const OdDbObjectId ground = add(Hatch(Rectangle(o, o + OdGeVector3d(4.4, 4.4, 0))).Color(kGround), {});
        // The first corner comes again at the end to close the boundary, which makes four points
        // for a triangle.
        const Outline corners{o + OdGeVector3d(0.6, 0.6, 0), o + OdGeVector3d(3.8, 1, 0), o + OdGeVector3d(3, 3.8, 0),
                              o + OdGeVector3d(0.6, 0.6, 0)};
        put("wipeout",
            Entity<OdDbWipeout>().With(&OdDbWipeout::setBoundary, OdGePoint3dArray(corners.begin(), corners.end())))
            .ground = ground;
    }
    o = next();
    // Rows and columns count from zero, so the two strings fill the first and the last cell of the
    // three rows by two columns.
    put("table", Entity<OdDbTable>()
                     .With(&OdDbTable::setPosition, o + OdGeVector3d(0.2, 3.8, 0))
                     .With(&OdDbTable::setSize, 3u, 2u, 1.1, 1.8)
                     .With(&OdDbTable::setTextString, 0u, 0u, "A")
                     .With(&OdDbTable::setTextString, 2u, 1u, "B"));
    o = next();
    // Shows the same chequers as the image but leaves outlineOnly false, so its inside counts as
    // ink that can be hit.
    put("ole frame", Entity<OdDbOle2Frame>()
                         .With(&OdDbOle2Frame::setPicture, Chequers())
                         .With(&OdDbOle2Frame::setOrientation, o + OdGeVector3d(0.4, 0.6, 0), OdGeVector3d(3, 0, 0),
                               OdGeVector3d(0, 2.4, 0)));
    o = next();
    put("face", Face(Outline{o + OdGeVector3d(0.3, 0.3, 0.5), o + OdGeVector3d(3.7, 0.6, 0.5),
                             o + OdGeVector3d(3.2, 3.6, 1), o + OdGeVector3d(0.6, 3.2, 1)}));
    o = next();
    {
        // Nine vertices, row by row with the column running fastest, as a mesh of 3 by 3 expects
        // them. Those with an odd row plus column are raised by 1, so the faces between them are
        // not flat.
        OdGePoint3dArray vertices;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                vertices.push_back(o + OdGeVector3d(0.3 + 1.6 * column, 0.3 + 1.6 * row, (row + column) % 2 ? 1.0 : 0));
        put("mesh", Entity<OdDbPolygonMesh>().With(&OdDbPolygonMesh::setMesh, 3, 3, vertices));
    }
    o = next();
    put("solid", SolidBox(o + OdGeVector3d(0.5, 0.5, 0), o + OdGeVector3d(3.5, 3, 2)));
    o = next();
    put("cylinder", SolidCylinder(o + OdGeVector3d(2, 2, 0), 1.5, 2));
    o = next();
    put("shell box", Box(o + OdGeVector3d(0.5, 0.5, 0), o + OdGeVector3d(3.5, 3.5, 1.5)));
    o = next();
    put("dimension", Entity<OdDbDimension>()
                         .With(&OdDbDimension::setPoints, o + OdGeVector3d(0.3, 0.5, 0), o + OdGeVector3d(3.8, 0.5, 0),
                               o + OdGeVector3d(0.3, 2.5, 0))
                         .With(&OdDbDimension::setTextHeight, 0.6));
    o = next();
    {
        // Two elements at 0.3 to either side of the vertices, so the entity draws a pair of
        // parallel lines and nothing along the path itself.
        const OdDbMlineStylePtr rails = OdDbMlineStyle::createObject();
        rails->setElements({{0.3, {}}, {-0.3, {}}});
        put("multiline", Entity<OdDbMline>()
                             .With(&OdDbMline::setStyle, database.addOdDbObject(rails))
                             .With(&OdDbMline::setVertices,
                                   OdGePoint3dArray{o + OdGeVector3d(0.5, 0.5, 0), o + OdGeVector3d(3.5, 1, 0),
                                                    o + OdGeVector3d(3, 3.5, 0)}));
    }
    o = next();
    {
        const OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
        style->setArrowSize(0.4);
        style->setTextHeight(0.5);
        put("leader", Entity<OdDbMLeader>()
                          .With(&OdDbMLeader::setVertices,
                                OdGePoint3dArray{o + OdGeVector3d(0.3, 0.3, 0), o + OdGeVector3d(1.5, 2.5, 0),
                                                 o + OdGeVector3d(2.2, 2.5, 0)})
                          .With(&OdDbMLeader::setText, "NOTE")
                          .With(&OdDbMLeader::setMLeaderStyle, database.addOdDbObject(style)));
    }
    o = next();
    // A dash of 0.3 and a gap of 0.9 leave three quarters of the curve undrawn. The same id goes
    // on the entity and into dashes, so that the linetype can be put back after the curve has been
    // drawn whole.
    const OdDbObjectId sparse = AddLinetype(database, "Sparse", {0.3, -0.9});
    put("dashed polyline", Polyline(Outline{o + OdGeVector3d(0.3, 0.3, 0), o + OdGeVector3d(3.7, 0.3, 0),
                                            o + OdGeVector3d(0.3, 3.7, 0), o + OdGeVector3d(3.7, 3.7, 0)})
                               .Linetype(sparse))
        .dashes = sparse;

    o = next();
    // The fill colour differs from white by 165 in blue, so the whole background box counts as
    // ink, not just the letters.
    put("masked paragraphs", Entity<OdDbMText>()
                                 .With(&OdDbMText::setLocation, o + OdGeVector3d(2, 2, 0))
                                 .With(&OdDbMText::setTextHeight, 0.7)
                                 .With(&OdDbMText::setWidth, 3.5)
                                 .With(&OdDbMText::setAttachment, OdDbMText::kMiddleCenter)
                                 .With(&OdDbMText::setContents, "MASK\\PED")
                                 .With(&OdDbMText::setBackgroundFill, true)
                                 .With(&OdDbMText::setBackgroundFillColor, OdCmColor(250, 220, 90)));

    // What is not drawn, and so is not there to be selected.
    const auto layer = [&](const OdString& name, void (OdDbLayerTableRecord::*set)(bool)) {
        const OdDbObjectId id = AddLayer(database, name);
        std::invoke(set, *OdDbLayerTableRecordPtr(id.safeOpenObject(OdDb::kForWrite)), true);
        return id;
    };
    o = next();
    put("line on a layer that is off", Line(o + OdGeVector3d(0.3, 0.3, 0), o + OdGeVector3d(3.7, 3.7, 0))
                                           .Layer(layer("Off", &OdDbLayerTableRecord::setIsOff)));
    o = next();
    put("circle on a frozen layer",
        Circle(o + OdGeVector3d(2, 2, 0), 1.5).Layer(layer("Frozen", &OdDbLayerTableRecord::setIsFrozen)));
    o = next();
    put("invisible arc",
        Arc(o + OdGeVector3d(2, 1, 0), 1.8, 0.2, 3).With(&OdDbEntity::setVisibility, OdDb::kInvisible));
    o = next();
    // No property is set on this layer, unlike the two above: the ellipse is hidden only where a
    // viewport freezes the layer by that name.
    put("ellipse frozen in the viewport", Ellipse(o + OdGeVector3d(2, 2, 0), o + OdGeVector3d(3.5, 2.5, 0), 0.5)
                                              .Layer(AddLayer(database, kFrozenInViewport)));
    return scene;
}

// Both pictures must have the same size in pixels, since the loops take their bounds from the
// first and read the same positions in the second.
Ink::Ink(const QImage& picture, const QImage& without)
    : m_width(picture.width()), m_height(picture.height()), m_ratio(picture.devicePixelRatio())
{
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    const QImage b = without.convertToFormat(QImage::Format_RGB32);
    m_inked.assign(std::size_t(m_width) * m_height, false);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The largest difference of the three channels decides, and it must exceed the
            // threshold: a pixel that is 40 off stays blank, one that is 41 off is ink.
            const int difference =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            m_inked[std::size_t(y) * m_width + x] = difference > kInkThreshold;
        }
    // Positions outside the picture count as blank, so ink cut off by the picture's border gets a
    // rim there. The rim is found in a second pass because it needs the neighbours to the right
    // and below already marked.
    const auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_inked[std::size_t(y) * m_width + x];
    };
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (inked(x, y))
            {
                // The half moves from the pixel's corner to its centre, and the ratio turns that
                // into logical pixels: column 10 at a ratio of 2 lies at 5.25.
                const QPointF centre((x + 0.5) / m_ratio, (y + 0.5) / m_ratio);
                m_all.push_back(centre);
                if (!inked(x - 1, y) || !inked(x + 1, y) || !inked(x, y - 1) || !inked(x, y + 1))
                    m_rim.push_back(centre);
            }
}

// Searches a square of the picture's pixels around the point, so it reaches somewhat further along
// the diagonals. With a reach of 0 it looks at the one pixel under the point; a reach of 1 at a
// ratio of 1.5 rounds up to two pixels each way.
bool Ink::Covers(const QPointF& point, double reach) const
{
    const int r = int(std::ceil(reach * m_ratio));
    // Rounding down, not towards zero, keeps a point just off the left or top edge out of the
    // first column or row: -0.3 becomes -1.
    const int cx = int(std::floor(point.x() * m_ratio));
    const int cy = int(std::floor(point.y() * m_ratio));
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (x >= 0 && y >= 0 && x < m_width && y < m_height && m_inked[std::size_t(y) * m_width + x])
                return true;
    return false;
}

QImage Ink::Picture() const
{
    QImage picture(m_width, m_height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Undoes the conversion to logical centres: 5.25 at a ratio of 2 gives 10.5, cut to column 10.
    // The half pixel left over keeps small rounding errors from reaching a neighbour.
    for (const QPointF& p : m_all)
        picture.setPixel(int(p.x() * m_ratio), int(p.y() * m_ratio), qRgb(0, 0, 0));
    // The rim is also part of all the ink, so it has to be painted second to show.
    for (const QPointF& p : m_rim)
        picture.setPixel(int(p.x() * m_ratio), int(p.y() * m_ratio), qRgb(255, 0, 0));
    return picture;
}

// Counts the edges that a ray to the right of the point meets; an odd count is inside. Taking y
// strictly above at one end only counts a shared corner once and skips level edges, which would
// divide by zero. An open fence contains nothing, and with no points the loop does not run.
bool Contour::Contains(const QPointF& point) const
{
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const QPointF& a = points[i];
        const QPointF& b = points[j];
        if ((a.y() > point.y()) != (b.y() > point.y()) &&
            point.x() < (b.x() - a.x()) * (point.y() - a.y()) / (b.y() - a.y()) + a.x())
            inside = !inside;
    }
    return closed && inside;
}

// Measures to the contour's line, so a point deep inside is as far from it as one equally deep
// outside; Contains has to tell them apart. With fewer than two points there is no segment and the
// answer is infinity.
double Contour::DistanceTo(const QPointF& point) const
{
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        nearest = std::min(nearest, SegmentDistance(point, points[i], points[i + 1]));
    if (closed && points.size() > 2)
        nearest = std::min(nearest, SegmentDistance(point, points.back(), points.front()));
    return nearest;
}

std::string Contour::Describe() const
{
    // The stream's default of six significant digits rounds the coordinates, so 123.456789 reads
    // 123.457. The exact contour comes from its seed, not from this text.
    std::ostringstream text;
    text << (closed ? "polygon" : "fence");
    for (const QPointF& p : points)
        text << " (" << p.x() << ", " << p.y() << ")";
    return text.str();
}

const char* NameOf(Verdict verdict)
{
    // Without a default case, a compiler can warn when a new verdict is left out here.
    switch (verdict)
    {
    case Verdict::Must:
        return "must be taken";
    case Verdict::MustNot:
        return "must be left";
    case Verdict::Either:
        break;
    }
    return "may go either way";
}

// One pixel further than the edge outside settles it as MustNot; Must needs every pixel deeper
// than the edge inside. With an edge of 2, ink that is inside throughout but at one place only 1
// from the contour gives Either.
Verdict ForWindow(const Ink& ink, const Contour& contour, bool outlineOnly, double edge)
{
    const std::vector<QPointF>& pixels = outlineOnly ? ink.Rim() : ink.All();
    // Has to come first: with no pixels the loop below would find nothing against the entity and
    // answer Must.
    if (pixels.empty()) // not drawn, or wholly off the picture, where no window reaches
        return Verdict::MustNot;
    // A window wholly inside a filled primitive takes it unless another primitive of the entity lies outside.
    if (!outlineOnly && std::all_of(contour.points.begin(), contour.points.end(),
                                    [&](const QPointF& corner) { return ink.Covers(corner, 1.0); }))
        return Verdict::Either;
    bool allDeep = true;
    for (const QPointF& p : pixels)
    {
        const bool inside = contour.Contains(p);
        const double distance = contour.DistanceTo(p);
        if (!inside && distance > edge)
            return Verdict::MustNot;
        allDeep = allDeep && inside && distance > edge;
    }
    return allDeep ? Verdict::Must : Verdict::Either;
}

// One pixel deeper than the edge inside is enough for Must, while ink that merely comes near
// leaves it open. A contour lying wholly within an image is left, as only the rim is looked at and
// none of it is near; in a filled area the pixels under the contour count.
Verdict ForCrossing(const Ink& ink, const Contour& contour, bool outlineOnly, double edge)
{
    const std::vector<QPointF>& pixels = outlineOnly ? ink.Rim() : ink.All();
    bool near = false;
    for (const QPointF& p : pixels)
    {
        const bool inside = contour.Contains(p);
        const double distance = contour.DistanceTo(p);
        if (inside && distance > edge)
            return Verdict::Must;
        near = near || inside || distance <= edge;
    }
    return near ? Verdict::Either : Verdict::MustNot;
}

// Only the rim is consulted, so a fence that stays well inside a filled area misses it. The sure
// crossings are sought first, since the same ink also lies near the fence and would otherwise end
// as Either.
Verdict ForFence(const Ink& ink, const Contour& fence, bool fine)
{
    for (std::size_t i = 0; !fine && i + 1 < fence.points.size(); ++i)
        if (RimCrosses(ink, fence.points[i], fence.points[i + 1]))
            return Verdict::Must;
    // Strokes of fine detail thinner than a pixel may ink no pixel at all, so what they reach lies further off the ink.
    const double edge = fine ? kFineEdge : kEdge;
    for (const QPointF& p : ink.Rim())
        if (fence.DistanceTo(p) <= edge)
            return Verdict::Either;
    return Verdict::MustNot;
}

// The two corners are drawn independently and not sorted, so the outline may run either way round,
// which makes no difference to Contains or DistanceTo. The picture must be more than 12 logical
// pixels wide and high for the ranges to hold.
Contour Contours::Rectangle()
{
    const QPointF a(Between(kMargin, m_picture.width() - kMargin), Between(kMargin, m_picture.height() - kMargin));
    const QPointF b(Between(kMargin, m_picture.width() - kMargin), Between(kMargin, m_picture.height() - kMargin));
    return {{a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}, true};
}

Contour Contours::Polygon()
{
    // Star-shaped about a centre, with no gap between corners of half a turn or more, so that it never crosses itself.
    const QPointF centre(Between(40, m_picture.width() - 40), Between(40, m_picture.height() - 40));
    const int corners = int(Between(3, 9));
    std::vector<double> angles;
    const double start = Between(0, 2 * M_PI);
    // Each corner falls in the first half of its own sector, which keeps the angles in order and
    // the gaps below one and a half sectors. With three corners a sector is 120 degrees, so a gap
    // stays between 60 and 180.
    for (int i = 0; i < corners; ++i)
        angles.push_back(start + (i + Between(0, 0.5)) * 2 * M_PI / corners);
    Contour contour;
    const double size = Between(15, 160);
    for (const double angle : angles)
    {
        // Shortened along its ray to stay within the margins, which keeps the polygon star-shaped.
        const QPointF direction(std::cos(angle), std::sin(angle));
        double radius = Between(0.3, 1.0) * size;
        // Divides the room left to the margin by the ray's slant: with a width of 400, a centre at
        // 350 and a direction of 0.8, the radius is at most 44 / 0.8 = 55. The tiny bound skips
        // rays nearly parallel to that side; towards the left or top both terms are negative and
        // the quotient is positive.
        if (direction.x() > 1e-9)
            radius = std::min(radius, (m_picture.width() - kMargin - centre.x()) / direction.x());
        if (direction.x() < -1e-9)
            radius = std::min(radius, (kMargin - centre.x()) / direction.x());
        if (direction.y() > 1e-9)
            radius = std::min(radius, (m_picture.height() - kMargin - centre.y()) / direction.y());
        if (direction.y() < -1e-9)
            radius = std::min(radius, (kMargin - centre.y()) / direction.y());
        contour.points.push_back(centre + radius * direction);
    }
    return contour;
}

Contour Contours::Fence()
{
    Contour fence{{}, false};
    // Cutting off the fraction gives two to five points, so there is at least one segment to
    // measure against. The segments may cross one another.
    const int points = int(Between(2, 6));
    for (int i = 0; i < points; ++i)
        fence.points.push_back(Point());
    return fence;
}

QPointF Contours::Point()
{
    // Within braces the arguments are evaluated from left to right, so x is drawn before y.
    return {Between(kMargin, m_picture.width() - kMargin), Between(kMargin, m_picture.height() - kMargin)};
}

std::vector<unsigned> Seeds(std::initializer_list<unsigned> fallback)
{
    // Zero stands for no seed given and selects the fallback list; any other value becomes the
    // only seed.
    const int seed = PositiveFromEnvironment("WZ_SELECTION_SEED", 0);
    return seed ? std::vector<unsigned>{unsigned(seed)} : std::vector<unsigned>(fallback);
}
} // namespace Seen
