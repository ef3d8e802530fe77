#include "kernel/WzAPI.h"
#include "selection/SelectionFixture.h"

namespace
{
using namespace WzGroupCode;
using Item = CWzResbufList::Item;

Item Op(const char* word)
{
    return {kOperator, word};
}

class CountingAPI : public CWzAPI
{
public:
    using CWzAPI::CWzAPI;

    bool MatchFilter(const CWzEntityName& name, const qrb_resbufW* filter) const override
    {
        ++calls;
        return CWzAPI::MatchFilter(name, filter);
    }

    mutable int calls = 0;
};

class Filter : public SelectionFixture
{
protected:
    Filter()
    {
        const auto a = AddLayer(Database(), "A");
        m_ids.push_back(Add(Line({0, 0}, {1, 1}).Layer(a).Color(1)));
        m_ids.push_back(Add(Circle({3, 3, 2}, 1).Layer(a).Color(2)));
        m_ids.push_back(Add(Line({5, 0, 7}, {6, 1, 7}).Layer(AddLayer(Database(), "WALL-1")).Color(5)));
        m_ids.push_back(Add(Circle({8, 3}, 2).Color(3)));
        m_document.SetWzAPI(&m_api);
    }

    /// The positions of the entities that a window selects under the filter, such as "02".
    std::string Passing(const std::vector<Item>& items)
    {
        CWzResbufList list;
        for (const auto& [code, value] : items)
            list.Append(code, value);
        const QScopedValueRollback filtering(m_filter, list.Get());
        m_api.calls = 0;

        std::string positions;
        for (const OdDbObjectId& id : InWindow({-1, -1}, {20, 20}))
            positions += std::to_string(std::ranges::find(m_ids, id) - m_ids.begin());
        return positions;
    }

    Ids m_ids;
    CountingAPI m_api{m_document};
};

TEST_F(Filter, SelectsByTheWholeLanguage)
{
    const Item line{kType, "LINE"}, circle{kType, "CIRCLE"}, onA{kLayer, "A"}, flat{kElevation, 0.0};
    CWzEntityName second{};
    CWzAPI::GetADSName(second, m_ids[1]);

    const struct
    {
        std::vector<Item> filter;
        const char* passing;
        int apiCalls;
    } cases[] = {
        {{line}, "02", 0},
        {{{kType, "line"}}, "", 0},
        {{{kLayer, "wall*"}}, "2", 0},
        {{Op("!="), {kColor, 1}, line}, "2", 0},
        {{{kHandle, m_ids[3].getHandle().ascii()}}, "3", 0},
        {{Op("!="), {kEntity, second}}, "023", 0},
        {{Op("<xor"), onA, circle, Op("XOR>")}, "03", 0},
        {{Op("<NOT"), onA, Op("NOT>"), line}, "2", 0},
        {{Op("<OR"), onA, flat, Op("OR>")}, "013", 2},
        {{Op("<OR"), Op(">"), {kColor, 3}, onA, Op("OR>")}, "012", 4},
        {{Op("!="), flat, line}, "2", 2},
        {{Op("<OR"), onA, Op("!="), {kColor, 5}, Op("OR>"), line}, "0", 0},
        {{flat, Op("<OR"), {kSize, 9.0}, onA, Op("OR>")}, "0", 4},
        {{Op("<AND"), onA, Op("<AND"), circle, Op("AND>"), Op("AND>")}, "1", 2},
        {{Op("<NOT"), Op("<OR"), onA, Op(">="), {kSize, 2.0}, Op("OR>"), Op("NOT>")}, "2", 4},
        {{Op(">,*,<"), {kFirstPoint, At(1, 0, 5)}}, "13", 4},
        {{Op("&"), {kColor, 2}}, "13", 4},
        // Malformed.
        {{Op("<AND"), Op("AND>")}, "", 0},
        {{line, Op("AND>")}, "", 0},
        {{Op("<XOR"), line, Op("XOR>")}, "", 0},
        {{Op("<OR"), Op("<AND"), line, Op("OR>")}, "", 4},
        {{Op(">")}, "", 4},
        {{{kOperator, 7}, line}, "", 4},
        {{{kLayer, 7}}, "", 0},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(&each - cases);
        EXPECT_EQ(Passing(each.filter), each.passing);
        EXPECT_EQ(m_api.calls, each.apiCalls);
    }
}

TEST_F(Filter, AbsurdNestingIsRefused)
{
    std::vector<Item> items(100000, Op("<NOT"));
    items.push_back({kType, "LINE"});
    EXPECT_EQ(Passing(items), "");
}

TEST_F(Filter, ObjectFiltersPassDescendants)
{
    Add(Text({10, 10}, 1, "T"));
    m_set->AddObjectFilter(OdDbCurve::desc());
    EXPECT_EQ(InWindow({-1, -1}, {20, 20}), m_ids);

    const CWzResbufList large{Op(">"), {kSize, 1.5}};
    m_set->Clear();
    m_set->SelectAll(large.Get());
    EXPECT_THAT(Members(), ElementsAre(m_ids[3]));
}
} // namespace

namespace
{
TEST_F(Filter, ASinglePickTakesWhatPassesTheFilter)
{
    CWzResbufList list;
    list.Append(kType, "CIRCLE");
    m_filter = list.Get();
    EXPECT_THAT(Pick({10, 3}), ElementsAre(m_ids[3]));
    EXPECT_THAT(Pick({10, 3}, true), ElementsAre(m_ids[3]));
    m_filter = nullptr;
    m_set->AddObjectFilter(OdDbCircle::desc());
    EXPECT_THAT(Pick({10, 3}, true), ElementsAre(m_ids[3]));
}
} // namespace
