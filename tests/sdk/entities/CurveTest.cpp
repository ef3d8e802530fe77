/*
 * Builds curve entities in memory, or converts them from geometry, and checks what they answer
 * about snap points, parameters, transforms, extents and intersections. Most tests share one
 * hairpin: it runs from (0, 0) to (10, 0), round a half circle of radius 5 about (10, 5), and back
 * from (10, 10) to (0, 10). It exists both as a light polyline and as a polyline of vertex
 * objects. Only the last test puts its curve into the database, since it needs object ids, owners
 * and notifications.
 */
#include "sdk/db/entities/curves/OdDb2dPolyline.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbPoint.h"
#include "sdk/db/entities/curves/OdDbRay.h"
#include "sdk/db/entities/text/OdDbText.h"
#include "sdk/entities/EntityFixture.h"
#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"
#include "sdk/ge/OdGePlane.h"

using namespace testing;

namespace
{
class CurveEntities : public EntityFixture
{
protected:
    // A failed conversion is reported but does not stop the test, so the result may then be null.
    static OdDbCurvePtr From(const OdGeCurve3d& geometry)
    {
        OdDbCurvePtr curve;
        EXPECT_EQ(OdDbCurve::createFromOdGeCurve(geometry, curve), eOk);
        return curve;
    }

    // Copies points and bulges of the light hairpin into vertex objects, so both kinds of polyline
    // have the same shape and can share expected values. The polyline owns its vertices but
    // belongs to no database yet.
    static OdDb2dPolylinePtr HairpinOfVertices()
    {
        const OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
        const OdDbPolylinePtr shape = Hairpin();
        for (const auto& source : shape->path().vertices)
        {
            const OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
            vertex->setPosition({source.point, 0});
            vertex->setBulge(source.bulge);
            polyline->appendVertex(vertex);
        }
        return polyline;
    }

