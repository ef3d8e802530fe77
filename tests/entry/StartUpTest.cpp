/*
 * Checks what a library session sets up and takes down, and what the hooks hand out while it runs.
 * The first tests open their own sessions because they look at the state before, after or around
 * one. The later ones use the host fixture and need the session it keeps running.
 */
#include "commands/WzRenderBaseGate.h"
#include "gsmodel/underlay/WzPDFCache.h"
#include "kernel/WzGsModel.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/gi/CWzGiExtension.h"
#include "sdk/gs/OdGsBaseVectorizer.h"
#include "sdk/gs/WzGsExtension.h"
#include "support/HostFixture.h"

namespace
{
TEST(StartUp, SessionLeavesNothingBehindAndCanBeRepeated)
{
    // The second round shows that the first left the library able to start again.
    for (int round = 0; round < 2; ++round)
    {
        {
            const CWzHostSession session;
            EXPECT_TRUE(GetWzGiExtension() && GetWzGsExtension() && GetWzRenderBaseGate() && GetPDFCache() &&
                        GetPDFHandler());
        }
        EXPECT_FALSE(GetWzGiExtension() || GetWzGsExtension() || GetWzRenderBaseGate() || GetPDFCache() ||
                     GetPDFHandler());
        EXPECT_THROW(CWzViewImpl::createObject(), OdError);
    }
}

TEST(StartUp, DropsASpatialIndexHookAndOnlyAConstructedGateIsRegistered)
{
    CWzSiExtension foreign;
    // Set before the session begins, so that starting up has to drop it.
    SetWzSiExtension(&foreign);
    const CWzHostSession session;
    EXPECT_EQ(GetWzSiExtension(), nullptr);

    CWzRenderBaseGate* const original = GetWzRenderBaseGate();
    {
        const CWzRenderBaseGateImpl second;
        EXPECT_EQ(GetWzRenderBaseGate(), &second);
        // Only the ordinary constructor registers the object. If the copy did so too, the hook
        // would point to it here.
        const CWzRenderBaseGateImpl copy(second);
        EXPECT_EQ(GetWzRenderBaseGate(), &second);
    }
    // Both inner gates are gone by now, so the session's own gate has to be in place again before
    // the session ends.
    SetWzRenderBaseGate(original);
}

using RunningLibrary = HostFixture;

TEST_F(RunningLibrary, GsHookMakesTheLibrarysOwnObjects)
{
    CWzGsExtension& hook = *GetWzGsExtension();
    EXPECT_TRUE(CWzViewImpl::cast(hook.CreateView()));
    EXPECT_TRUE(CWzBitmapDevice::cast(hook.CreateVectorizeDevice()));
    EXPECT_TRUE(dynamic_cast<CWzGsModel*>(hook.CreateGsModel().get()));

    const OdStaticRxObject<OdGsBaseVectorizeViewDef> foreign;
    EXPECT_EQ(hook.GetPalette(&foreign), nullptr);
}

TEST_F(RunningLibrary, CachedExtentsFollowEditsWithoutADisplayDevice)
{
    const OdDbObjectId first = AddLine({0, 0, 0}, {3, 4, 0});
    const OdDbObjectId second = AddLine({10, 0, 0}, {10, 1, 0});
    const CWzBitmapDeviceImplPtr device = m_document.CreateBitmapDevice();
    device->onSize(OdGsDCRect({0, 300}, {400, 0}));
    CWzView& view = *device->GetActiveWzView();
    view.setViewport(OdGsDCRect({0, 300}, {400, 0}));
    EXPECT_EQ(view.GetRealExtents(), OdGeExtents3d({0, 0, 0}, {10, 4, 0}));

    // Moving the end from y = 4 to 9 must invalidate the extents cached by the call above.
    Edit<OdDbLine>(first)->setEndPoint({3, 9, 0});
    EXPECT_EQ(view.GetRealExtents(), OdGeExtents3d({0, 0, 0}, {10, 9, 0}));

    OdGeExtents3d extents;
    EXPECT_EQ(GetWzRenderBaseGate()->GetExtents({first, second}, extents, true), kWzNormal);
    EXPECT_EQ(extents, OdGeExtents3d({0, 0, 0}, {10, 9, 0}));

    Edit(second)->erase();
    EXPECT_EQ(view.GetRealExtents(), OdGeExtents3d({0, 0, 0}, {3, 9, 0}));
    // One erased id fails the whole request, although the first line still has extents.
    EXPECT_EQ(GetWzRenderBaseGate()->GetExtents({first, second}, extents, true), kWzError);
}
} // namespace
