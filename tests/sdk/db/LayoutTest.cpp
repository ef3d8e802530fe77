/*
 * These tests cover what depends on a view: which viewport is active in tiled model space and in a
 * layout, how a view is oriented and zoomed, how a viewport is clipped, and which layer overrides
 * and annotation scales hold in it. Viewports are appended to the paper space of the current
 * layout, while tiles are records in the viewport table.
 */
#include "DatabaseFixture.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"

#include <numbers>

namespace
{
class DbLayout : public DatabaseFixture
{
protected:
    OdDbObjectId AddViewport() { return Append(m_db->getPaperSpaceId(), OdDbViewport::createObject()); }
};
} // namespace

TEST_F(DbLayout, EachLayoutHasItsOwnActiveViewport)
{
    // The drawing already has a tile with number 2, so this second one of the same name becomes
    // number 3. The viewport table accepts the repeated name.
    const OdDbObjectId tile = AddRecord<OdDbViewportTableRecord>(m_db->getViewportTableId(), "*ACTIVE");
    const OdDbObjectId window = AddViewport();
    EXPECT_EQ(m_db->getCVPORT(), 2);
    m_db->setCVPORT(3);
    EXPECT_EQ(m_db->activeViewportId(), tile);
    // The window belongs to paper space and cannot become active while the tiles are in use.
    EXPECT_EQ(ErrorOf([&] { m_db->setActiveViewportId(window); }), eInvalidInput);

    m_db->setTILEMODE(false);
    const OdDbObjectId overall = Read<OdDbLayout>(m_db->currentLayoutId())->overallVportId();
    EXPECT_EQ(m_db->activeViewportId(), overall);
    // Numbers are counted per layout: 2 was a tile before and is the window here.
    m_db->setCVPORT(2);
    EXPECT_EQ(m_db->activeViewportId(), window);
    Edit(window)->erase();
    // Losing the active viewport makes the overall one of the layout active again.
    EXPECT_EQ(m_db->activeViewportId(), overall);

    const OdDbObjectId second = m_db->createLayout("Second");
    m_db->setCurrentLayout(second);
    // Going back to the tiles finds the one chosen earlier, and paper space still means the block
    // of the layout chosen last.
    m_db->setTILEMODE(true);
    EXPECT_EQ(m_db->activeViewportId(), tile);
    EXPECT_EQ(m_db->getPaperSpaceId(), Read<OdDbLayout>(second)->getBlockTableRecordId());
}

TEST_F(DbLayout, TwistAndUpVectorAgree)
{
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setViewTwist(std::numbers::pi / 2);
    // A quarter turn of twist carries the up vector from Y to X, so a positive twist turns it
    // clockwise as seen by the viewer.
    EXPECT_EQ(viewport->upVector(), OdGeVector3d::kXAxis);

    viewport->setViewDirection({0, -5, 0});
    viewport->setViewTwist(0);
    EXPECT_EQ(viewport->upVector(), OdGeVector3d::kZAxis);
    // The part along the view direction, here the 7, is dropped and the rest scaled to length one:
    // (3, 0, 4) / 5 is (0.6, 0, 0.8).
    viewport->setUpVector({3, 7, 4});
    EXPECT_EQ(viewport->upVector(), OdGeVector3d(0.6, 0, 0.8));
}

TEST_F(DbLayout, ZoomExtentsCentresTheDrawingAndKeepsTheProportions)
{
    AppendLine(m_modelSpaceId, {10, 10, 0}, {30, 110, 0});
    const OdDbViewportTableRecordPtr tile = Edit<OdDbViewportTableRecord>(m_db->activeViewportId());
    const double proportions = tile->viewWidth() / tile->viewHeight();
    tile->zoomExtents();
    // The line spans 20 by 100 units about (20, 60). The height decides the zoom: 100 plus a
    // margin of 2 gives 102, and the width follows from the proportions.
    EXPECT_EQ(tile->viewCenter(), OdGePoint2d(20, 60));
    EXPECT_NEAR(tile->viewHeight(), 102, 1e-9);
    EXPECT_NEAR(tile->viewWidth() / tile->viewHeight(), proportions, 1e-9);
}

