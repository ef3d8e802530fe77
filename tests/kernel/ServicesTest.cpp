/*
 * Tests small services one by one: strings, binary filing, the abort check of a regeneration,
 * profiling, driver facts, file search, boxes and tooltips. Several of them keep static state,
 * such as the set tick count, the profiling totals and the driver override. Tests that replace the
 * clock or the driver facts take that back at the end, so that later ones are not affected.
 */
#include "commands/WzToolTip.h"
#include "kernel/WzFiler.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzRegenAbortController.h"
#include "kernel/WzSpatialShape2d.h"
#include "kernel/WzSystemServices.h"
#include "os/WzTickCount.h"

#include <QBuffer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(String, CutsAndTrimsWithinTheText)
{
    EXPECT_EQ(CWzString("abc").left(-1), "");
    EXPECT_EQ(CWzString("abc").right(9), "abc");
    EXPECT_EQ(CWzString("abc").deleteChars(-1), "abc");
    // Only the newlines are named, so the blank before the letter stays and trimRight takes just
    // the one after it.
    EXPECT_EQ(CWzString("\n\n a ").trimLeft("\n").trimRight(), " a");
    EXPECT_EQ(CWzString("a").trimLeft(""), "a");
    // The gap between the two slashes gives no piece, while the blank inside the last piece is
    // kept.
    EXPECT_THAT(CWzString("a//b /").SplitW("/"), ElementsAre("a", "b "));
}

TEST(Filer, ReadsBackExactlyAndStaysFailedPastTheEnd)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    CWzFiler filer(&buffer);
    filer.WriteChar('T');
    // 0.1 shows any loss of precision and 1e300 does not fit a float, so the coordinates must be
    // stored as full doubles.
    filer.WritePoint3d({0.1, 1e300, -3});
    filer.WriteInt16(-2);
    buffer.seek(0);

    EXPECT_EQ(filer.ReadChar(), 'T');
    const OdGePoint3d point = filer.ReadPoint3d();
    EXPECT_THAT((std::array{point.x, point.y, point.z}), ElementsAre(0.1, 1e300, -3));
    EXPECT_FALSE(filer.HasFailed());

    // Only the two bytes of the Int16 are left, too few for four. The failure lasts: after the
    // rewind even the first character reads as 0.
    EXPECT_EQ(filer.ReadInt32(), 0);
    buffer.seek(0);
    EXPECT_EQ(filer.ReadChar(), 0);
    EXPECT_TRUE(filer.HasFailed());
}

namespace
{
// The fixture is itself the controller under test. It stands in for the user through m_userWaits
// and counts how often the controller asks.
class RegenAbort : public testing::Test, public CWzRegenAbortController
{
protected:
    ~RegenAbort() override { wzSetTickCount({}); }

    bool CheckRegenAbortRoutine() const override
    {
        ++m_timesAsked;
        return m_userWaits;
    }

    bool AbortsSoon() const
    {
        // The many calls make the answer independent of whether the controller looks at the clock
        // at each one.
        for (int check = 0; check < 100; ++check)
            CheckRegenAbort();
        return CheckRegenAbort();
    }

    mutable int m_timesAsked = 0;
    bool m_userWaits = false;
};
} // namespace

TEST_F(RegenAbort, AsksOncePerDelayAlsoAcrossTheTickWrap)
{
    wzSetTickCount(0xFFFFFFFE);
    AllowRegenAbort(true);
    ResetRegenAbort(false, 5);
    // The tick count wraps at 32 bits: from 0xFFFFFFFE to 2 is 4 ticks, still short of the delay
    // of 5, and at 3 the delay is reached. All the checks after that ask just once.
    wzSetTickCount(2);
    EXPECT_FALSE(AbortsSoon());
    EXPECT_EQ(m_timesAsked, 0);
    wzSetTickCount(3);
    EXPECT_FALSE(AbortsSoon());
    EXPECT_EQ(m_timesAsked, 1);
}

TEST_F(RegenAbort, HoldsUntilResetButNotWhileForbidden)
{
    AllowRegenAbort(true);
    m_userWaits = true;
    ASSERT_TRUE(CheckRegenAbort());
    // The user no longer waits, so what still reports an abort from here on is the controller's
    // memory of it.
    m_userWaits = false;
    {
        // Forbids aborts for as long as it lives, and its end brings the earlier state back with
        // the abort still pending.
        const CWzSaveRegenAbortState uninterrupted(*this);
        EXPECT_FALSE(AbortsSoon());
    }
    EXPECT_TRUE(CheckRegenAbort());
    ResetRegenAbort(false, 0);
    EXPECT_FALSE(AbortsSoon());
}

