#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "sdk/gs/OdDbAbstractViewportData.h"
#include "sdk/gs/OdGsBaseVectorizer.h"
#include "sdk/gs/OdGsNode.h"

#include <gmock/gmock.h>

namespace
{
class Segment : public OdStaticRxObject<OdGiDrawable>
{
protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        const OdGePoint3d ends[] = {{10, 0, 20}, {20, 0, 30}};
        draw->geometry().polyline(2, ends);
        return true;
    }
};

TEST(GsVectorizer, DeliversWhatItsViewSeesInPixels)
{
    struct Collector : OdGiGeometrySimplifier
    {
        using OdGiGeometrySimplifier::polylineOut;
        void polylineOut(OdInt32 count, const OdGePoint3d* given) override { points.assign(given, given + count); }
        std::vector<OdGePoint3d> points;
    } collector;
    Segment segment;
    OdStaticRxObject<OdGsBaseVectorizeViewDef> vectorizer;
    vectorizer.setView({10, -1, 20}, {10, 0, 20}, OdGeVector3d::kZAxis, 100, 80);
    vectorizer.setViewport(OdGsDCRect({0, 800}, {1000, 0}));
    vectorizer.add(&segment, nullptr);
    vectorizer.setEyeToOutputTransform(vectorizer.eyeToScreenMatrix());
    collector.setDrawContext(&vectorizer);
    vectorizer.output().setDestGeometry(collector);

    vectorizer.beginViewVectorization();
    vectorizer.display(false);
    vectorizer.endViewVectorization();
    EXPECT_THAT(collector.points, testing::ElementsAre(OdGePoint3d(500, 400, 0), OdGePoint3d(600, 300, 0)));
    EXPECT_DOUBLE_EQ(vectorizer.deviation(kOdGiMaxDevForCircle, {}), 0.05);
}

TEST(GsView, ConvertsLineweightsByScaleOrByTable)
{
    OdStaticRxObject<OdGsViewImpl> view;
    EXPECT_EQ(view.lineweightToPixels(OdDb::kLnWt211), 1);

    view.setLineweightToDcScale(0.1181);
    EXPECT_EQ(view.lineweightToPixels(OdDb::kLnWt050), 6);
    EXPECT_NEAR(view.lineweightToPixels(0.5), 5.905, 1e-9);

    const std::uint8_t widths[] = {0, 2, 3, 4};
    view.setLineweightEnum(4, widths);
    EXPECT_EQ(view.lineweightToPixels(OdDb::kLnWtByLayer), 1);
    EXPECT_EQ(view.lineweightToPixels(OdDb::kLnWt009), 3);
    EXPECT_EQ(view.lineweightToPixels(OdDb::kLnWt211), 4);
}

TEST(GsModel, NodesOutliveTheirDrawablesAndDrawablesTheirModel)
{
    Segment survivor;
    OdStaticRxObject<OdGsBaseModel> model;
    auto* orphan = [&] {
        Segment mortal;
        auto* node = new OdGsNode(&model, &mortal);
        node->setToDrawable(&mortal);
        return node;
    }();
    (new OdGsNode(&model, &survivor))->setToDrawable(&survivor);

    EXPECT_EQ(model.firstNode(), orphan);
    EXPECT_EQ(orphan->drawable(), nullptr);
    EXPECT_EQ(orphan->nextNode(), survivor.gsNode());

    model.detachAll();
    EXPECT_EQ(model.numNodes(), 0u);
    EXPECT_EQ(survivor.gsNode(), nullptr);
}

TEST(AbstractViewportData, ZoomsATwistedRecordOntoAnEyeBox)
{
    const OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setViewTwist(OdaPI2);
    record->setViewWidth(2);
    const OdGeBoundBlock3d box({10, 0, 0}, {30, 4, 0});
    const OdGePoint3d center = record->eyeToWorld() * box.center();

    ASSERT_TRUE(OdAbstractViewPEPtr(record)->zoomExtents(record, &box, 1.5));
    EXPECT_EQ(record->viewTarget(), center);
    EXPECT_NEAR(record->viewTwist(), OdaPI2, 1e-12);
    EXPECT_DOUBLE_EQ(record->viewWidth(), 30);
    EXPECT_DOUBLE_EQ(record->viewHeight(), 15);
}

TEST(AbstractViewportData, ViewportIsPlottedByItsOwnShadingAndItsLayoutsTransparency)
{
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    const OdDbLayoutPtr layout = database->findLayoutNamed("Layout1").safeOpenObject(OdDb::kForWrite);
    layout->setPlotTransparency(true);
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setShadePlot(OdDbPlotSettings::kHidden);
    OdDbBlockTableRecordPtr(layout->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite))
        ->appendOdDbEntity(viewport);

    const OdDbAbstractViewportDataPtr data = viewport;
    EXPECT_TRUE(OdDbAbstractPlotDataPtr(data->plotDataObject(viewport))->plotTransparency());
    const OdDbViewTableRecordPtr plotted = OdDbViewTableRecord::createObject();
    EXPECT_TRUE(data->applyPlotSettings(plotted, viewport));
    EXPECT_EQ(plotted->renderMode(), OdDb::kHiddenLine);
}
} // namespace
