/*
 * Checks ray shooting, face queries and picking on solids small enough to work out every expected
 * number by hand. The ray tests go through Shoot, which turns a miss into an empty optional, or
 * call the utilities directly when the index or the ray parameters matter. Faces are addressed by
 * markers, and the picking test also needs a document, a model node and a sized view before it can
 * ask anything.
 */
#include "entry/WzGeomUtilsImpl.h"
#include "kernel/WzGsModel.h"
#include "kernel/WzSolids.h"
#include "support/HostFixture.h"
#include "support/SpyDevice.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Boxes and cylinders share this numbering. Marker 3 is the side at y = 0 on the cube, but the
// curved wall on the cylinder.
constexpr OdGsMarker kTop = 1, kBottom = 2, kFirstSide = 3;
constexpr OdGeVector3d kDown(0, 0, -1);

OdDbFullSubentPath Face(OdGsMarker index)
{
    return {OdDb::kFaceSubentType, index};
}

OdDb3dSolidPtr Box(const OdGePoint3d& min, const OdGePoint3d& max)
{
    const OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    solid->createBox(min, max);
    return solid;
}

OdDb3dSolidPtr Cylinder()
{
    const OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    solid->createCylinder({0, 0, 0}, 2, 5);
    return solid;
}

class Solids : public HostFixture
{
protected:
    std::optional<OdGePoint3d> Shoot(OdDbEntityPtr solid, const OdGePoint3d& origin, const OdGeVector3d& direction,
                                     double radius = 0)
    {
        OdGePoint3d hit;
        return m_utils.shootRayAgainstObject(solid, radius, origin, direction, m_faces, hit) ? std::optional(hit)
                                                                                             : std::nullopt;
    }

    CWzGeomUtilsImpl m_utils;
    const OdDb3dSolidPtr m_cube = Box({0, 0, 0}, {1, 1, 1});
    CWzGeomUtils::Subentities m_faces;
};

TEST_F(Solids, RayFindsTheTopFromInsideAndFromFarAbove)
{
    // The ray counts as a whole line. From z = 0.5 the top lies behind the origin, at parameter
    // -0.5, and is still reported because it comes first along the direction; from z = 10 it is at
    // 9.
    for (const OdGePoint3d origin : {OdGePoint3d(0.5, 0.5, 0.5), OdGePoint3d(0.5, 0.5, 10)})
    {
        EXPECT_EQ(Shoot(m_cube, origin, kDown), OdGePoint3d(0.5, 0.5, 1));
        int index = -1;
        OdGePoint3d hit;
        EXPECT_TRUE(m_utils.shootRayAgainstArrayObjects({m_cube}, 0, origin, kDown, index, m_faces, hit));
        EXPECT_EQ(hit, OdGePoint3d(0.5, 0.5, 1));
        EXPECT_EQ(index, 0);
    }
}