    // Maps a share from 0 to 1 onto the curve's own parameter range. This is no share of the
    // length: on the hairpin, whose parameter runs from 0 to 3, 0.4 gives 1.2, a point on the half
    // circle.
    static OdGePoint3d At(const OdDbCurve* curve, double share)
    {
        double start = 0;
        double end = 0;
        OdGePoint3d point;
        curve->getStartParam(start);
        curve->getEndParam(end);
        EXPECT_EQ(curve->getPointAtParam(std::lerp(start, end, share), point), eOk);
        return point;
    }
};

TEST_F(CurveEntities, SnapPointsComeFromTheGeometry)
{
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    // The long half axis is (0, 4, 0), and the ratio 0.5 makes the other one 2 long on the x axis.
    ellipse->set({}, OdGeVector3d::kZAxis, {0, 4, 0}, 0.5);
    const OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition({1, 2, 3});
    const OdDbTextPtr text = OdDbText::createObject();
    text->setPosition({4, 5, 0});
    // These control points give y = x * x for x from -2 to 2, so the tangents from (0, -1) touch
    // it at (-1, 1) and (1, 1).
    const OdDbCurvePtr parabola = From(OdGeNurbCurve3d(2, {{-2, 4, 0}, {0, -4, 0}, {2, 4, 0}}));

    // Tangents to the circle of radius 3 from (5, 0) touch at x = 3 * 3 / 5 = 1.8, and from inside
    // there are none. Nearest points are sought as seen along z: for (1, 1, 0) the sloping line
    // gives (1, 0, 2), which lies under the cursor, and not (0.2, 0, 0.4), which is closest in
    // space.
    const struct
    {
        OdDbEntityPtr entity;
        OdDb::OsnapMode mode;
        OdGePoint3dArray expected;
        // Serves as both point arguments of the call, so one value suits the modes that look near
        // a point and those that start from one.
        OdGePoint3d from = {};
        // Names the part that was picked; 2 is the hairpin's second segment, the half circle with
        // its middle at (15, 5).
        OdGsMarker marker = 0;
    } cases[] = {
        {Line({}, {4, 2, 0}), OdDb::kOsModeEnd, {{}, {4, 2, 0}}},
        {Line({}, {4, 0, 0}), OdDb::kOsModePerp, {{3, 0, 0}}, {3, 7, 0}},
        {Line({}, {4, 0, 8}), OdDb::kOsModeNear, {{1, 0, 2}}, {1, 1, 0}},
        {From(OdGeRay3d({1, 1, 0}, OdGeVector3d::kXAxis)), OdDb::kOsModeEnd, {{1, 1, 0}}},
        {From(OdGeLine3d({1, 1, 0}, OdGeVector3d::kXAxis)), OdDb::kOsModeMid, {}},
        {Circle({}, 3), OdDb::kOsModeEnd, {}},
        {Circle({}, 3), OdDb::kOsModeTan, {{1.8, 2.4, 0}, {1.8, -2.4, 0}}, {5, 0, 0}},
        {Circle({}, 3), OdDb::kOsModeTan, {}, {1, 0, 0}},
        {Circle({}, 3), OdDb::kOsModePerp, {{3, 0, 0}, {-3, 0, 0}}, {5, 0, 0}},
        {Circle({}, 3), OdDb::kOsModePerp, {}},
        {Circle({}, 5), OdDb::kOsModeNear, {{3, 4, 0}}, {6, 8, 0}},
        {Arc({}, 2, -OdaPI2, OdaPI4), OdDb::kOsModeQuad, {{0, -2, 0}, {2, 0, 0}}},
        {Arc({}, 2, 3 * OdaPI2, OdaPI2), OdDb::kOsModeMid, {{2, 0, 0}}},
        {ellipse, OdDb::kOsModeQuad, {{0, 4, 0}, {0, -4, 0}, {2, 0, 0}, {-2, 0, 0}}},
        {parabola, OdDb::kOsModeTan, {{-1, 1, 0}, {1, 1, 0}}, {0, -1, 0}},
        {Hairpin(), OdDb::kOsModeEnd, {{}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {Hairpin(), OdDb::kOsModeMid, {{15, 5, 0}}, {}, 2},
        {Hairpin(), OdDb::kOsModeNear, {{3, 10, 0}}, {3, 9, 0}},
        {HairpinOfVertices(), OdDb::kOsModeCen, {{10, 5, 0}}},
        {point, OdDb::kOsModeNode, {{1, 2, 3}}},
        {text, OdDb::kOsModeIns, {{4, 5, 0}}},
    };
    for (const auto& [entity, mode, expected, from, marker] : cases)
    {
        OdGePoint3dArray points;
        entity->getOsnapPoints(mode, marker, from, from, {}, points);
        // The order in which snap points are found is left open, but a missing, extra or repeated
        // point fails.
        EXPECT_THAT(points, UnorderedElementsAreArray(expected))
            << qPrintable(entity->isA()->name()) << " mode " << mode;
    }
}

TEST_F(CurveEntities, TransformedCurvesRunThroughTheTransformedPoints)
{
    const OdGeMatrix3d tilt = OdGeMatrix3d::translation({1, 2, 3}) *
                              OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3).normal()) * OdGeMatrix3d::scaling(2.5);
    // The second matrix mirrors, which turns the sense of an arc or a bulge round.
    for (const OdGeMatrix3d& xform : {tilt, OdGeMatrix3d::scaling(OdGeScale3d(-1, 1, 1))})
        for (const OdDbCurvePtr& curve : std::initializer_list<OdDbCurvePtr>{
                 Line({1, 0, 0}, {2, 3, 4}), Arc({1, 1, 0}, 2, 5, 1), Hairpin(), HairpinOfVertices()})
        {
            const OdDbCurvePtr moved = curve->clone();
            ASSERT_EQ(moved->transformBy(xform), eOk);
            // 0.4 is off the middle on purpose: a curve that came out reversed would still agree
            // at 0.5.
            for (const double share : {0.0, 0.4, 1.0})
                EXPECT_EQ(At(moved, share), xform * At(curve, share)) << qPrintable(curve->isA()->name());
        }
}

TEST_F(CurveEntities, AStretchedCircleRefusesAndIsCopiedAsAnEllipse)
{
    const OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(3, 1, 1));
    const OdDbCirclePtr circle = Circle({1, 0, 0}, 1);
    EXPECT_EQ(circle->transformBy(stretch), eCannotScaleNonUniformly);
    EXPECT_EQ(Hairpin()->transformBy(stretch), eCannotScaleNonUniformly);

    // The copy is handed back as a general entity because its class may differ from the source's.
    // The circle spans x from 0 to 2, which the stretch makes 0 to 6, while y stays within -1 and
    // 1.
    OdDbEntityPtr copy;
    ASSERT_EQ(circle->getTransformedCopy(stretch, copy), eOk);
    EXPECT_EQ(Extents(copy), OdGeExtents3d({0, -1, 0}, {6, 1, 0}));
}

