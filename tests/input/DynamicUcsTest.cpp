/*
 * Checks that the viewport's UCS turns to the flat face under the cursor while a point is
 * requested, and when it turns back. The fixture puts up a shaded cube and reads the UCS from the
 * viewport after each move, while pictures of the overlay show which face is outlined. No real
 * command runs: its end is announced to the editor's reactors by hand. An accepted point fixes the
 * UCS, so the tests of how commands end all begin by accepting one on the front face.
 */
#include "input/TrackerFixture.h"
#include "kernel/WzEditorReactor.h"

using namespace testing;

namespace
{
// The cube reaches from -50 to 50 on each axis: this point lies on the face with normal (0, -1,
// 0), the next on the one with normal (1, 0, 0), and the third outside the cube at z = 0.
const At kOnFront(10, -50, 20);
const At kOnRight(50, 10, 10);
const At kBeside(-170, 0, 0);

/// A shaded cube about the origin, seen from the front right.
class DynamicUcs : public EveryWindow
{
protected:
    DynamicUcs()
    {
        Add(SolidBox({-50, -50, -50}, {50, 50, 50}).Color(kYellow));
        // The mode is set on the database's viewport and on the graphics view alike.
        Viewport()->setRenderMode(OdDb::kGouraudShaded);
        View().setMode(OdGsView::kGouraudShaded);
        LookFrom({1, -2, 1});
        Overlay();
    }

    OdGePlane Ucs() const
    {
        OdGePoint3d origin;
        OdGeVector3d xAxis;
        OdGeVector3d yAxis;
        Viewport()->getUcs(origin, xAxis, yAxis);
        return {origin, xAxis, yAxis};
    }

    // The normal as a point, so that IsAt can compare it.
    At UcsNormal() const { return OdGePoint3d::kOrigin + Ucs().normal(); }

    /// The command goes on to ask for another point.
    OdGePoint3d AcceptPointOnFront()
    {
        // Connected before the click, so that a new request follows at once when the point is
        // accepted.
        QObject::connect(&Input(), &CWzHostInputManager::PointAccepted, [this] { Input().RequestPoint(); });
        Request();
        MoveTo(kOnFront + OdGeVector3d::kXAxis * 5);
        Click(kOnFront);
        return Database().getLASTPOINT();
    }

    void EndCommand(OdEdCommand command)
    {
        OdEdCommandContext context(&Database());
        odedRegCmds()->fire_commandEnded(&command, &context);
    }
};
} // namespace

TEST_P(DynamicUcs, FollowsTheFaceUnderTheCursorAndComesBackBesideTheSolid)
{
    MoveTo(kOnFront);
    EXPECT_THAT(UcsNormal(), IsAt({0, 0, 1})) << "outside a request";
    MoveTo(kBeside);
    const QImage plain = Overlay();

    Request();
    MoveTo(kOnFront);
    EXPECT_THAT(UcsNormal(), IsAt({0, -1, 0}));
    // This is the middle of the front face's top edge, and the next point the middle of the right
    // face's: only the face under the cursor is outlined.
    EXPECT_TRUE(HasChangedAt(plain, {0, -50, 50}));
    EXPECT_FALSE(HasChangedAt(plain, {50, 0, 50}));
    MoveTo({20, -50, 0});
    // The point lies on the plane of the face almost exactly, while its place within the plane is
    // only as fine as the pixels, hence the 1.5 below.
    EXPECT_NEAR(Input().GetPrimaryPoint().y, -50, 1e-9);
    EXPECT_THAT(Input().GetPrimaryPoint(), IsAt({20, -50, 0}, 1.5));

    MoveTo(kOnRight);
    EXPECT_THAT(UcsNormal(), IsAt({1, 0, 0}));
    EXPECT_TRUE(HasChangedAt(plain, {50, 0, 50}));

    MoveTo(kBeside);
    EXPECT_THAT(UcsNormal(), IsAt({0, 0, 1}));
    MoveTo(kBeside + OdGeVector3d::kXAxis * 5);
    EXPECT_NEAR(Input().GetPrimaryPoint().z, 0, 1e-9);
    EXPECT_EQ(Overlay(), plain);
}

TEST_P(DynamicUcs, AnAcceptedPointFixesTheUcsUntilTheCommandEnds)
{
    const OdGePoint3d accepted = AcceptPointOnFront();
    EXPECT_THAT(accepted, IsAt(kOnFront, 1.5));
    EXPECT_THAT(Ucs().pointOnPlane(), IsAt(accepted));
    MoveTo(kOnRight);
    MoveTo(kBeside);
    // The cursor has crossed another face and left the cube, yet points still fall on the plane y
    // = -50.
    EXPECT_NEAR(Input().GetPrimaryPoint().y, -50, 1e-9);

    // A transparent command runs inside another one, so its end must not restore the UCS; Escape
    // does.
    EndCommand(OdEdCommand("ZOOM", OdEdCommand::kTransparent));
    EXPECT_THAT(UcsNormal(), IsAt({0, -1, 0}));
    Key(Qt::Key_Escape);
    EXPECT_THAT(UcsNormal(), IsAt({0, 0, 1}));
    EXPECT_THAT(Ucs().pointOnPlane(), IsAt({0, 0, 0}));
}

TEST_P(DynamicUcs, EndingAnyOtherCommandPutsTheEarlierUcsBack)
{
    AcceptPointOnFront();
    EndCommand(OdEdCommand("_LINE"));
    EXPECT_THAT(UcsNormal(), IsAt({0, 0, 1}));
    EXPECT_THAT(Ucs().pointOnPlane(), IsAt({0, 0, 0}));
    MoveTo(kOnRight);
    EXPECT_THAT(UcsNormal(), IsAt({0, 0, 1})) << "the request is no longer tracked for";
}

TEST_P(DynamicUcs, TheUcsCommandKeepsTheFaceAndAFollowingViewportTurnsToIt)
{
    Viewport()->setUcsFollowMode(true);
    AcceptPointOnFront();
    EXPECT_THAT(OdGePoint3d::kOrigin + View().viewDir(), IsAt({0, -1, 0}));
    EndCommand(OdEdCommand("_CCS"));
    // Escape put the earlier UCS back in the test of the accepted point; after this command it
    // must not.
    Key(Qt::Key_Escape);
    EXPECT_THAT(UcsNormal(), IsAt({0, -1, 0}));
    EXPECT_TRUE(Viewport()->ucsFollowMode());
}

TEST_P(DynamicUcs, ACurvedFaceOfAnotherSolidLightsNothingAndSwitchingOffRestores)
{
    Add(SolidCylinder({-140, -60, -40}, 25, 80));
    const QImage plain = Overlay();
    Request();
    MoveTo(kOnFront);
    MoveTo({-140, -60, 0});
    // The UCS stays with the last flat face, though its outline is gone.
    EXPECT_THAT(UcsNormal(), IsAt({0, -1, 0}));
    EXPECT_EQ(Overlay(), plain);

    WzSettings().dynamicUcs = false;
    // Writing the setting directly tells nobody, so the change is announced by hand.
    OdEditorImplPtr(odedEditor())->fire_sysVarChanged(&Database(), "UCSDETECT");
    MoveTo(kOnRight);
    EXPECT_THAT(UcsNormal(), IsAt({0, 0, 1}));
}

WZ_RUN_IN_EVERY_WINDOW(DynamicUcs);
