#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/objects/OdDbGroup.h"
#include "support/Fixture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace
{
/// A database keeps the stubs of its ids in pages of this many, each one allocation of its own.
constexpr std::uint64_t kIdsPerPage = 4096;
constexpr std::size_t kPageBytes = kIdsPerPage * sizeof(OdDbStub);
/// How often two layers are made in the hope that the allocator puts the later one's page below the earlier one's.
constexpr int kAttempts = 8;
constexpr double kHalfLength = 50.0;
constexpr double kWidth = 20.0;

bool LiesBelow(const OdDbObjectId& lower, const OdDbObjectId& upper)
{
    return std::less<const OdDbStub*>()(lower, upper);
}
} // namespace

/// Items of one colour on different layers are drawn from the cache in the order of the layers' handles, wherever
/// their ids lie in memory; here that order is also the order in which vectorising draws the entities.
class ItemOrder : public testing::WithParamInterface<Renderer>, public RenderFixture
{
protected:
    ItemOrder() : RenderFixture(GetParam()) {}

    /// Two layers whose ids lie in memory against the order of their handles where the allocator lets them; an
    /// allocator that keeps freed memory back, as a sanitizer's does, gives the last pair made in memory order, on
    /// which the order of the picture must hold as well, though it cannot tell the two orders apart.
    std::pair<OdDbObjectId, OdDbObjectId> LayersAgainstTheirMemoryOrder()
    {
        std::pair<OdDbObjectId, OdDbObjectId> layers;
        for (int attempt = 0; attempt < kAttempts; ++attempt)
            if (layers = NewLayers(attempt); LiesBelow(layers.second, layers.first))
                break;
        return layers;
    }

private:
    /// An earlier and a later layer, the later one's page in the place of memory freed below the earlier one's.
    std::pair<OdDbObjectId, OdDbObjectId> NewLayers(int attempt)
    {
        FillPage();
        m_freedBelow = std::make_unique<std::byte[]>(kPageBytes);
        const QString suffix = QString::number(attempt);
        const OdDbObjectId earlier = AddLayer(Database(), "earlier" + suffix, kRed);
        // Made before the memory is freed, so that they take none of it; the last one opens the next page.
        std::vector<OdDbObjectPtr> fillers;
        for (std::uint64_t count = 0; count < kIdsPerPage; ++count)
            fillers.push_back(OdDbGroup::createObject());
        m_freedBelow.reset();
        for (const OdDbObjectPtr& filler : fillers)
            Database().addOdDbObject(filler);
        return {earlier, AddLayer(Database(), "later" + suffix, kGreen)};
    }

    /// Adds objects that own nothing until the page of ids is full.
    void FillPage()
    {
        while (Database().addOdDbObject(OdDbGroup::createObject()).getHandle() % kIdsPerPage != 0)
        {
        }
    }

    std::unique_ptr<std::byte[]> m_freedBelow;
};

TEST_P(ItemOrder, LayersDrawInTheOrderOfTheirHandles)
{
    const auto [earlier, later] = LayersAgainstTheirMemoryOrder();

    Add(Polyline({{-kHalfLength, 0}, {kHalfLength, 0}}, kWidth).Layer(earlier));
    Add(Polyline({{0, -kHalfLength}, {0, kHalfLength}}, kWidth).Layer(later));
    const QImage picture = Render();
    EXPECT_THAT(picture, HasColorAt(World(-kHalfLength / 2, 0), kRed));
    EXPECT_THAT(picture, HasColorAt(World(0, 0), kGreen)) << "the later layer's item must lie on top";
}

INSTANTIATE_TEST_SUITE_P(, ItemOrder, testing::Values(CachedPainter(), WindowRenderer(WzRenderer::GLCore)),
                         testing::PrintToStringParamName());