TEST_F(CurveEntities, APolylineCountsItsParameterInVertices)
{
    const OdDbPolylinePtr polyline = Hairpin();
    double param = 0;
    ASSERT_EQ(polyline->getParamAtPoint({15, 5, 0}, param), eOk);
    // The point is the middle of the segment between vertices 1 and 2.
    EXPECT_NEAR(param, 1.5, 1e-12);
    // (5, 5) lies between the two legs and not on the curve, so it has no parameter.
    EXPECT_EQ(polyline->getParamAtPoint({5, 5, 0}, param), eInvalidInput);

    OdGeVector3d derivative;
    ASSERT_EQ(polyline->getFirstDeriv(OdGePoint3d(4, 10, 0), derivative), eOk);
    // One unit of the parameter covers a whole segment, so the derivative on a straight leg is the
    // vector from its start to its end, here from (10, 10) to (0, 10).
    EXPECT_EQ(derivative, OdGeVector3d(-10, 0, 0));

    OdGePoint3d closest;
    // Without extension the answer stops at the start point; with it, the first leg runs on
    // backwards to (-5, 0).
    polyline->getClosestPointTo({-5, 1, 0}, closest);
    EXPECT_EQ(closest, OdGePoint3d());
    polyline->getClosestPointTo({-5, 1, 0}, closest, true);
    EXPECT_EQ(closest, OdGePoint3d(-5, 0, 0));

    polyline->setConstantWidth(2);
    // Half the width, 1, is added on all four sides, even at x = 0 where the open ends lie.
    EXPECT_EQ(Extents(polyline), OdGeExtents3d({-1, -1, 0}, {16, 11, 0}));
}

TEST_F(CurveEntities, AnArcFromGeometryKeepsItsEnds)
{
    // The arc passes through three points in a plane tilted about the x axis, so its angles have
    // to be measured in the entity's own axes. By symmetry the middle point lies at half the
    // parameter range.
    const OdGeCircArc3d geometry({1, 0, 0}, {0, 1, 1}, {-1, 0, 0});
    const OdDbCurvePtr arc = From(geometry);
    EXPECT_EQ(At(arc, 0), geometry.startPoint());
    EXPECT_EQ(At(arc, 0.5), OdGePoint3d(0, 1, 1));
}

TEST_F(CurveEntities, IntersectInSpaceWhenExtendedAndWhenOnlySeenTo)
{
    // The optional plane is passed on as a pack, so one helper reaches both overloads of the call,
    // with and without projection.
    const auto meet = [](const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect extend,
                         const auto&... plane) {
        OdGePoint3dArray points;
        first->intersectWith(second, extend, plane..., points);
        return points;
    };
    // At x = 13 the half circle has y = 5 - 4 = 1 and y = 5 + 4 = 9. The line ends at y = 5 and
    // reaches the second point only when the argument is extended.
    EXPECT_THAT(meet(Hairpin(), Line({13, -5, 0}, {13, 5, 0}), OdDb::kOnBothOperands),
                ElementsAre(OdGePoint3d(13, 1, 0)));
    EXPECT_THAT(meet(Hairpin(), Line({13, -5, 0}, {13, 5, 0}), OdDb::kExtendArg), SizeIs(2));

    const OdDbLinePtr above = Line({3, 0, 7}, {3, 9, 7});
    EXPECT_THAT(meet(above, Circle({}, 5), OdDb::kOnBothOperands), IsEmpty());
    // Projected along z, the line at height 7 crosses the circle at (3, 4). The point comes back
    // on the first operand, hence z = 7.
    EXPECT_THAT(meet(above, Circle({}, 5), OdDb::kOnBothOperands, OdGePlane({}, OdGeVector3d::kZAxis)),
                ElementsAre(OdGePoint3d(3, 4, 7)));
}

TEST_F(CurveEntities, VerticesFollowTheirPolylineIntoTheDatabaseAndReportThroughIt)
{
    // Appending the polyline has to bring its vertices along, since the next line asks for the id
    // of one.
    const OdDbObjectId id = Append(m_modelSpaceId, HairpinOfVertices());
    const OdDbObjectId firstVertex = Read<OdDb2dPolyline>(id)->vertexIterator()->objectId();
    EXPECT_EQ(Read<OdDbEntity>(firstVertex)->ownerId(), id);

    // Lives on the stack, so it must be taken off the database again before the test body ends.
    struct : OdStaticRxObject<OdDbDatabaseReactor>
    {
        void objectModified(const OdDbDatabase*, const OdDbObject* object) override
        {
            ids.push_back(object->objectId());
        }
        std::vector<OdDbObjectId> ids;
    } modified;
    m_db->addReactor(&modified);
    // Only the vertex is opened for writing; the polyline must still be reported as modified while
    // the reactor is attached.
    Edit<OdDbVertex>(firstVertex)->setPosition({-7, 0, 0});
    m_db->removeReactor(&modified);

    EXPECT_THAT(modified.ids, Contains(id));
    // An extents box kept from before the change would still begin at x = 0.
    EXPECT_EQ(Extents(Read<OdDbEntity>(id)), OdGeExtents3d({-7, 0, 0}, {15, 10, 0}));
}
} // namespace