TEST_F(Solids, RayPassesThroughHolesAndNotchesUnlessItIsThickEnough)
{
    const OdDb3dSolidPtr bracket = OdDb3dSolid::createObject();
    // An L with arms 4 wide and a square hole from 1 to 3. The middle of the hole, (2, 2), is 1
    // away from its walls, so a ray of radius 0.9 slips through and one of 1.1 touches.
    bracket->createExtrusion({{{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 8}, {0, 8}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, 1);
    EXPECT_EQ(Shoot(bracket, {6, 2, 9}, kDown), OdGePoint3d(6, 2, 1));
    EXPECT_FALSE(Shoot(bracket, {6, 6, 9}, kDown));
    EXPECT_FALSE(Shoot(bracket, {2, 2, 9}, kDown, 0.9));
    EXPECT_TRUE(Shoot(bracket, {2, 2, 9}, kDown, 1.1));

    EXPECT_EQ(Shoot(Cylinder(), {9, 0, 1}, {-1, 0, 0}), OdGePoint3d(2, 0, 1));
    EXPECT_EQ(Shoot(Cylinder(), {1, 1, 9}, kDown), OdGePoint3d(1, 1, 5));
    EXPECT_FALSE(Shoot(Cylinder(), {9, 0, 6}, {-1, 0, 0}));
    // Inside the square around the cylinder but about 2.69 from its axis, so a test against the
    // extents alone would wrongly hit.
    EXPECT_FALSE(Shoot(Cylinder(), {1.9, 1.9, 9}, kDown));
}

TEST_F(Solids, SeveralBodiesAreHitNearestFirst)
{
    const std::vector solids{m_cube, Box({0, 0, 3}, {1, 1, 4})};
    int index = -1;
    OdGeDoubleArray parameters;
    EXPECT_TRUE(m_utils.shootRayAgainstSolids(solids, 0, {0.5, 0.5, 10}, kDown, index, m_faces, parameters));
    EXPECT_EQ(index, 1);
    // Distances from z = 10 down to the planes at 4, 3, 1 and 0: both crossings of the upper box,
    // then both of the cube.
    EXPECT_THAT(parameters, ElementsAre(6, 7, 9, 10));
    EXPECT_FALSE(m_utils.shootRayAgainstEntities({}, 0, {}, kDown, index, m_faces, parameters));
    // A miss must also overwrite the index left by the call before.
    EXPECT_EQ(index, -1);

    OdDbFullSubentPath face;
    OdGePoint3d hit;
    // Closest means first along the direction, not nearest to the origin. The origin lies on the
    // cube's bottom, yet the answer is the upper box's top at z = 4, parameter -4.
    EXPECT_EQ(WzSolids::findClosestSolidFlatFace(solids, {0.5, 0.5, 0}, kDown, 1e-4, face, hit), 1);
    EXPECT_EQ(hit, OdGePoint3d(0.5, 0.5, 4));
    // From the axis along x the line meets only the curved wall, and that is no flat face.
    EXPECT_EQ(WzSolids::findClosestSolidFlatFace({Cylinder()}, {0, 0, 1}, {1, 0, 0}, 1e-4, face, hit), -1);
}

TEST_F(Solids, FacesPointOutwardsAlsoAfterMirroring)
{
    for (const double xScale : {1.0, -1.0})
    {
        // The first round changes nothing and the second mirrors the cube to x from -1 to 0. The
        // corner at x = 0 lies in the mirror plane, so the same query points serve both rounds.
        ASSERT_EQ(m_cube->transformBy(OdGeMatrix3d::scaling({xScale, 1, 1})), eOk);
        for (const auto& [face, height] : {std::pair{kTop, 1.0}, {kBottom, 0.0}})
        {
            const OdGeVector3d outwards = face == kTop ? -kDown : kDown;
            OdGeVector3d normal, first, second;
            OdGePoint3d closest;
            EXPECT_TRUE(m_utils.GetNormalOfPlanarFace(m_cube, Face(face), normal));
            EXPECT_EQ(normal, outwards);
            EXPECT_TRUE(
                m_utils.GetClosestPointInFace({0, 0, height + 1e-6}, m_cube, Face(face), closest, first, second));
            // The two directions in the face must form a right-handed pair with the outward
            // normal, which a mirrored face breaks if its orientation is not turned back.
            EXPECT_EQ(first.crossProduct(second), outwards);
            EXPECT_FALSE(
                m_utils.GetClosestPointInFace({0, 0, height + 1e-4}, m_cube, Face(face), closest, first, second));
        }
    }
}

TEST_F(Solids, FlatFaceBecomesARegionOfItsEdges)
{
    OdDbFullSubentPathArray edges;
    EXPECT_TRUE(m_utils.GetEdgesFromFace(m_cube, Face(kTop), edges));
    ASSERT_THAT(edges, SizeIs(4));
    for (const OdDbFullSubentPath& edge : edges)
    {
        OdGeExtents3d box;
        m_cube->subentPtr(edge)->getGeomExtents(box);
        EXPECT_EQ(box.minPoint().z, 1);
    }

    const OdDbRegionPtr side = m_cube->subentPtr(Face(kFirstSide));
    OdGePlane plane;
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(side->getPlane(plane), eOk);
    EXPECT_EQ(plane.normal(), OdGeVector3d(0, -1, 0));
    EXPECT_EQ(side->explode(pieces), eOk);
    EXPECT_THAT(pieces, SizeIs(4));
    // Only a flat face can become a region; the cylinder's wall comes out as a surface.
    EXPECT_TRUE(Cylinder()->subentPtr(Face(kFirstSide))->isKindOf(OdDbSurface::desc()));
    // A box has six faces, so marker 7 finds nothing.
    EXPECT_TRUE(m_cube->subentPtr(Face(7)).isNull());
}

TEST_F(Solids, PickingFindsFacesFrontToBackAndTheEdgeUnderThePickBox)
{
    m_document.Add(m_cube);
    CWzGsNode* node = Database().GetGsModel()->CreateGsNode(m_cube);
    SpyDevice device;
    device.InitializeLayout(Database().modelLayoutId());
    device.Update(400, 400, false);
    CWzView* view = &device.View();
    // Two units across 400 pixels make 200 pixels a unit, with x from -0.5 to 1.5 in view. The
    // point at x = 1.2 below is thus visible but beside the cube.
    view->setView({0.5, 0.5, 5}, {0.5, 0.5, 0}, OdGeVector3d::kYAxis, 2, 2);

    OdGsMarkerArray markers;
    m_utils.SelectSubentsByPoint(view, node, {0.5, 0.5, 0}, markers);
    EXPECT_THAT(markers, ElementsAre(kTop, kBottom));
    // The array still holds two markers, so a pick that finds nothing has to empty it.
    m_utils.SelectSubentsByPoint(view, node, {1.2, 0.5, 0}, markers);
    EXPECT_THAT(markers, IsEmpty());

    OdGsMarker edge = 0;
    EXPECT_FALSE(m_utils.SelectEdgeOnFace(view, node, {0.5, 0.5, 1}, kTop, edge));
    // 0.01 beyond the edge at x = 1 is about two pixels, near enough for the pick box, while the
    // middle of the face is 100 pixels from any edge.
    ASSERT_TRUE(m_utils.SelectEdgeOnFace(view, node, {1.01, 0.5, 1}, kTop, edge));
    OdDbFullSubentPathArray paths;
    m_cube->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, edge, {}, {}, paths);
    OdGeExtents3d box;
    m_cube->subentPtr(paths.first())->getGeomExtents(box);
    EXPECT_EQ(box, OdGeExtents3d({1, 0, 1}, {1, 1, 1}));
}
} // namespace
