// Random edits of a drawing seen in two views, each picture from the cache checked against one vectorised afresh.
// WZ_CACHE_SEED gives the run another start.

#include "groupedgeometry/CacheFixture.h"

#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbXline.h"
#include "support/Environment.h"

#include <random>

namespace
{
// Used unless the environment names another seed. A failure is repeated by running with the same
// seed, as the choices below draw on m_random alone.
constexpr unsigned kDefaultSeed = 3;

/// Everything is of one colour, so that the order of drawing cannot show in the picture.
class RandomEdits : public CacheFixture, public testing::WithParamInterface<bool>
{
protected:
    // `count` must not be 0. The remainder is taken directly because the standard distributions
    // may give other numbers with another library.
    std::size_t Below(std::size_t count) { return m_random() % count; }
    // Steps of a thousandth of the reach: for 100 these are 0, 0.1 and so on up to 99.9.
    OdGePoint2d Anywhere(double reach) { return {reach * Below(1000) / 1000, reach * Below(1000) / 1000}; }

    /// Into model space, or into a block that may insert only the blocks before it.
    OdDbEntity* AddAnything()
    {
        // With two blocks, Below(6) gives 0 to 5 and is capped at 2, so two thirds of the entities
        // go to model space and a sixth to either block.
        const std::size_t level = std::min(Below(2 * m_blocks.size() + 2), m_blocks.size());
        const OdDbObjectId owner = level < m_blocks.size() ? m_blocks[level] : OdDbObjectId();
        const OdGePoint2d at = Anywhere(owner.isNull() ? 100 : 10);
        // The first block has no block before it, so kinds 6 and 7 are left out there. This
        // prevents cycles of references and keeps Below(level) from being called with 0.
        switch (Below(level == 0 ? 6 : 8))
        {
        case 0:
            return Polyline({at, at + OdGeVector2d(8, 0), at + OdGeVector2d(8, 8)}, 0.3 * Below(2), owner);
        case 1:
            return Text(at, 5, owner);
        case 2:
            return Add<OdDbCircle>([&](OdDbCircle& circle) { circle.setCenter({at, 0}), circle.setRadius(4); }, owner);
        case 3:
            return Add<OdDbXline>(
                [&](OdDbXline& line) {
                    line.setBasePoint({at, 0}), line.setUnitDir({2, 1, 0});
                },
                owner);
        case 4:
            return Add<OdDbHatch>(
                [&](OdDbHatch& hatch) {
                    hatch.appendLoop(0, {at, at + OdGeVector2d(6, 0), at + OdGeVector2d(0, 6)});
                },
                owner);
        case 6:
        case 7:
            return Insert(m_blocks[Below(level)], at, 1 + 0.25 * Below(2), 0.5 * Below(4), owner);
        default:
            return Line(at, at + OdGeVector2d(9, 4), kRed, owner);
        }
    }

    void Step(CacheDevice& device)
    {
        // 0 to 2 add, 3 to 5 erase an entity or bring it back, 6 and 7 move one, and 8 changes the
        // view. A 9, or a move that hits an erased entity, regenerates the model one time in four.
        // While there are no entities, any number adds one.
        const std::size_t choice = Below(10);
        const OdDbObjectId id = m_ids.empty() ? OdDbObjectId() : m_ids[Below(m_ids.size())];
        if (choice < 3 || id.isNull())
        {
            m_ids.push_back(AddAnything()->objectId());
            // Overrides the colour the entity was made with, which the comparison relies on.
            Edit<OdDbEntity>(m_ids.back())->setColorIndex(kRed);
            if (Below(4) == 0)
                Edit<OdDbEntity>(m_ids.back())->setLinetype(m_dashed);
        }
        else if (choice < 6)
            Edit(id)->erase(!id.isErased());
        else if (choice < 8 && !id.isErased())
            Edit<OdDbEntity>(id)->transformBy(OdGeMatrix3d::translation({3, -2, 0}));
        else if (choice == 8)
            device.Look(Anywhere(100), 50.0 + Below(50), 0.4 * Below(2));
        else if (Below(4) == 0)
            Model().Regen(Below(2) ? &device.View() : nullptr, false);
    }

    std::mt19937 m_random{RandomRunSeed(kDefaultSeed)};
    // The position in this list is the level in AddAnything: the second block may insert the
    // first, never the reverse.
    std::vector<OdDbObjectId> m_blocks{NewBlock(), NewBlock()};
    OdDbObjectId m_dashed = DashedLinetype();
    std::vector<OdDbObjectId> m_ids;
};
INSTANTIATE_TEST_SUITE_P(BlocksInlined, RandomEdits, testing::Bool());
} // namespace

TEST_P(RandomEdits, TwoViewsNeverShowAnythingButTheDrawing)
{
    WzSettings().regenOptions.Set(RegenOption::InlineBlocks, GetParam());
    // These lines are not in m_ids, so no step erases or moves them. They are 25 units apart and a
    // view is at least 50 wide, so there is always ink to compare.
    for (int i = 0; i < 5; ++i)
        Line({-50, 25.0 * i}, {150, 25.0 * i});
    CacheDevice second(m_document);
    second.View().setMode(OdGsView::kWireframe);
    for (int round = 0; round < 90; ++round)
    {
        // Only this view is edited through and compared; the other may miss several rounds and
        // then has to catch up with all their edits at once.
        CacheDevice& device = Below(2) ? m_device : second;
        for (int step = 0; step < 4; ++step)
            Step(device);
        ASSERT_TRUE(PaintsAsWithoutCache(device)) << "in round " << round;
    }
}
