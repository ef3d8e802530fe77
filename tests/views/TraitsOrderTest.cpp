#include "sdk/db/OdDbDatabase.h"
#include "support/HostFixture.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

#include <functional>
#include <utility>
#include <vector>

namespace
{
/// How often new drawings are made in the hope that the allocator puts one below an older one.
constexpr int kAttempts = 8;

CWzGiSubEntityTraitsData OnLayer(const OdDbObjectId& layer)
{
    CWzGiSubEntityTraitsData traits;
    traits.SetLayer(layer, nullptr);
    return traits;
}

bool LiesBelow(const OdDbDatabase& lower, const OdDbDatabase& upper)
{
    return std::less<const OdDbStub*>()(lower.getLayerZeroId(), upper.getLayerZeroId());
}

/// An older and a newer drawing whose ids lie in memory the other way round, the newer one in the place of one that
/// was freed below the older one, where the allocator lets them; an allocator that keeps freed memory back, as a
/// sanitizer's does, gives the last two made, on which the order must hold as well, though it cannot tell the two
/// orders apart.
std::pair<OdDbDatabasePtr, OdDbDatabasePtr> DrawingsAgainstTheirMemoryOrder()
{
    std::vector<OdDbDatabasePtr> kept;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        OdDbDatabasePtr freed = OdDbDatabase::createObject();
        kept.push_back(OdDbDatabase::createObject());
        freed = nullptr;
        const OdDbDatabasePtr newer = OdDbDatabase::createObject();
        for (const OdDbDatabasePtr& older : kept)
            if (LiesBelow(*newer, *older))
                return {older, newer};
        kept.push_back(newer);
    }
    return {kept[kept.size() - 2], kept.back()};
}
} // namespace

using TraitsOrder = HostFixture;

TEST_F(TraitsOrder, IdsOfSeveralDrawingsOrderByTheDrawingsAgeEvenOnceTheyAreGone)
{
    auto [older, newer] = DrawingsAgainstTheirMemoryOrder();
    ASSERT_LT(older->serialNumber(), newer->serialNumber());

    const CWzGiSubEntityTraitsData inOlder = OnLayer(older->getLayerZeroId());
    const CWzGiSubEntityTraitsData inNewer = OnLayer(newer->getLayerZeroId());
    EXPECT_LT(inOlder, inNewer);
    older = nullptr;
    newer = nullptr;
    EXPECT_LT(inOlder, inNewer) << "the order must be kept without the stubs";
    EXPECT_EQ(inOlder.Compare(OnLayer({})), std::strong_ordering::greater);
}
