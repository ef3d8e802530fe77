#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "sdk/gi/GiFixture.h"
#include "sdk/gi/OdGiPalettes.h"

#include <QBuffer>

namespace GiTest
{
namespace
{
class GiVectorizer : public GiFixture
{
protected:
    OdDbObjectId AddLayer(const OdString& name, int colorIndex)
    {
        const OdDbObjectId id = AddRecord<OdDbLayerTableRecord>(m_db->getLayerTableId(), name);
        Edit<OdDbLayerTableRecord>(id)->setColorIndex(colorIndex);
        return id;
    }

    OdDbObjectId AddLinetype(const std::vector<double>& dashes)
    {
        const OdDbObjectId id = AddRecord<OdDbLinetypeTableRecord>(m_db->getLinetypeTableId(), "Pattern");
        Edit<OdDbLinetypeTableRecord>(id)->setDashes(dashes);
        return id;
    }

    std::vector<int> DrawnColors()
    {
        std::vector<int> colors;
        for (const Stroke& stroke : DrawModel().strokes)
            colors.push_back(stroke.traits.color());
        return colors;
    }
};

OdPsPlotStyleTablePtr LoadTable(QByteArray text)
{
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return OdPsPlotStyleServicesPtr(odrxDynamicLinker()->loadModule("PlotStyleServices"))->loadPlotStyleTable(buffer);
}

TEST_F(GiVectorizer, CircleInNestedBlocksArrivesInPlaceInItsBlocksColor)
{
    const OdDbObjectId inner = AddBlock("inner");
    const OdDbObjectId outer = AddBlock("outer");
    const auto circle = OdDbCircle::createObject();
    circle->setCenter({1, 0, 0});
    circle->setRadius(1);
    circle->setColorIndex(OdCmEntityColor::kACIbyBlock);
    Append(inner, circle);
    const auto nested = Insert(inner, outer);
    nested->setRotation(OdaPI2);
    nested->setScaleFactors(OdGeScale3d(3));
    nested->setColorIndex(OdCmEntityColor::kACIbyBlock);
    const auto reference = Insert(outer, m_modelSpaceId);
    reference->setPosition({10, 20, 0});
    reference->setColorIndex(OdCmEntityColor::kACIGreen);

    ASSERT_EQ(DrawModel().strokes.size(), 1U);
    const Stroke& ring = m_collector.strokes.front();
    EXPECT_EQ(ring.traits.color(), OdCmEntityColor::kACIGreen);
    EXPECT_EQ(ring.points.front(), ring.points.back());
    const OdGePoint3d center(10, 23, 0);
    for (std::size_t i = 1; i < ring.points.size(); ++i)
    {
        EXPECT_NEAR(ring.points[i].distanceTo(center), 3, 1e-9);
        EXPECT_NEAR(ring.points[i].lerp(ring.points[i - 1], 0.5).distanceTo(center), 3, Vectorizer::kDeviation);
    }

    nested->setScaleFactors({3, 1, 1});
    EXPECT_TRUE(DrawModel().Extents().isEqualTo({{9, 20, 0}, {11, 26, 0}}, Vectorizer::kDeviation * 2));
}

TEST_F(GiVectorizer, LayerZeroFollowsTheReferenceAndOnlyFreezingHidesTheWholeBlock)
{
    const OdDbObjectId red = AddLayer("red", 1);
    const OdDbObjectId blue = AddLayer("blue", 5);
    const OdDbObjectId block = AddBlock("block");
    AppendLine(block);
    Edit(AppendLine(block))->setLayer(blue);
    Insert(block, m_modelSpaceId)->setLayer(red);
    Edit(AddLine())->setColorIndex(OdCmEntityColor::kACIbyBlock);

    EXPECT_THAT(DrawnColors(), testing::ElementsAre(1, 5, 7));
    Edit<OdDbLayerTableRecord>(red)->setIsOff(true);
    EXPECT_THAT(DrawnColors(), testing::ElementsAre(5, 7));
    Edit<OdDbLayerTableRecord>(red)->setIsFrozen(true);
    EXPECT_THAT(DrawnColors(), testing::ElementsAre(7));
    m_vectorizer.setControlFlags(Vectorizer::kDrawLayerOff | Vectorizer::kDrawLayerFrozen);
    EXPECT_THAT(DrawnColors(), testing::ElementsAre(1, 5, 7));
}

TEST_F(GiVectorizer, BlockThatContainsItselfIsCutOff)
{
    const OdDbObjectId block = AddBlock("loop");
    AppendLine(block);
    Insert(block, block);
    Insert(block, m_modelSpaceId);
    EXPECT_EQ(DrawModel().strokes.size(), 1U);
}

TEST_F(GiVectorizer, DrawableThatThrowsLeavesNoStateBehind)
{
    struct Failing : OdGiDrawable
    {
        bool subWorldDraw(OdGiWorldDraw* draw) const override
        {
            draw->subEntityTraits().setColor(1);
            draw->geometry().pushModelTransform(OdGeMatrix3d::scaling(2));
            throw OdError(eInvalidInput);
        }
    };
    const OdStaticRxObject<Failing> failing;
    EXPECT_THROW(m_vectorizer.draw(&failing), OdError);
    EXPECT_EQ(m_vectorizer.getModelToWorldTransform(), OdGeMatrix3d::kIdentity);
    EXPECT_EQ(m_vectorizer.color(), OdCmEntityColor::kACIforeground);
    EXPECT_EQ(m_vectorizer.currentGiPath(), nullptr);
}

TEST_F(GiVectorizer, DashedLineArrivesAsDashesAndWholeWithTheLinetyperOff)
{
    const OdDbObjectId layer = AddLayer("dashed", 1);
    Edit<OdDbLayerTableRecord>(layer)->setLinetypeObjectId(AddLinetype({1, -0.5, 0, -0.5}));
    m_db->setLTSCALE(2);
    Edit(AppendLine(m_modelSpaceId, {0, 0, 0}, {9, 0, 0}))->setLayer(layer);
    AppendLine(m_modelSpaceId, {20, 0, 0}, {29, 0, 0});

    EXPECT_EQ(DrawModel().SpansInX(), (Spans{{0, 2}, {3, 3}, {4, 6}, {7, 7}, {8, 9}, {20, 29}}));
    m_vectorizer.linetyper()->disable();
    EXPECT_EQ(DrawModel().SpansInX(), (Spans{{0, 9}, {20, 29}}));
}

TEST_F(GiVectorizer, DashesAreOnlyMadeWhereTheyCanBeSeen)
{
    const OdDbObjectId linetype = AddLinetype({60, -40});
    const OdDbObjectId line = AppendLine(m_modelSpaceId, {-1e12, 0, 0}, {1e12, 0, 0});
    Edit(line)->setLinetype(linetype);
    EXPECT_THAT(DrawModel().strokes.size(), testing::AllOf(testing::Gt(20U), testing::Lt(100U)));

    Edit(line)->setLinetypeScale(1e-9);
    EXPECT_EQ(DrawModel().strokes.size(), 1U);

    Pass([&](OdGiBaseVectorizer& vectorizer) {
        vectorizer.setLineType(linetype);
        vectorizer.xline({1e9, 0, 0}, {1e9 + 1, 0, 0});
    });
    EXPECT_THAT(m_collector.SpansInX(), testing::Contains(std::pair(-100.0, -40.0)));
    EXPECT_LT(m_collector.strokes.size(), 100U);
}

TEST_F(GiVectorizer, LinetypeDrawsItsTextInTheGap)
{
    const OdDbObjectId linetype = AddLinetype({4, -3});
    Edit<OdDbLinetypeTableRecord>(linetype)->setTextAt(0, "T");
    Edit<OdDbLinetypeTableRecord>(linetype)->setShapeScaleAt(0, 2);
    Edit(AppendLine(m_modelSpaceId, {0, 0, 0}, {6, 0, 0}))->setLinetype(linetype);

    const OdGeExtents3d box = DrawModel().Extents();
    EXPECT_NEAR(box.maxPoint().y, 2, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, 5.5, 0.5);
}

TEST_F(GiVectorizer, PlotStyleReplacesOnlyWhatItNames)
{
    struct Context : OdGiContextForDbDatabase
    {
        Context()
        {
            m_pPlotStyleTable = LoadTable("plotstyles color # pens\n1 color=0,0,9 linetype=2\n* lineweight=1.5");
        }
    };
    OdStaticRxObject<Context> context;
    m_vectorizer.setContext(&context);
    m_vectorizer.setLineWeight(OdDb::kLnWt050);

    m_vectorizer.setColor(1);
    EXPECT_EQ(m_vectorizer.effectivePlotStyle().color(), OdCmEntityColor(0, 0, 9));
    EXPECT_EQ(m_vectorizer.effectivePlotStyle().linetype(), OdPs::kLtpDotted);
    EXPECT_DOUBLE_EQ(m_vectorizer.effectivePlotStyle().lineweight(), 0.5);
    m_vectorizer.setColor(2);
    EXPECT_EQ(m_vectorizer.effectivePlotStyle().color().colorIndex(), 2);
    EXPECT_DOUBLE_EQ(m_vectorizer.effectivePlotStyle().lineweight(), 1.5);

    EXPECT_TRUE(LoadTable("plotstyles named\nThin lineweight=0.1")->plotStyleAt(OdString("thin")));
    for (const char* malformed :
         {"", "pens", "plotstyles color\n0", "plotstyles color\n1 color=1,2", "plotstyles color\n1 fill=5",
          "plotstyles named\nx lineweight=nan", "plotstyles named\nx y=1"})
        EXPECT_TRUE(LoadTable(malformed).isNull()) << malformed;
}

TEST(GiPalettes, SuitTheirBackgrounds)
{
    EXPECT_EQ(odcmAcadPalette(0x000000)[1], 0x0000FFU);
    EXPECT_EQ(odcmAcadPalette(0x302821)[7], 0xFFFFFFU);
    EXPECT_EQ(odcmAcadPalette(0xFFFFFF)[7], 0x000000U);
    EXPECT_EQ(odcmAcadPlotPalette()[7], 0x000000U);
    EXPECT_EQ(odcmAcadPlotPalette()[18], odcmAcadDarkPalette()[18]);
    EXPECT_EQ(odcmAcadLightPalette()[18] & 0xFF, 0xFFU);
}
} // namespace
} // namespace GiTest
