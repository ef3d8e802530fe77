/*
 * Tests drawing logic on databases made in memory: which document and block are active, how a
 * sheet's paper is laid out, and how curves are sampled, scaled and projected. The fixture gives
 * each test a fresh database with its sheet "Layout1", and the tests pass the entities added there
 * on by object id. The projection cases need no database and run from a plain table.
 */
#include "commands/WzLayoutControl.h"
#include "commands/WzObjectAnnotationContext.h"
#include "commands/WzXrefAnnotationObjectCache.h"
#include "kernel/WzCurvesHelper.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzPaperProperties.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class Drawing : public testing::Test
{
protected:
    // Appending makes the entity part of the database and yields the id by which the other calls
    // know it. The block record is opened for writing because its contents change.
    OdDbObjectId AddToSheet(OdDbEntity* entity) const
    {
        return OdDbBlockTableRecordPtr(m_database->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))
            ->appendOdDbEntity(entity);
    }

    OdDbObjectId AddCircle(double radius) const
    {
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setRadius(radius);
        return AddToSheet(circle);
    }

    CWzDatabasePtr m_database = CWzDatabase::createObject();
    // Found through m_database, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    OdDbObjectId m_sheet = m_database->findLayoutNamed("Layout1");
};
} // namespace

TEST_F(Drawing, AClosedDocumentIsNeitherActiveNorFound)
{
    CWzDocumentManager& documents = GetWzSystemServices()->GetDocumentManager();
    {
        // The document has a block of its own so that it is destroyed before the last two checks.
        // By then the manager must have dropped both the active pointer and the entry for the
        // database, or it would hand out a dangling pointer.
        CWzDocument document(m_database);
        documents.SetActiveDocument(&document);
        EXPECT_EQ(ACTIVE_DOCUMENT(), &document);
        EXPECT_EQ(documents.GetDocument(m_database), &document);
    }
    EXPECT_EQ(ACTIVE_DOCUMENT(), nullptr);
    EXPECT_EQ(documents.GetDocument(m_database), nullptr);
}

TEST_F(Drawing, TheActiveBlockIsTheSheetOnlyInItsOverallViewport)
{
    EXPECT_EQ(m_database->GetActiveBlockId(), m_database->getModelSpaceId());
    m_database->setCurrentLayout(m_sheet);
    EXPECT_EQ(m_database->GetActiveBlockId(), m_database->getPaperSpaceId());
    const OdDbObjectId viewport = AddToSheet(OdDbViewport::createObject());
    // The sheet is still the current layout; only the active viewport changes, and work inside
    // such a viewport goes to the model.
    m_database->setActiveViewportId(viewport);
    EXPECT_EQ(m_database->GetActiveBlockId(), m_database->getModelSpaceId());
}

TEST_F(Drawing, PaperFollowsMarginsRotationAndScale)
{
    const OdDbLayoutPtr layout = m_sheet.safeOpenObject(OdDb::kForWrite);
    layout->setPlotPaperSize(200, 100);
    layout->setMargins(1, 2, 3, 4);
    layout->setPlotRotation(OdDbPlotSettings::k90degrees);
    layout->setCustomPrintScale(1, 10);
    const OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    ASSERT_TRUE(CWzLayoutControl::LayoutSettings(m_sheet, settings));

    OdGePoint3dArray paper;
    OdGePoint3dArray printable;
    GetPaperProperties(settings, paper, printable);
    using Point = OdGePoint3d;
    // One paper unit is 10 drawing units and the quarter turn swaps the sides: 100 * 10 = 1000
    // across and 200 * 10 = 2000 up. Zero is the printable corner, so the paper starts at -20 and
    // -30, from the margins 2 and 3.
    EXPECT_THAT(paper, ElementsAre(Point(-20, -30, 0), Point(980, -30, 0), Point(980, 1970, 0), Point(-20, 1970, 0)));
    // Both margins of a direction come off: (100 - 2 - 4) * 10 = 940 across and (200 - 3 - 1) * 10
    // = 1960 up.
    EXPECT_THAT(printable, ElementsAre(Point(0, 0, 0), Point(940, 0, 0), Point(940, 1960, 0), Point(0, 1960, 0)));
}