TEST_F(DbLayout, ViewportFollowsItsClipCurve)
{
    const OdDbObjectId curve = AppendLine(m_db->getPaperSpaceId(), {}, {40, 30, 0});
    const OdDbObjectId id = AddViewport();
    Edit<OdDbViewport>(id)->setNonRectClipEntityId(curve);
    Edit<OdDbViewport>(id)->setNonRectClipOn();

    OdGeExtents3d extents;
    Read<OdDbViewport>(id)->getGeomExtents(extents);
    EXPECT_EQ(extents.maxPoint(), OdGePoint3d(40, 30, 0));
    // Without its curve the viewport cannot stay clipped, so erasing the curve switches the
    // clipping off.
    Edit(curve)->erase();
    EXPECT_FALSE(Read<OdDbViewport>(id)->isNonRectClipOn());
}

TEST_F(DbLayout, LayerOverridesHoldForOneViewportAndOneProperty)
{
    const OdDbObjectId first = AddViewport(), second = AddViewport();
    const OdDbLayerTableRecordPtr layer = Edit<OdDbLayerTableRecord>(m_db->getLayerZeroId());
    layer->setColor(OdCmColor(1, 2, 3), first);
    // Set without a viewport, the line weight belongs to the layer itself and shows through in the
    // first viewport, which overrides just the colour.
    layer->setLineWeight(OdDb::kLnWt050);
    EXPECT_EQ(layer->color(first), OdCmColor(1, 2, 3));
    EXPECT_EQ(layer->lineWeight(first), OdDb::kLnWt050);
    EXPECT_EQ(layer->color(second), layer->color());
    EXPECT_FALSE(layer->hasOverrides(second));
}

TEST_F(DbLayout, AnnotativeEntityIsSizedByTheScaleOfItsViewport)
{
    const OdDbAnnotationScalePtr fifth = OdDbAnnotationScale::create("1:5", 1, 5);
    const OdDbObjectId viewport = AddViewport();
    Edit<OdDbViewport>(viewport)->setAnnotationScale(fifth);
    const OdDbEntityPtr entity = Edit(AddLine());
    OdDbAnnotativeObjectPEPtr(entity)->setAnnotative(entity, true);

    // The entity does not support 1:5 yet. It still shows there, at the factor of the scale it
    // has, until the variable below hides it with a factor of 0.
    EXPECT_EQ(entity->annotationFactor(viewport), 1.0);
    m_db->setANNOALLVISIBLE(false);
    EXPECT_EQ(entity->annotationFactor(viewport), 0.0);

    const OdDbObjectContextInterfacePtr contexts = entity;
    EXPECT_EQ(contexts->addContext(entity, *fifth), eOk);
    // A scale with zero drawing units has no usable factor and is refused.
    EXPECT_EQ(contexts->addContext(entity, *OdDbAnnotationScale::create("broken", 1, 0)), eInvalidInput);
    // One paper unit stands for five drawing units, hence 5. A null viewport means the current
    // scale of the drawing, which gives 1.
    EXPECT_DOUBLE_EQ(entity->annotationFactor(viewport), 5.0);
    EXPECT_EQ(entity->annotationFactor(OdDbObjectId::kNull), 1.0);

    const OdDbEntityPtr copy = entity->clone();
    // The copy is left with 1:5 alone. Forced to show at scales it lacks, it takes its size from
    // that one, even with the variable off.
    contexts->removeContext(copy, *m_db->getCANNOSCALE());
    OdDbAnnotativeObjectPEPtr(copy)->setForceAnnoAllVisible(copy, true);
    EXPECT_DOUBLE_EQ(copy->annotationFactor(OdDbObjectId::kNull), 5.0);
}
