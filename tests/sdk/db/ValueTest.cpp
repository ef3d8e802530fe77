/*
 * Checks three kinds of plain values: wildcard patterns, entity colours and the sort order of
 * subentity paths. The first two tests run tables of inputs against expected results through free
 * or static functions. The last one needs two real lines in the fixture's database, because a path
 * is built from object ids.
 */
#include "DatabaseFixture.h"
#include "sdk/db/OdWildcard.h"

#include <set>

using DbValue = DatabaseFixture;

TEST_F(DbValue, Wildcards)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // The long row of letters ends in a mismatch: a matcher that tries anew at each star the ways
    // to split the text would take exponential time there.
    constexpr Case kCases[] = {
        {"LINE", "LINE", true},
        {"LINE", "LIN", false},
        {"LINE", "line", false},
        {"", "*", true},
        {"", "", true},
        {"A", "", false},
        {"POLYLINE", "*L*E", true},
        {"LINES", "*E", false},
        {"A1-x", "@#.?", true},
        {"11-x", "@#.?", false},
        {"ARC", "LINE,ARC", true},
        {"ARC", "~ARC", false},
        {"ARC", "~L*", true},
        {"b", "[a-c]", true},
        {"b", "[~a-c]", false},
        {",", "[,;]", true},
        {"]", "[]]", true},
        {"*U1", "`*U#", true},
        {"xU1", "`*U#", false},
        {"a,b", "a`,b", true},
        {"[a", "[a", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(odutWcMatch(c.text, c.pattern), c.matches) << c.text << " against " << c.pattern;
    EXPECT_TRUE(odutWcMatchNoCase("Walls", "w[a-c]LL*"));
}

TEST_F(DbValue, ColorsKeepTheirEncodingAndResolveIndices)
{
    // The top byte holds the kind of colour, and red, green and blue follow it as 01 02 03.
    EXPECT_EQ(OdCmEntityColor(1, 2, 3).color(), 0xC2010203);
    EXPECT_TRUE(OdCmEntityColor::fromIndex(0).isByBlock());
    EXPECT_TRUE(OdCmEntityColor::fromIndex(256).isByLayer());
    EXPECT_EQ(OdCmEntityColor::fromIndex(OdCmEntityColor::kACIYellow).green(), 255);
    // No index is exactly (250, 3, 0), so the nearest one has to be found.
    EXPECT_EQ(OdCmEntityColor(250, 3, 0).colorIndex(), OdCmEntityColor::kACIRed);

    constexpr std::pair<std::uint8_t, std::uint32_t> kEntries[] = {{10, 0xFF0000}, {11, 0xFF7F7F},  {30, 0xFF7F00},
                                                                   {92, 0x00CC00}, {170, 0x0000FF}, {250, 0x333333}};
    for (const auto& [index, rgb] : kEntries)
        EXPECT_EQ(OdCmEntityColor::lookUpRGB(index), rgb) << int(index);
}

TEST_F(DbValue, PathSortsDirectlyBeforeItsExtensions)
{
    // The expected order also needs the id of a to sort before that of b.
    const OdDbObjectId a = AddLine(), b = AddLine();
    const OdDbFullSubentPath whole(a), edge(a, OdDb::kEdgeSubentType, 1), nested(OdDbObjectIdArray{a, b}), other(b);
    EXPECT_THAT((std::set{other, nested, edge, whole}), testing::ElementsAre(whole, edge, nested, other));
}
