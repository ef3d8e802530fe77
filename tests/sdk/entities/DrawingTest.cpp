/*
 * Draws entities through a vectorizer into a collector that sums up the lines and triangles that
 * arrive, then compares this ink with what the entities say of themselves or with figures worked
 * out by hand. Draw puts an entity into model space if it has no database yet, sets up a fresh
 * context, vectorizer and collector, and returns the totals. Some tests run over a list with a
 * sample of many kinds of entity; others look closely at one kind and the system variables that
 * govern it. The text layout tests at the end need neither database nor drawing.
 */
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/annotation/OdDbDimension.h"
#include "sdk/db/entities/annotation/OdDbMLeader.h"
#include "sdk/db/entities/annotation/OdDbMline.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/areas/OdDbPolygonMesh.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/entities/blocks/OdDbTable.h"
#include "sdk/db/entities/curves/OdDb3dPolyline.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbPoint.h"
#include "sdk/db/entities/images/OdDbRasterImage.h"
#include "sdk/db/entities/scene/OdAveModule.h"
#include "sdk/db/entities/scene/OdDbCamera.h"
#include "sdk/db/entities/scene/OdDbLight.h"
#include "sdk/db/entities/text/OdDbAttributeDefinition.h"
#include "sdk/db/entities/text/OdMTextLayout.h"
#include "sdk/db/entities/underlays/OdDbBimReference.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/entities/EntityFixture.h"
#include "sdk/gi/OdGiBaseVectorizer.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"

#include <set>

using namespace testing;

namespace
{
// Limits how far the chords of a drawn curve may stray from it, and so sets the tolerance for
// comparing ink with exact extents.
constexpr double kDeviation = 1e-3;

/// What came out of the conveyor.
struct Ink
{
    // Stays invalid until a first point arrives, which is how the tests tell that nothing was
    // drawn.
    OdGeExtents3d box;
    // Sums the polylines alone; triangles add to the area instead, so a solid fill has length 0.
    double length = 0;
    // Overlapping triangles count twice, so the figure also shows whether a fill covers a place
    // more than once.
    double area = 0;
    // Counts calls, not segments; in the dash tests one dash is one call.
    int polylines = 0;
    std::set<OdGsMarker> markers;
};

// Stands at the end of the conveyor. The simplifier it derives from breaks richer primitives down,
// so two overrides are enough to see them as lines and triangles.
class InkCollector : public OdGiGeometrySimplifier
{
public:
    // Registers itself as the destination by reference, so the collector must stay where it is for
    // as long as the vectorizer draws.
    explicit InkCollector(OdGiBaseVectorizer& vectorizer) : m_vectorizer(vectorizer)
    {
        setDrawContext(&vectorizer);
        setDeviation(OdGeDoubleArray(5, kDeviation));
        vectorizer.output().setDestGeometry(*this);
    }

    void polylineOut(OdInt32 count, const OdGePoint3d* points) override
    {
        for (OdInt32 i = 0; i < count; ++i)
        {
            ink.box.addPoint(points[i]);
            // The first point is measured against itself and adds 0.
            ink.length += points[i].distanceTo(points[std::max(i - 1, 0)]);
        }
        ++ink.polylines;
        // The marker is read from the vectorizer at the moment of output, as it is not among the
        // arguments.
        ink.markers.insert(m_vectorizer.selectionMarker());
    }

    // The indices point into the simplifier's current vertex list, so the corners are fetched
    // during the call. Half the length of the cross product is the area in space, whichever way
    // round the corners run.
    void triangleOut(const OdInt32* indices, const OdGeVector3d*) override
    {
        const OdGePoint3d a = vertexDataList()[indices[0]], b = vertexDataList()[indices[1]],
                          c = vertexDataList()[indices[2]];
        ink.box.addPoint(a).addPoint(b).addPoint(c);
        ink.area += (b - a).crossProduct(c - a).length() / 2;
        ink.markers.insert(m_vectorizer.selectionMarker());
    }

