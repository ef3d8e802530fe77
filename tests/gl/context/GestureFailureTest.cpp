// Gestures in an OpenGL window whose picture cannot be shifted into place.

#include "gl/context/GLContextFixture.h"
#include "views/WzViewImpl.h"
#include "views/view/WzTabletViewOperation.h"

using namespace testing;

namespace
{
/// Far enough, at one unit to a pixel, that the shift of the gesture's picture fits in no pixel offset.
constexpr double kBeyondAnyOffset = 1e10;

class GestureFailure : public EveryGLRenderer
{
protected:
    GestureFailure()
    {
        Add(Line({-100.5, 0.5}, {100.5, 0.5}).Color(kRed));
        Render();
    }

    CWzViewImpl& Implementation() const { return static_cast<CWzViewImpl&>(View()); }
    CWzTabletViewOperation& Gesture() const { return *Implementation().GetTabletViewOperation(); }

    /// The gesture's first frame takes the camera of its picture.
    void StartGesture()
    {
        Gesture().Start();
        View().dolly(1, 0, 0);
        Render();
    }
};

INSTANTIATE_TEST_SUITE_P(, GestureFailure, ValuesIn(GLRenderers()), PrintToStringParamName());
} // namespace

TEST_P(GestureFailure, FrameThatFailsLeavesTheSceneUnlocked)
{
    StartGesture();
    View().dolly(kBeyondAnyOffset, 0, 0);
    Render();
    EXPECT_FALSE(CWzViewDrawContextImpl::IsSceneUpdatingLocked());
    EXPECT_FALSE(View().isValid());
    EXPECT_TRUE(Gesture().IsActive());

    View().dolly(-kBeyondAnyOffset, 0, 0);
    Gesture().Finish();
    Render();
    View().invalidate();
    EXPECT_THAT(Render(), HasColorAt(World(0, 0.5), kRed));
    EXPECT_TRUE(View().isValid());
}

TEST_P(GestureFailure, EndingBeyondThePictureDrawsTheViewAnew)
{
    StartGesture();
    View().dolly(kBeyondAnyOffset, 0, 0);
    Gesture().Finish();
    Render();
    EXPECT_FALSE(Gesture().HasAction());
    EXPECT_TRUE(View().isValid());

    View().dolly(-kBeyondAnyOffset, 0, 0);
    EXPECT_THAT(Render(), HasColorAt(World(0, 0.5), kRed));
}
