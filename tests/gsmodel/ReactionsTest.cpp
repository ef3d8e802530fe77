/*
 * Changes a drawing and checks what the graphics model shows afterwards and how much it had to
 * record again. The usual path is to add entities, render once so that the model has recorded
 * them, edit the database or call the model, then render again. Recordings() renders too and
 * leaves its picture in m_picture, and it returns the count of that pass alone, so an earlier
 * Render() takes first recordings out of the number. Beyond edits, the tests take in snapshots,
 * annotation scales, drawable overrules and the order in which a model and its database die.
 */
#include "ModelFixture.h"

#include "common/WzCustomEvent.h"
#include "gsmodel/WzGsLayerNode.h"
#include "kernel/WzSelectionSet.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"
#include "sdk/gi/OdGiDrawableOverrule.h"
#include "views/context/WzDrawModes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QScopedValueRollback>

namespace
{
TEST_F(GraphicsModel, OnlyWhatChangedIsRecordedAgain)
{
    // A grid of 100 by 100 short lines. Index 9999 gives column 99 and row 99, so the last line
    // runs from x = 147 to 149 at y = -41, clear of the ellipses and of the red line.
    for (int index = 0; index < 10000; ++index)
        Add(Counted(
            Line({index % 100 * 3.0 - 150, index / 100 - 140.0}, {index % 100 * 3.0 - 148, index / 100 - 140.0})));
    for (int index = 0; index < 100; ++index)
        Add(Counted(Ellipse({index * 3.0 - 150, 120}, {index * 3.0 - 140, 120}, 0.5)));
    const auto line = Add(Counted(Line({0, 20}, {50, 20}).Color(kRed)));
    // 10000 lines, 100 ellipses and the red line. The second call finds nothing changed and must
    // record nothing.
    EXPECT_EQ(Recordings(), 10101);
    EXPECT_EQ(Recordings(), 0);

    // Moves the line from y = 20 to y = 50, so the checks look at the old place as well as the new
    // one.
    Edit<OdDbLine>(line)->transformBy(OdGeMatrix3d::translation({0, 30, 0}));
    EXPECT_EQ(Recordings(), 1);
    EXPECT_THAT(m_picture, IsBlankAt(World(25, 20)));
    EXPECT_THAT(m_picture, HasColorAt(World(25, 50), kRed));

    Erase(line);
    EXPECT_THAT(Render(), IsBlankAt(World(25, 50)));
    Erase(line, false);
    EXPECT_THAT(Render(), HasColorAt(World(25, 50), kRed));

    // 100 is the number of ellipses: a regeneration of the view renews the curves, while the 10001
    // straight lines keep their recordings.
    Model().Regen(&View(), false);
    EXPECT_EQ(Recordings(), 100);
}

TEST_F(GraphicsModel, LayerIsFrozenOrRecolouredEverywhereOrInOneViewport)
{
    const auto layer = AddLayer(Database(), "walls", kRed);
    Add(Line({-10, 0}, {10, 0}).Layer(layer));
    const auto left = AddViewport({60, 100}, 80, 80);
    const auto right = AddViewport({160, 100}, 80, 80);
    ShowLayout(SheetId());
    // Halfway between the two viewport centres, so that one picture holds both.
    LookAt({110, 100});
    const QPoint inLeft = World(60, 100), inRight = World(160, 100);
    ASSERT_THAT(Render(), HasColorAt(inLeft, kRed));

    // With a viewport given, the colour is overridden for that viewport alone; the left one goes
    // on showing the layer's red.
    Edit<OdDbLayerTableRecord>(layer)->setColor(kBlue, right);
    EXPECT_THAT(Render(), testing::AllOf(HasColorAt(inLeft, kRed), HasColorAt(inRight, kBlue)));

    Edit<OdDbViewport>(left)->freezeLayersInViewport({layer});
    EXPECT_THAT(Render(), testing::AllOf(IsBlankAt(inLeft), HasColorAt(inRight, kBlue)));

    // The thaw in the left viewport comes first, so that the blank picture below can only be due
    // to the layer's own freeze.
    Edit<OdDbViewport>(left)->thawAllLayersInViewport();
    Edit<OdDbLayerTableRecord>(layer)->setIsFrozen(true);
    EXPECT_THAT(Render(), testing::AllOf(IsBlankAt(inLeft), IsBlankAt(inRight)));
    Edit<OdDbLayerTableRecord>(layer)->setIsFrozen(false);
    // The right viewport is blue again: its override has outlived the freeze and the thaw of the
    // layer.
    EXPECT_THAT(Render(), testing::AllOf(HasColorAt(inLeft, kRed), HasColorAt(inRight, kBlue)));
}

TEST_F(GraphicsModel, LayerMaskHoldsTheRecordsState)
{
    {
        // The inner block ends the edit before Render(), as the model can follow the record only
        // once it is closed.
        const auto zero = Edit<OdDbLayerTableRecord>(Database().getLayerZeroId());
        zero->setIsFrozen(true);
        zero->setIsOff(true);
        zero->setIsPlottable(false);
    }
    Render();
    // The whole mask is compared, so a bit too many fails the test just as a missing one does.
    EXPECT_EQ(static_cast<CWzGsLayerNode*>(wzGsNodeFromStub(Database().getLayerZeroId()))->GetMask(), 0x38000U);
}

TEST_F(GraphicsModel, SuppressedEntityLeavesThePictureAndARedrawIsRequested)
{
    struct Receiver : QObject
    {
        void customEvent(QEvent* event) override
        {
            // Keeps one entry for each redraw request, so the length of the list tells how many
            // were posted.
            if (event->type() == WzEvent::kRedrawRequest)
                documents.push_back(static_cast<CWzCustomEvent*>(event)->GetWzDocument());
        }
        std::vector<CWzDocument*> documents;
    } receiver;
    GetWzSystemServices()->SetEventReceiver(&receiver);

    // One is filed for all views and one for each.
    const OdDbObjectIdArray ids{Add(Line({0, 0}, {50, 0}).Color(kRed)), Add(Ellipse({0, 50}, {30, 50}, 0.5))};
    // Kept as the reference for the moment when the suppression has been lifted from both
    // entities.
    const QImage whole = Render();
    Model().RedrawEntities(ids, WzDrawMode::kSuppressed, 0);
    EXPECT_THAT(Render(), IsBlank());
    // The requests are posted, not sent, so they reach the receiver only here. Exactly one entry
    // is expected although two entities were suppressed.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_THAT(receiver.documents, testing::ElementsAre(&m_document));

    // The modes to switch on come before the modes to switch off. With the two swapped against the
    // call above, suppression is taken from the first entity, and the ellipse stays hidden until
    // ClearDisabledNodes().
    Model().RedrawEntity(ids[0].openObject(), 0, WzDrawMode::kSuppressed);
    EXPECT_THAT(Render(), HasColorAt(World(25, 0), kRed));
    Database().GetGsModel()->ClearDisabledNodes();
    EXPECT_EQ(Render(), whole);

    // A highlighted entity leaves the set when it is erased, and all leave it at a regeneration.
    Model().RedrawEntity(ids[0].openObject(), WzDrawMode::kHighlighted, 0);
    ASSERT_NE(Model().GetHighlightSet(), nullptr);
    EXPECT_TRUE(Model().GetHighlightSet()->IsMember(ids[0]));
    EXPECT_FALSE(Model().GetHighlightSet()->IsMember(ids[1]));
    Erase(ids[0]);
    EXPECT_FALSE(Model().GetHighlightSet()->IsMember(ids[0]));
    Erase(ids[0], false);
    // Restoring the erased line does not bring its highlight back by itself in this test; both are
    // highlighted anew, and the length of 2 shows that neither is counted twice.
    Model().RedrawEntities(ids, WzDrawMode::kHighlighted, 0);
    EXPECT_EQ(Model().GetHighlightSet()->GetLength(), 2U);
    Model().Regen(&View(), false);
    EXPECT_EQ(Model().GetHighlightSet()->GetLength(), 0U);
    // The mode is held in the node as well as in the set, and both must be cleared, or the entity
    // would look highlighted without being a member.
    EXPECT_EQ(Node(ids[0]).GetDrawModes() & WzDrawMode::kHighlighted, 0U);
}

TEST_F(GraphicsModel, SnapshotGivesTheSamePictureWithoutRecording)
{
    Add(Counted(Line({0, 0}, {50, 0})));
    Add(Counted(Text({-100, 40}, 20, "kept")));
    Add(Hatch(Rectangle({-100, -100}, {-20, -20}), "LINE", 40));
    Add(Insert(AddBlock(Database(), "part", {Counted(Circle({0, 0}, 20))}), {100, 50}));
    const QImage before = Render();

    QBuffer readOnly;
    // A device opened for reading refuses every write, which makes Serialize() meet a failing
    // stream.
    readOnly.open(QIODevice::ReadOnly);
    QDataStream failing(&readOnly);
    EXPECT_FALSE(Model().Serialize(failing));

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    ASSERT_TRUE(Model().Serialize(out));
    // Written once a pass: a second stream gets the keys and empty records.
    QByteArray repeated;
    QDataStream repeating(&repeated, QIODevice::WriteOnly);
    ASSERT_TRUE(Model().Serialize(repeating));
    EXPECT_LT(repeated.size(), bytes.size());
    Model().CleanUpSerializedData();
    {
        // A drawing with different contents has no matching keys, so its model must refuse the
        // bytes.
        CWzHostDocument other;
        other.Add(Line({0, 0}, {1, 1}));
        QDataStream foreign(bytes);
        EXPECT_FALSE(CWzGsModelImpl::Of(&other.Database())->Deserialize(foreign));
    }
    // A new stream starts at the first byte, wherever the refused reading stopped.
    QDataStream in(bytes);
    ASSERT_TRUE(Model().Deserialize(in));
    EXPECT_EQ(Recordings(), 0);
    EXPECT_EQ(m_picture, before);

    // A stream that ends inside its last record is refused, though every key matched.
    bytes.clear();
    QDataStream fresh(&bytes, QIODevice::WriteOnly);
    ASSERT_TRUE(Model().Serialize(fresh));
    // One byte is enough: the keys lie intact before it, and only the last record comes up short.
    bytes.chop(1);
    QDataStream shortened(bytes);
    EXPECT_FALSE(Model().Deserialize(shortened));
}

TEST_F(GraphicsModel, VariablesAndStylesRecordOnlyWhatDependsOnThem)
{
    const auto style = AddTrueTypeStyle(Database(), "sans");
    Add(Counted(Line({0, 0}, {50, 0})));
    Add(Counted(Point({0, 50})));
    Add(Counted(Text({0, -50}, 10, "standard")));
    Render();
    // A line, a point and a text hold no fill, so the call reports that nothing had to change.
    EXPECT_FALSE(Model().ApplyFILLMODEChanges(&View()));

    // Of the three counted entities, only the point depends on this variable.
    Database().setPDMODE(2);
    Model().ApplyPointStyleChanges(&View());
    EXPECT_EQ(Recordings(), 1);

    Add(Counted(Text({-90, -50}, 10, "one", style)));
    Add(Counted(Text({-90, -80}, 10, "two", style)));
    // Takes the first recordings of the two new texts out of the counts below.
    Render();
    // Switching bold on records the two texts of this style, setting the same font again records
    // none, and switching it off records both once more. The text in the standard style stays out
    // of every count.
    for (const auto& [bold, recordings] : {std::pair{true, 2}, {true, 0}, {false, 2}})
    {
        Edit<OdDbTextStyleTableRecord>(style)->setFont("DejaVu Sans", bold, false);
        EXPECT_EQ(Recordings(), recordings) << bold;
    }
}

TEST_F(GraphicsModel, NewAnnotationScaleReachesALockedLayerInModesTwoAndFour)
{
    const auto layer = AddLayer(Database(), "notes");
    Edit<OdDbLayerTableRecord>(layer)->setIsLocked(true);
    const auto id = Add(Text({0, 0}, 10, "note").Layer(layer));
    OdDbAnnotativeObjectPEPtr(id.openObject())->setAnnotative(Edit(id), true);
    Render();

    for (const short mode : {0, 1, 2, 3, 4})
    {
        WzSettings().annotationAutoScale = mode;
        // Each round needs a scale that the text cannot have yet, so modes 0 to 4 get 1:2 to 1:6.
        // A scale used twice could have been attached in an earlier round.
        const auto scale = OdDbAnnotationScale::create(QString("1:%1").arg(mode + 2), 1, mode + 2);
        Database().objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(scale);
        Database().setCANNOSCALE(scale);
        Model().ApplyCANNOSCALEChanges({});
        const OdDbObjectPtr text = id.openObject();
        EXPECT_EQ(OdDbObjectContextInterfacePtr(text)->hasContext(text, *scale), mode == 2 || mode == 4) << mode;
    }

    // A node that has let go of its object keeps its flags, but there is nothing left to scale.
    CWzGsEntityNodeImpl& node = Node(id);
    CWzGsModelImpl::ClearInconsistentNode(&node);
    // The annotative flag must still be set, or the node would be passed over for want of it and
    // the test would prove nothing about detachment.
    ASSERT_TRUE(node.HasFlag(kGsNodeDetached) && node.HasFlag(kGsNodeAnnotative));
    // The loop has left the mode at 4, in which an attached node did gain the new scale. That 1:9
    // does not arrive is therefore due to the detached node.
    const auto scale = OdDbAnnotationScale::create("1:9", 1, 9);
    Database().objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(scale);
    Database().setCANNOSCALE(scale);
    Model().ApplyCANNOSCALEChanges({});
    const OdDbObjectPtr text = id.openObject();
    EXPECT_FALSE(OdDbObjectContextInterfacePtr(text)->hasContext(text, *scale));
}

TEST_F(GraphicsModel, OverruledEntityDrawsOtherwiseAndIsNotShared)
{
    struct Hider : OdStaticRxObject<OdGiDrawableOverrule>
    {
        bool isApplicable(const OdRxObject* subject) const override
        {
            // Only red lines are overruled, which leaves the blue one as a control within the same
            // class.
            return OdDbEntityPtr(subject)->entityColor() == kRed;
        }
        // Draws nothing and reports the drawing as complete, so that the line's own drawing is not
        // used.
        bool worldDraw(const OdGiDrawable*, OdGiWorldDraw*) const override { return true; }
    } hider;
    OdDbLine::desc()->addX(OdGiDrawableOverrule::desc(), &hider);
    // The switch is global to the process; the rollback restores its former value at the end of
    // the test.
    const QScopedValueRollback overruling(OdRxOverrule::s_bIsOverruling, true);

    const auto red = Add(Line({0, 0}, {50, 0}).Color(kRed));
    const auto blue = Add(Line({0, 20}, {50, 20}).Color(kBlue));
    EXPECT_THAT(Render(), testing::AllOf(IsBlankAt(World(25, 0)), HasColorAt(World(25, 20), kBlue)));
    EXPECT_FALSE(Node(red).HasFlag(kGsNodeGroupable));
    EXPECT_TRUE(Node(blue).HasFlag(kGsNodeGroupable));
    // The class descriptor outlives this test but the hider does not, so it has to be taken off
    // before the scope ends.
    OdDbLine::desc()->delX(OdGiDrawableOverrule::desc());
}

TEST_F(GraphicsModel, ModelMayDieDisabledWithoutADatabaseOrAfterIt)
{
    std::unique_ptr<CWzGsModel> model(CreateModel(nullptr));
    model->SetEnabled(true);

    CWzDatabasePtr database = CWzDatabase::createObject();
    // The new model is created before reset() destroys the old one, which dies enabled and without
    // a database.
    model.reset(CreateModel(database));
    // A model that has not been enabled makes no nodes.
    EXPECT_EQ(model->CreateGsNode(database->getModelSpaceId().openObject()), nullptr);
    model.reset(CreateModel(database));
    // Adding a layer notifies whoever still listens to the database. The model replaced just above
    // must have signed off when it died, or this would reach a destroyed object.
    AddLayer(*database, "told to the second model only");

    model->SetEnabled(true);
    EXPECT_NE(model->CreateGsNode(database->getModelSpaceId().openObject()), nullptr);
    // Gives up the test's reference, so the database goes first. The model must have dropped its
    // nodes by then, and it is destroyed afterwards without a database to turn to.
    database.release();
    EXPECT_EQ(model->numNodes(), 0U);
}
} // namespace