    Ink ink;

private:
    OdGiBaseVectorizer& m_vectorizer;
};

class DrawnEntities : public EntityFixture
{
protected:
    // Drawing leaves a lasting trace: an entity without a database is appended to model space and
    // stays there. A later call with the same entity draws it again without appending it, and
    // starts from empty totals.
    Ink Draw(OdDbEntity* entity, bool plot = false)
    {
        if (!entity->isDBRO())
            Append(m_modelSpaceId, entity);
        OdStaticRxObject<OdGiContextForDbDatabase> context;
        context.setDatabase(m_db);
        context.setPlotGeneration(plot);
        OdGiBaseVectorizer vectorizer;
        vectorizer.setContext(&context);
        // Has to exist before drawing begins, because its constructor connects the output.
        InkCollector collector(vectorizer);
        vectorizer.beginViewVectorization();
        vectorizer.draw(entity);
        vectorizer.endViewVectorization();
        return collector.ink;
    }

    // The entity type must be named at the call, as it cannot be deduced from a lambda; the set-up
    // may then take its argument as auto.
    template <class Entity>
    static OdSmartPtr<Entity> Make(const std::function<void(Entity&)>& setUp)
    {
        const auto entity = Entity::createObject();
        setUp(*entity);
        return entity;
    }

    // Gives four corners counterclockwise without repeating the first one.
    static OdGePoint2dArray Square(double low, double high)
    {
        return {{low, low}, {high, low}, {high, high}, {low, high}};
    }

    /// A square of side 10 with a hole of side 6, and in that an island of side 2.
    static OdDbHatchPtr NestedHatch()
    {
        // The loops come in the order island, outline, hole, so nothing can rely on the outermost
        // being first. Their edges lie at halves, so pattern lines at whole numbers run clear of
        // them.
        return Make<OdDbHatch>([](auto& hatch) {
            for (const auto& loop : {Square(4.5, 6.5), Square(0.5, 10.5), Square(2.5, 8.5)})
                hatch.appendLoop(OdDbHatch::kDefault, loop);
        });
    }

    /// Its block holds a line from (0, 0) to (10, 0).
    OdDbBlockReferencePtr ReferenceToLine(const OdString& name = "Part")
    {
        // The block is entered under the given name, so a test that needs two blocks names them
        // differently. The reference itself is not appended here.
        const OdDbObjectId block = AddRecord<OdDbBlockTableRecord>(m_db->getBlockTableId(), name);
        AppendLine(block, {}, {10, 0, 0});
        return Make<OdDbBlockReference>([&](auto& reference) { reference.setBlockTableRecord(block); });
    }

    // Returns the id under which the object now lives in the named objects dictionary, for
    // entities that refer to it.
    OdDbObjectId Store(const OdString& name, OdDbObject* object)
    {
        return Edit<OdDbDictionary>(m_db->getNamedObjectsDictionaryId())->setAt(name, object);
    }

