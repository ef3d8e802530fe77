/*
 * Checks that a pass begun with the pick box option on is limited to a square around the cursor.
 */
#include "support/InputFixture.h"
#include "views/context/WzGsMetafileContext.h"

using PickBoxArea = InputFixture;

TEST_F(PickBoxArea, NarrowsAPassToTheSurroundingsOfTheCursor)
{
    LookAt({100, 0}, 2);
    Input().SetPrimaryPoint({110, 20, 0}, true);
    WzSettings().pickBox = 4;
    WzSettings().kernelOptions.Set(KernelOption::PickBoxActiveArea, true);

    CWzViewDrawInfo info;
    info.InitializeFromWzView(&View());
    CWzGsMetafileContext context;
    context.BeginUpdate(info);
    // Eye coordinates start at the target: x = 110 becomes 10, with 2 units to each side, and
    // depth stays unlimited.
    EXPECT_THAT(context.GetActiveAreaEye().minPoint(), IsAt({8, 18, -CWzViewDrawInfo::kUnboundedDepth}));
    EXPECT_THAT(context.GetActiveAreaEye().maxPoint(), IsAt({12, 22, CWzViewDrawInfo::kUnboundedDepth}));
    context.EndUpdate();
}