TEST_F(Drawing, ARoundViewportIsSampledWithinTheDeviation)
{
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    AddToSheet(viewport);
    OdGePoint2dArray points;
    EXPECT_FALSE(WzCurvesHelper::CalculateSamplePoints(viewport, points, 0.01));

    // The clip entity is what gives the viewport its round outline; without one there was nothing
    // to sample above.
    viewport->setNonRectClipEntityId(AddCircle(10));
    ASSERT_TRUE(WzCurvesHelper::CalculateSamplePoints(viewport, points, 0.01));
    const OdGeVector2d closingChordMiddle = (points.front().asVector() + points.back().asVector()) / 2;
    // The middle of a chord lies inside the circle by the deviation, at most 0.01 of the radius
    // 10. The upper limit fails if the first point is repeated at the end, as the middle would
    // then lie on the circle itself.
    EXPECT_THAT(closingChordMiddle.length(), testing::AllOf(testing::Ge(9.99), testing::Lt(10 - 1e-6)));
}

TEST_F(Drawing, ObjectsOfAnExternalReferenceReceiveTheHostsScale)
{
    const OdDbObjectId id = AddCircle(1);
    EXPECT_FALSE(CWzObjectAnnotationContext::IsAnnotative(id));
    OdDbAnnotativeObjectPEPtr(id.openObject())->setAnnotative(id.openObject(OdDb::kForWrite), true);
    EXPECT_TRUE(CWzObjectAnnotationContext::IsAnnotative(id));

    const CWzDatabasePtr host = CWzDatabase::createObject();
    CWzXrefAnnotationObjectCache cache;
    // The cache must collect the object and the wanted scale first, because the next call is fed
    // from what it holds for this database. Here m_database plays the external drawing and host
    // the one that refers to it.
    cache.AddXrefAnnoObjects(m_database, id, OdDbAnnotationScale::create("1:50", 1, 50));
    EXPECT_TRUE(cache.AddScaleIntoXrefAnnoObjects(host, m_database, cache.GetXrefAnnoObjects(m_database),
                                                  cache.GetXrefScaleToAdd(m_database), host->getModelSpaceId()));
    EXPECT_THAT(CWzObjectAnnotationContext(id).GetScales(CWzObjectAnnotationContext::kObjectScales),
                ElementsAre("1:1", "1:50"));
}

TEST(CurveProjection, KeepsChangesOrCollapsesACircle)
{
    using namespace WzCurvesHelper;
    const struct
    {
        OdGeCircArc3d circle;
        ProjectionKind kind;
        // Empty where no curve is left, as for the last circle, which is seen edge on.
        std::optional<OdGe::EntityId> type;
    } cases[] = {
        {{{1, 2, 3}, {0, 0, 1}, 1}, kUnchanged, OdGe::kCircArc3d},
        {{{1, 2, 9}, {0, 0, 1}, 1}, kProjected, OdGe::kCircArc3d},
        {{{1, 2, 9}, OdGeVector3d(0, 1, 1).normal(), 1}, kProjected, OdGe::kEllipArc3d},
        {{{1, 2, 9}, {1, 0, 0}, 1}, kCollapsed, {}},
    };
    const OdGePlane plane({0, 0, 3}, OdGeVector3d::kZAxis);
    for (const auto& [circle, expectedKind, type] : cases)
    {
        std::unique_ptr<OdGeCurve3d> result;
        // No case expects this value, so a call that leaves the kind unset is noticed.
        ProjectionKind kind = kNotProjected;
        ASSERT_TRUE(ProjectGeObject(circle, plane, OdGeVector3d::kZAxis, result, kind));
        EXPECT_EQ(kind, expectedKind);
        ASSERT_EQ(result ? std::optional(result->type()) : std::nullopt, type);
        // A point of the circle, dropped along z to the plane at height 3, must lie on the
        // projected curve. This catches a result of the right type in the wrong place.
        const OdGePoint3d sample = circle.evalPoint(1);
        EXPECT_TRUE(!result || result->isOn({sample.x, sample.y, 3}, 1e-6));
    }
}