    // Also stores a block and a model definition in the database, because two of the samples refer
    // to them by id. The samples that are made here join the database only when they are drawn.
    std::vector<OdDbEntityPtr> OneOfEachKind()
    {
        const OdGePoint3dArray corners{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
        // A face list holds a count followed by that many corner indices, here a single face with
        // four corners.
        const OdDbObjectId model = Store("Model", Make<OdDbBimDefinition>([&](auto& definition) {
                                             definition.load(corners, {4, 0, 1, 2, 3});
                                         }));
        return {
            Line({1, 2, 3}, {4, 5, 6}),
            Circle({1, 1, 0}, 2),
            Arc({}, 3, 5, 2),
            Hairpin(),
            NestedHatch(),
            ReferenceToLine(),
            Make<OdDbEllipse>([](auto& e) {
                // The last two arguments limit the ellipse to an arc, so its box is not that of
                // the full curve.
                e.set({}, OdGeVector3d::kZAxis, {3, 3, 0}, 0.4, 1, 4);
            }),
            Make<OdDbPoint>([](auto& e) {
                e.setPosition({1, 2, 3});
            }),
            Make<OdDb3dPolyline>([&](auto& e) {
                for (const OdGePoint3d& corner : corners)
                    e.appendVertex(Make<OdDb3dPolylineVertex>([&](auto& vertex) { vertex.setPosition(corner); }));
                e.setClosed(true);
            }),
            Make<OdDbText>([](auto& e) {
                e.setTextString("Hog");
                e.setHeight(2);
            }),
            Make<OdDbMText>([](auto& e) {
                e.setContents("one two\\Pthree");
                e.setAttachment(OdDbMText::kMiddleCenter);
            }),
            Make<OdDbShell>([&](auto& e) {
                // Two triangles share the diagonal from corner 0 to corner 2.
                e.setShell(corners, {3, 0, 1, 2, 3, 0, 2, 3});
            }),
            Make<OdDbPolygonMesh>([](auto& e) {
                // Two rows of three vertices, given row by row, with the middle column raised to z
                // = 1.
                e.setMesh(2, 3, {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 1, 0}});
            }),
            Make<OdDbWipeout>([&](auto& e) { e.setBoundary(corners); }),
            Make<OdDbRasterImage>([](auto& e) {
                e.setOrientation({1, 1, 0}, {4, 0, 0}, {0, 3, 0});
            }),
            Make<OdDbBimReference>([&](auto& e) { e.setDefinitionId(model); }),
            Make<OdDbDimension>([](auto& e) {
                e.setPoints({}, {10, 0, 0}, {3, 4, 0});
            }),
            Make<OdDbMLeader>([](auto& e) {
                e.setVertices({{}, {3, 3, 0}});
                e.setText("Note");
            }),
            Make<OdDbTable>([](auto& e) {
                e.setSize(2, 2, 1, 4);
                e.setTextString(1, 1, "A");
            }),
            Make<OdDbCamera>([](auto& e) {
                e.setView({}, {1, 1, 1});
            }),
            OdDbLight::createObject(),
        };
    }
};

TEST_F(DrawnEntities, ExtentsAreThoseOfTheInkAlsoAfterAMove)
{
    for (const OdDbEntityPtr& entity : OneOfEachKind())
    {
        SCOPED_TRACE(qPrintable(entity->isA()->name()));
        const OdGeExtents3d before = Draw(entity).box;
        // Without this, an entity that draws nothing could slip through the comparison.
        EXPECT_TRUE(before.isValidExtents());
        ASSERT_EQ(entity->transformBy(OdGeMatrix3d::translation({7, -3, 2})), eOk);

        const OdGeExtents3d ink = Draw(entity).box;
        // The move must shift the ink by exactly its vector, so nothing drawn may remain at the
        // old place.
        EXPECT_EQ(ink.minPoint(), before.minPoint() + OdGeVector3d(7, -3, 2));
        // Chords run inside a curve by up to the deviation, so ink and computed extents may differ
        // a little.
        EXPECT_TRUE(ink.isEqualTo(Extents(entity), 10 * kDeviation))
            << PrintToString(ink) << PrintToString(Extents(entity));
    }
}

TEST_F(DrawnEntities, EveryDrawnMarkerNamesASubentityThatNamesItBack)
{
    for (const OdDbEntityPtr& entity : OneOfEachKind())
    {
        if (entity->isKindOf(OdDbBlockReference::desc()))
            continue;
        SCOPED_TRACE(qPrintable(entity->isA()->name()));
        const std::set<OdGsMarker> drawn = Draw(entity).markers;
        std::set<OdGsMarker> named;
        // Markers from 0 to 9 are tried. A drawn marker beyond that range would be missing from
        // the named ones and fail the last comparison.
        for (OdGsMarker marker = 0; marker < 10; ++marker)
            for (const auto type :
                 {OdDb::kFaceSubentType, OdDb::kEdgeSubentType, OdDb::kVertexSubentType, OdDb::kClassSubentType})
            {
                OdDbFullSubentPathArray paths;
                OdGsMarkerArray markers;
                // Most pairs of type and marker name nothing; an error code is the expected answer
                // there.
                if (entity->getSubentPathsAtGsMarker(type, marker, {}, {}, paths) != eOk)
                    continue;
                entity->getGsMarkersAtSubentPath(paths.first(), markers);
                EXPECT_THAT(markers, ElementsAre(marker));
                // The path holds the entity alone, without a container before it.
                EXPECT_THAT(paths.first().objectIds(), ElementsAre(entity->objectId()));
                named.insert(marker);
            }
        // Equality works both ways: ink without a subentity fails, and so does a subentity whose
        // marker was not drawn.
        EXPECT_EQ(drawn, named);
    }
}

TEST_F(DrawnEntities, DegenerateTransformsEndPromptlyAndThrowNothing)
{
    const std::vector<OdDbEntityPtr> kinds = OneOfEachKind();
    // Squares of these factors leave the range of a double in different ways: 1e-300 gives 0 and
    // 1e300 gives infinity, while 1e150 still gives a finite 1e300 that overflows in further
    // products.
    for (const double factor : {0.0, 1e-300, 1e150, 1e300, HUGE_VAL, std::nan("")})
        for (const OdGeMatrix3d& xform : {OdGeMatrix3d::scaling(factor), OdGeMatrix3d::translation({factor, 0, 0})})
            for (const OdDbEntityPtr& kind : kinds)
            {
                // A fresh clone for each matrix keeps one ruined shape from spoiling the next
                // round.
                const OdDbEntityPtr entity = kind->clone();
                // Error codes are ignored on purpose, since an entity may refuse such a matrix;
                // what counts is that no exception leaves these calls. The snap modes are counted
                // through as integers, whether or not each value names a mode.
                EXPECT_NO_THROW({
                    entity->transformBy(xform);
                    Draw(entity);
                    Extents(entity);
                    OdGePoint3dArray points;
                    for (int mode = OdDb::kOsModeEnd; mode <= OdDb::kOsModeNear; ++mode)
                        entity->getOsnapPoints(OdDb::OsnapMode(mode), 0, {}, {}, {}, points);
                }) << qPrintable(entity->isA()->name())
                   << ' ' << factor;
            }
}

TEST_F(DrawnEntities, HatchesFillTheirLoopsByTheEvenOddRule)
{
    const OdDbHatchPtr hatch = NestedHatch();
    EXPECT_NEAR(Draw(hatch).area, 100 - 36 + 4, 1e-9);
    // A solid fill consists of triangles and brings no outline with it.
    EXPECT_EQ(Draw(hatch).length, 0);

    hatch->setPattern(OdDbHatch::kUserDefined, {});
    // Lines lie at y = 1 to 10. Four of them miss the hole and keep length 10, the six at y = 3 to
    // 8 keep 4 outside it, and the two at y = 5 and 6 gain 2 in the island: 40 + 24 + 4 = 68.
    EXPECT_NEAR(Draw(hatch).length, 4 * 10 + 6 * 4 + 2 * 2, 1e-9);
    // A dash of 0.25 and a gap of 0.75 repeat after 1. The pieces of line are 10 or 2 long, whole
    // numbers of periods, so a quarter of each is drawn however the rows are shifted.
    hatch->setPattern({{.m_patternOffset = {0.25, 1}, .m_dashes = {0.25, -0.75}}});
    EXPECT_NEAR(Draw(hatch).length, 68 / 4.0, 1e-9);
    hatch->transformBy(OdGeMatrix3d::rotation(1, OdGeVector3d::kZAxis, {3, 1, 0}) * OdGeMatrix3d::scaling(2.0));
    // Dashes and spacing grow with the loops: 17 becomes 34, with no additional lines.
    EXPECT_NEAR(Draw(hatch).length, 68 / 2.0, 1e-9);

    m_db->setFILLMODE(false);
    // With FILLMODE off the hatch leaves no ink at all, not even its boundary.
    EXPECT_FALSE(Draw(hatch).box.isValidExtents());
    EXPECT_EQ(ErrorOf([&] { hatch->setPattern(OdDbHatch::kPreDefined, "NO SUCH"); }), eInvalidInput);
}

/// Lines and dashes of the pattern that start and end on the edges of the loop, as they do where a plan keeps to round
/// figures, stay whole there when the plan lies in a national grid or is drawn a thousand times smaller: rounding
/// neither drops the line along an edge nor leaves a sliver of a dash beyond one.
TEST_F(DrawnEntities, APatternOnItsLoopsEdgesIsDrawnAlikeFarOutAndScaledDown)
{
    // Makes a new hatch at each call, since drawing appends it and placing it changes it.
    const auto hatch = [] {
        return Make<OdDbHatch>([](OdDbHatch& hatch) {
            hatch.appendLoop(OdDbHatch::kExternal, Square(0, 8));
            hatch.setPattern({{.m_patternOffset = {1, 1}, .m_dashes = {1, -1}}});
        });
    };
    const Ink near = Draw(hatch());
    // Nine lines touch the square, at y = 0 to 8, but of the two along its edges only one counts,
    // which leaves 8. Each carries 4 dashes, from 0 or from 1 in turn, as every row is shifted by
    // 1.
    ASSERT_EQ(near.polylines, 8 * 4);
    const struct
    {
        // Near 32500000 neighbouring doubles lie about 4e-9 apart, which is small but not
        // negligible against a dash of 1e-4.
        OdGeVector3d offset;
        double scale;
    } placements[] = {{{500000, 5000000, 0}, 1e-3}, {{32500000, 5800000, 0}, 1e-4}, {{}, 1e-6}, {{1e6, 1e6, 0}, 1e-6}};
    for (const auto& [offset, scale] : placements)
    {
        const OdDbHatchPtr placed = hatch();
        // The scaling is applied first, so the offset itself is not shrunk.
        placed->transformBy(OdGeMatrix3d::translation(offset) * OdGeMatrix3d::scaling(scale));
        // As drawn where it was moved to, and with the pattern left at the origin, as a plan keeps it.
        const OdDbHatchPtr alone = Make<OdDbHatch>([&](OdDbHatch& hatch) {
            const OdGePoint2d corner = (OdGePoint3d::kOrigin + offset).convert2d();
            const double side = 8 * scale;
            hatch.appendLoop(OdDbHatch::kExternal, {corner, corner + OdGeVector2d(side, 0),
                                                    corner + OdGeVector2d(side, side), corner + OdGeVector2d(0, side)});
            hatch.setPattern({{.m_patternOffset = {1, 1}, .m_dashes = {1, -1}}});
            hatch.setPatternScale(scale);
        });
        for (const OdDbHatchPtr& far : {placed, alone})
        {
            const Ink ink = Draw(far);
            // A lost line would take four dashes away, and a sliver beyond an edge would add one.
            EXPECT_EQ(ink.polylines, near.polylines) << offset.x << " at " << scale;
            // Far out, each end of a dash carries the rounding of its coordinates; a dash more or less is a unit.
            EXPECT_NEAR(ink.length, near.length * scale, scale / 100) << offset.x << " at " << scale;
        }
    }
}

TEST_F(DrawnEntities, APatternThatCannotBeDrawnBecomesAFillUnlessALoopIsOpen)
{
    const OdDbHatchPtr hatch = NestedHatch();
    hatch->setPattern(OdDbHatch::kPreDefined, "DASH");
    // The first scale is valid but far too dense to draw line by line; the others give no usable
    // spacing. In each case the area of the even-odd fill, 68, appears instead.
    for (const double scale : {1e-3, 1e-300, 0.0, std::nan("")})
    {
        hatch->setPatternScale(scale);
        EXPECT_NEAR(Draw(hatch).area, 68, 1e-9) << scale;
    }
    // The scale is still not a number from the last round, yet one open loop is enough to suppress
    // the fill, also for the closed loops.
    hatch->appendLoop(OdDbHatch::kNotClosed, Square(20, 30));
    EXPECT_EQ(Draw(hatch).area, 0);
}

TEST_F(DrawnEntities, AReferencePlacesAndClipsItsBlock)
{
    const OdDbBlockReferencePtr reference = ReferenceToLine();
    Edit<OdDbBlockTableRecord>(reference->blockTableRecord())->setOrigin({1, 0, 0});
    reference->setPosition({5, 5, 0});
    reference->setRotation(OdaPI2);
    reference->setScaleFactors(OdGeScale3d(2));
    // The origin moves the line to x from -1 to 9, the scale to -2 to 18, the quarter turn lays it
    // along y, and the position adds 5: y runs from 3 to 23.
    EXPECT_EQ(Draw(reference).box, OdGeExtents3d({5, 3, 0}, {5, 23, 0}));

    // Two corners span a rectangle in the block's own coordinates. Its x from 2 to 5 becomes y
    // from (2 - 1) * 2 + 5 = 7 to (5 - 1) * 2 + 5 = 13.
    reference->setClipBoundary({{2, -1}, {5, 1}});
    EXPECT_EQ(Draw(reference).box, OdGeExtents3d({5, 7, 0}, {5, 13, 0}));
    EXPECT_EQ(Extents(reference), Draw(reference).box);
    // Inverted, the clip keeps what lies outside: 20 - 6 = 14.
    reference->setClipBoundary({{2, -1}, {5, 1}}, true);
    EXPECT_NEAR(Draw(reference).length, 14, 1e-9);

    // The frame measures 3 by 2 in the block, so its outline is 10 there and 20 at scale 2. With
    // this value it shows on screen but not in a plot.
    m_db->setXCLIPFRAME(2);
    EXPECT_NEAR(Draw(reference).length, 14 + 20, 1e-9);
    EXPECT_NEAR(Draw(reference, true).length, 14, 1e-9);

    const OdGeMatrix3d mirror = OdGeMatrix3d::scaling(OdGeScale3d(-1, 1, 1));
    // Has to be computed before the call below, which changes the block transform it is built
    // from.
    const OdGeMatrix3d expected = mirror * reference->blockTransform();
    ASSERT_EQ(reference->transformBy(mirror), eOk);
    EXPECT_EQ(reference->blockTransform(), expected);
}

TEST_F(DrawnEntities, BlocksThatContainEachOtherAreDrawnOnce)
{
    const OdDbBlockReferencePtr first = ReferenceToLine("First");
    const OdDbBlockReferencePtr second = ReferenceToLine("Second");
    Append(first->blockTableRecord(), second);
    // A clone closes the circle, because the first reference itself goes into model space when it
    // is drawn.
    Append(second->blockTableRecord(), OdDbEntityPtr(first->clone()));
    // The line of each block appears once, 10 + 10; the inner reference back to the first block
    // adds nothing and ends the recursion.
    EXPECT_NEAR(Draw(first).length, 20, 1e-9);
    EXPECT_EQ(Extents(first), OdGeExtents3d({}, {10, 0, 0}));
}

TEST_F(DrawnEntities, AttributesStandInForTheirDefinitionsAsATTMODESays)
{
    const OdDbBlockReferencePtr reference = ReferenceToLine();
    // Sits at y = -20, so a definition drawn along with the reference would stretch the box
    // downwards and fail the heights below.
    Append(reference->blockTableRecord(), Make<OdDbAttributeDefinition>([](auto& e) {
               e.setTag("TAG");
               e.setPosition({0, -20, 0});
           }));
    for (const double y : {20, 40})
        reference->appendAttribute(Make<OdDbAttribute>([&](auto& e) {
            e.setTextString("E");
            e.setPosition({0, y, 0});
            // The attribute at y = 20 is visible, the one at y = 40 is not.
            e.setInvisible(y > 20);
        }));

    // The letter is 1 high. Mode 0 leaves the bare line, mode 1 adds the visible attribute up to
    // 21, and mode 2 the invisible one as well, up to 41.
    for (const auto& [mode, top] : {std::pair{0, 0}, {1, 21}, {2, 41}})
    {
        m_db->setATTMODE(mode);
        EXPECT_NEAR(Draw(reference).box.diagonal().y, top, 0.1) << mode;
    }

    // Mode 2 is still set. The copy must have attributes of its own: they move with it to 141,
    // while those of the source stay at 41.
    const OdDbBlockReferencePtr copy = reference->clone();
    copy->transformBy(OdGeMatrix3d::translation({0, 100, 0}));
    EXPECT_NEAR(Extents(copy).maxPoint().y, 141, 0.1);
    EXPECT_NEAR(Extents(reference).maxPoint().y, 41, 0.1);
}

TEST_F(DrawnEntities, AnnotativeTextFollowsTheAnnotationScale)
{
    const auto text = Make<OdDbText>([](auto& e) { e.setTextString("E"); });
    Append(m_modelSpaceId, text);
    const OdDbAnnotationScalePtr tenth = OdDbAnnotationScale::create("1:10", 1, 10);
    OdDbAnnotativeObjectPEPtr(text)->setAnnotative(text, true);
    OdDbObjectContextInterfacePtr(text)->addContext(text, *tenth);
    m_db->setCANNOSCALE(tenth);
    // One unit on paper stands for ten in the drawing, so text of height 1 is drawn 10 high.
    EXPECT_NEAR(Draw(text).box.maxPoint().y, 10, 0.1);
}

TEST_F(DrawnEntities, PointsTakeTheirFigureFromPDMODE)
{
    const OdDbPointPtr point = OdDbPoint::createObject();
    m_db->setPDSIZE(2);
    // With size 2 the cross of mode 2 has four arms of 2, and mode 4 is a tick of half the size.
    // 32 adds a circle of radius 1, and 64 a square of side 2 whose outline of 8 joins the 8 of
    // the cross.
    for (const auto& [mode, length] : {std::pair{0, 0.0}, {2, 8.0}, {4, 1.0}, {32 + 1, Oda2PI}, {64 + 2, 16.0}})
    {
        m_db->setPDMODE(mode);
        EXPECT_NEAR(Draw(point).length, length, 0.01) << mode;
    }
}

TEST_F(DrawnEntities, AMultilineIsMitredAtItsStylesOffsets)
{
    // An offset of -1 lies to the right of the direction of travel, at y = -1 and then at x = 11,
    // and the two lines meet in the corner (11, -1).
    const auto line = Make<OdDbMline>([](auto& e) { e.setVertices({{}, {10, 0, 0}, {10, 10, 0}}); });
    line->setStyle(Store("Wall", Make<OdDbMlineStyle>([](auto& style) { style.setElements({{.offset = -1}}); })));
    EXPECT_EQ(Draw(line).box, OdGeExtents3d({0, -1, 0}, {11, 10, 0}));
}

TEST_F(DrawnEntities, MalformedFacesAreRefused)
{
    // In turn: an index past the three points, a count larger than what follows, a negative count
    // at the start, a count of zero, and a count that cannot be negated without overflow.
    for (const OdInt32Array& faces : {OdInt32Array{3, 0, 1, 3}, {4, 0, 1, 2}, {-3, 0, 1, 2}, {0, 0}, {INT32_MIN, 0}})
        EXPECT_EQ(ErrorOf([&] { OdDbShell::createObject()->setShell(OdGePoint3dArray(3), faces); }), eInvalidInput);
}

TEST_F(DrawnEntities, TheRenderEnvironmentListsTheLightsThatAreOnAndNoneIsPlotted)
{
    const OdDbLightPtr lit = OdDbLight::createObject();
    // A light shows no ink in a plot, but this call also puts it into model space, where the
    // module finds it below.
    EXPECT_FALSE(Draw(lit, true).box.isValidExtents());
    Append(m_modelSpaceId, Make<OdDbLight>([](auto& e) { e.setLight({.isOn = false}); }));
    // An entity that is no light has to be passed over.
    AddLine();

    OdRxObjectPtrArray lights;
    OdAveModulePtr(odrxDynamicLinker()->loadModule("UJ_Ave"))->getLights(m_db, lights);
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_THAT(lights, SizeIs(1));
    EXPECT_EQ(lights.first().get(), lit.get());
}

TEST(MTextLayout, DropsCodesAndWrapsBetweenWords)
{
    const QString plain = OdMTextLayout::plainText(R"({\C1;aa} \Lbb\l cc\~d\P\S1^2; \{\\\H2)");
    QStringList lines;
    // Each character counts as 1 wide. "aa bb" takes 5 of the 6, and " cc" no longer fits; the
    // second paragraph fills the width exactly. The unfinished height code at the end of the text
    // is dropped.
    for (const auto& line : OdMTextLayout::breakLines(plain, 6, [](const QString& text) { return text.size(); }))
        lines << line.text;
    EXPECT_EQ(lines.join('|').toStdString(), R"(aa bb|cc d|1/2 {\)");
}

TEST(MTextLayout, MeasuresALongParagraphOnceOver)
{
    // Letters advance the pen alike wherever they stand, so a line grows by what each word adds, and a paragraph of
    // many words costs no more than the sum of its words.
    QString paragraph;
    for (int i = 0; i < 1000; ++i)
        paragraph += QString("w%1 ").arg(i);
    // Adds up the characters handed to the measuring function, which stands in for the cost of the
    // layout.
    qsizetype measured = 0;
    // The width is far beyond the paragraph, so no line break can reset the measuring.
    const auto lines = OdMTextLayout::breakLines(paragraph, 1e9, [&](const QString& text) {
        measured += text.size();
        return double(text.size());
    });
    ASSERT_EQ(lines.size(), 1U);
    // The space after the last word is part of the width.
    EXPECT_EQ(lines.front().width, paragraph.size());
    // Measuring the growing line anew after each word would take some 500 times the paragraph's
    // length instead of twice.
    EXPECT_LE(measured, 2 * paragraph.size());
}

TEST(MTextLayout, TakesCharactersGivenByTheirNumbers)
{
    // Four hexadecimal digits are needed, in either case. The last code has two, so it loses its
    // backslash and stays as text.
    EXPECT_EQ(OdMTextLayout::plainText(R"(45\U+00B0 \U+2205\P\U+03a9\U+12)").toStdString(),
              "45\u00B0 \u2205\n\u03A9U+12");
}
} // namespace