TEST(ProfilingTimer, CountsOnlyWhileProfiling)
{
    for (const bool on : {false, true, true, false})
    {
        CWzIncrementalTimerHelper::EnableProfiling(on);
        // Lives to the end of the loop body, so each pass is one call; the two passes with
        // profiling on make the 2 below.
        const CWzIncrementalTimerHelper timer(L"pass");
    }
    EXPECT_EQ(CWzIncrementalTimerHelper::TakeTotals().at("pass").calls, 2U);
    // Taking the totals has also cleared them.
    EXPECT_TRUE(CWzIncrementalTimerHelper::TakeTotals().empty());
}

TEST(DriverInfo, ProbesBothProfilesAndKeepsTheCurrentContext)
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create() && context.makeCurrent(&surface));

    EXPECT_TRUE(CWzGLDriverInfo::canUseCoreProfile());
    // A probe may have to make a context of its own current, and the caller's must be current
    // again afterwards.
    EXPECT_EQ(QOpenGLContext::currentContext(), &context);
    EXPECT_TRUE(CWzGLDriverInfo::isGeometryShaderSupported(kCoreProfile));
    EXPECT_FALSE(CWzGLDriverInfo::glRenderer().isEmpty());
    EXPECT_FALSE(CWzGLDriverInfo::glExtensions(kCoreProfile).empty());
}

TEST(DriverInfo, AnOverrideHidesTheDriverButNeverGivesAZeroLimit)
{
    // The facts not named here keep their defaults, which is why GLSL counts as unsupported. The
    // limit stays at 3 or more, enough for one triangle.
    CWzGLDriverInfo::Override(kCompatibilityProfile, CWzGLDriverInfo::Facts{.maxElemVertices = 0});
    EXPECT_FALSE(CWzGLDriverInfo::isGLSLSupported());
    EXPECT_GE(CWzGLDriverInfo::glMaxElemVertices(), 3);
    CWzGLDriverInfo::Override(kCompatibilityProfile, {});
    EXPECT_TRUE(CWzGLDriverInfo::isGLSLSupported());
}

TEST(SystemServices, FindsFilesInTheSearchFolders)
{
    const QTemporaryDir folder;
    QFile(folder.filePath("pens.txt")).open(QIODevice::WriteOnly);
    CWzSystemServices services;
    EXPECT_EQ(services.FindFile("pens.txt"), "");
    services.SetSearchFolders({QDir(folder.path())});
    EXPECT_EQ(services.FindFile("pens.txt"), CWzString(folder.filePath("pens.txt")));
    EXPECT_EQ(services.FindFile(""), "");
}

TEST(SpatialBoxes, GrowAndHalveAboutTheCentre)
{
    const OdGeExtents2d box({0, 0}, {4, 2});
    // Doubled about its centre (2, 1), the box is 8 by 4; the cube then takes the longer side for
    // both, so y runs from 1 - 4 to 1 + 4.
    EXPECT_EQ(makeCube(makeDouble(box)), OdGeExtents2d({-2, -3}, {6, 5}));
    EXPECT_EQ(makeHalf(box, 0, true), OdGeExtents2d({0, 0}, {2, 2}));
    EXPECT_EQ(makeHalf(box, 1, false), OdGeExtents2d({0, 1}, {4, 2}));
}

TEST(ToolTip, IsHiddenOnlyByAnUpdateOfItsOwnType)
{
    const CWzString text = CWzToolTip::getCalculatedPointTooltip({0, -12.5, 0});
    // The vector points down, yet the text gives 90 and not 270 degrees.
    EXPECT_EQ(text, "12.5000 < 90 deg");
    CWzToolTip::ShowToolTip(CWzToolTip::kOrtho, {}, text);
    CWzToolTip::UpdateToolTip(CWzToolTip::kPolar, {});
    EXPECT_EQ(CWzToolTip::GetText(), text);
    CWzToolTip::UpdateToolTip(CWzToolTip::kOrtho, {});
    EXPECT_EQ(CWzToolTip::GetType(), CWzToolTip::kNone);
}
