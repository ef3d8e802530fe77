#include "input/TrackerFixture.h"

#include <QTest>
#include <QToolTip>

using namespace testing;

namespace
{
/// The real pointer, moved by the system, so that each kind of window gets the enter and leave events that a user's
/// hand sets off. What follows the pointer must go with it and come back with it.
class PointerLeave : public WithParamInterface<Renderer>, public TrackerFixture
{
protected:
    PointerLeave() : TrackerFixture(GetParam())
    {
        m_line = Add(Line({-100, 0}, {100, 0}).Color(kRed));
        m_plain = Overlay();
        AdmitRealPointer();
    }

    void PointAt(const At& point) { QCursor::setPos(Canvas().mapToGlobal(Pixel(point))); }
    void PointOutside()
    {
        constexpr QPoint kAboveAndLeftOfTheWindow(-30, -30); // where no widget is
        QCursor::setPos(Canvas().mapToGlobal(kAboveAndLeftOfTheWindow));
    }

    bool ComesToShowThePlainDrawing()
    {
        return QTest::qWaitFor([&] { return Screen() == m_plain; });
    }
    bool ShowsCrosshairAt(const At& point)
    {
        constexpr QPoint kAlongUpperHair(0, -20);
        return HasColorAt(Pixel(point) + kAlongUpperHair, kBlack).Matches(Screen());
    }
    bool ShowsSnapMarkerAt(const At& point)
    {
        const QPoint corner(CWzOsnapPoint::GetOsnapSize(), CWzOsnapPoint::GetOsnapSize());
        return HasColorAt(Pixel(point) + corner, kGreen).Matches(Screen());
    }

    OdDbObjectId m_line;
    QImage m_plain;
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, PointerLeave,
                         Values(WindowRenderer(WzRenderer::Painter), WindowRenderer(WzRenderer::GLCore),
                                WindowRenderer(WzRenderer::GLGlsl), WindowRenderer(WzRenderer::GLFixed),
                                ImageWindowRenderer()),
                         PrintToStringParamName());

// It comes back to the pixel where it left, for which the toolkit reports no move.
TEST_P(PointerLeave, TheRolloverAndTheCrosshairGoWithThePointerAndComeBackWithIt)
{
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        PointAt({50, 2});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Input().GetSelectionPreviewData() == m_line; }));
        EXPECT_TRUE(ShowsCrosshairAt({50, 2}));
        EXPECT_TRUE(HasChangedAt(m_plain, {-50, 0})) << "lit";

        PointOutside();
        EXPECT_TRUE(ComesToShowThePlainDrawing());
        EXPECT_TRUE(Input().GetSelectionPreviewData().isNull());
    }
}

TEST_P(PointerLeave, TheSnapMarkerAndItsTipGoWithThePointerAndComeBackWithIt)
{
    Request({CWzOsnapPoint::kEnd});
    for (const At& point : {At(97, 2), At(98, 1)})
    {
        PointAt(point);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Input().GetTakenOsnapPoint() && QToolTip::isVisible(); }));
        EXPECT_TRUE(ShowsSnapMarkerAt({100, 0}));
        EXPECT_EQ(QToolTip::text(), "End point");

        PointOutside();
        EXPECT_TRUE(ComesToShowThePlainDrawing());
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }
}
