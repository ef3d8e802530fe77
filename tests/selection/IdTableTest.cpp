#include "selection/WzIdTable.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace
{
/// Ids at the addresses of words of a block, `stride` words apart: side by side, a few words apart as stubs lie, or
/// each far from the next. The table never reads a stub.
class Ids
{
public:
    explicit Ids(std::size_t count, std::size_t stride = 3) : m_words(count * stride), m_stride(stride) {}
    OdDbObjectId operator[](std::size_t index) { return reinterpret_cast<OdDbStub*>(&m_words[index * m_stride]); }

private:
    std::vector<std::uint64_t> m_words;
    std::size_t m_stride;
};

/// Holds what the table holds, by walking it.
std::unordered_map<OdDbObjectId, int> Contents(const CWzIdTable<int>& table)
{
    std::unordered_map<OdDbObjectId, int> contents;
    for (const auto& [id, value] : table)
        EXPECT_TRUE(contents.emplace(id, value).second) << "an id listed twice";
    return contents;
}

class IdTableOfIds : public testing::TestWithParam<std::size_t>
{
};

// Random adds and removals of a few hundred ids keep a small table full of runs that wrap around its end, so
// removals move slots back across the end and past other homes.
TEST_P(IdTableOfIds, HoldsWhatAMapHoldsThroughRandomAddsAndRemovals)
{
    constexpr std::size_t kIdCount = 300;
    constexpr int kSteps = 40'000;
    Ids ids(kIdCount, GetParam());
    CWzIdTable<int> table;
    std::unordered_map<OdDbObjectId, int> expected;
    std::mt19937 random(7);
    for (int step = 0; step < kSteps; ++step)
    {
        const OdDbObjectId id = ids[random() % kIdCount];
        if (random() % 2 == 0)
        {
            const auto [value, isNew] = table.TryEmplace(id);
            ASSERT_EQ(isNew, !expected.contains(id));
            if (isNew)
                *value = step;
            expected.try_emplace(id, step);
        }
        else
        {
            ASSERT_EQ(table.Erase(id), expected.erase(id) == 1);
        }
        ASSERT_EQ(table.size(), expected.size());
        const OdDbObjectId probe = ids[random() % kIdCount];
        const int* found = table.Find(probe);
        ASSERT_EQ(found != nullptr, expected.contains(probe));
        if (found)
            ASSERT_EQ(*found, expected.at(probe));
    }
    EXPECT_EQ(Contents(table), expected);
}

/// Side by side, as far apart as stubs, and each in a block of addresses of its own.
INSTANTIATE_TEST_SUITE_P(Strides, IdTableOfIds, testing::Values(1, 3, 97));

TEST(IdTable, ReservingKeepsWhatIsHeldAndGivesTheRoomAskedFor)
{
    constexpr std::size_t kIdCount = 10'000;
    Ids ids(kIdCount);
    CWzIdTable<int> table;
    for (std::size_t index = 0; index < kIdCount / 2; ++index)
        *table.TryEmplace(ids[index]).first = int(index);
    table.Reserve(kIdCount);
    EXPECT_GE(table.Capacity(), kIdCount);
    const std::size_t capacity = table.Capacity();
    for (std::size_t index = kIdCount / 2; index < kIdCount; ++index)
        *table.TryEmplace(ids[index]).first = int(index);
    EXPECT_EQ(table.Capacity(), capacity);
    for (std::size_t index = 0; index < kIdCount; index += 2)
        EXPECT_TRUE(table.Erase(ids[index]));
    for (std::size_t index = 0; index < kIdCount; ++index)
    {
        const int* found = table.Find(ids[index]);
        ASSERT_EQ(found != nullptr, index % 2 == 1) << index;
        if (found)
            EXPECT_EQ(*found, int(index));
    }
    EXPECT_FALSE(table.Contains(OdDbObjectId::kNull));
    EXPECT_FALSE(CWzIdTable<int>().Contains(ids[0]));
}
} // namespace
