/*
 * These tests cover how command keywords get their abbreviations, how typed input is matched to
 * them, and how options are read back out of prompt text. A resolver is loaded with parallel lists
 * of global and local words, and a match on either one yields the global word.
 */
#include "input/prompts/WzKeywordsResolver.h"

#include "kernel/WzSettings.h"

#include <QScopedValueRollback>
#include <gmock/gmock.h>

namespace
{
using Strings = CWzKeywordsResolver::Strings;

CWzKeywordsResolver Resolver(const Strings& global, const Strings& local = {})
{
    CWzKeywordsResolver resolver;
    // Without local words the global ones serve as both lists, which keeps them equally long.
    resolver.SetKeywords(global, local.empty() ? global : local);
    return resolver;
}

std::string Resolve(const CWzKeywordsResolver& resolver, const char* input, std::size_t expectedMatches = 1)
{
    CWzString keyword;
    OdArray<int> indices;
    resolver.FindKeyword(input, keyword, indices);
    // The count tells a real match from input handed back unchanged, which happens with no match
    // and with several.
    EXPECT_EQ(indices.size(), expectedMatches) << input;
    return keyword.toQString().toStdString();
}

TEST(Keywords, AbbreviationsComeFromCapitalsDigitsOrAComma)
{
    const auto resolver =
        Resolver({"eXit", "3D", "Option12", "option12", "width", "Fit to Width", "Width,Wi", "Wide,X", "by Name"});
    // A shortened or emptied entry keeps its place, so both lists still line up by index: "Wide,X"
    // leaves an empty word beside its X.
    EXPECT_EQ(resolver.GetKeywords(),
              (Strings{"eXit", "3D", "Option12", "option12", "width", "Fit to Width", "Width", "", "Name"}));
    EXPECT_EQ(resolver.GetAbbreviations(), (Strings{"X", "3D", "O", "12", "width", "F", "Wi", "X", "N"}));
}

TEST(Keywords, InputMeansTheBestMatchOrStaysAsTyped)
{
    const auto resolver = Resolver({"Line", "LEngth", "eXit"});
    for (const auto& [input, meant] : {std::pair{"l", "Line"},
                                       {"lin", "Line"},
                                       {"le", "LEngth"},
                                       {"len", "LEngth"},
                                       {"xit", "eXit"},
                                       {"EXIT", "eXit"}})
        EXPECT_EQ(Resolve(resolver, input), meant);
    // "e" begins eXit but falls short of its abbreviation X, so it matches nothing. "l" above
    // means Line, because LEngth needs at least "le".
    EXPECT_EQ(Resolve(resolver, "e", 0), "e");
    EXPECT_EQ(Resolve(Resolver({"LIne", "LEngth"}), "l", 2), "l");
}

TEST(Keywords, GlobalWordsNeedAnUnderscoreExceptInEastAsianLanguages)
{
    const auto resolver = Resolver({"Width"}, {"Breite"});
    // The rollback restores the language on leaving the test, including after the plain assignment
    // further down.
    const QScopedValueRollback<std::int16_t> language(WzSettings().language, 2);
    EXPECT_EQ(Resolve(resolver, "b"), "Width");
    EXPECT_EQ(Resolve(resolver, "_width"), "Width");
    // "w" fits only the global word, which in this language counts only after an underscore.
    EXPECT_EQ(Resolve(resolver, "w", 0), "w");
    WzSettings().language = 8;
    EXPECT_EQ(Resolve(resolver, "w"), "Width");

    CWzString local;
    // The lookup of the local word ignores case.
    EXPECT_TRUE(resolver.GetLocalKeyword("WIDTH", local));
    EXPECT_EQ(local, "Breite");
}

TEST(Keywords, OptionsComeBackFromBothKindsOfPrompt)
{
    Strings found;
    EXPECT_TRUE(CWzKeywordsResolver::GetKeywordsFromPrompt("\nSpecify point [Width/Height]:", found, false));
    EXPECT_EQ(found, (Strings{"Width", "Height"}));
    EXPECT_FALSE(CWzKeywordsResolver::GetKeywordsFromPrompt("Specify a point, or not", found, false));

    const CWzString options = Resolver({"Alpha", "bEta", "Gamma"}).GetKeywordsPromptInclOr(nullptr);
    EXPECT_TRUE(options.toQString().endsWith("b<u>E</u>ta</font> or <font color=\"#0066cc\"><u>G</u>amma</font>"));
    // In the marked-up form the underlined part becomes the abbreviation after the comma. The
    // closing "or" and the bold text after it must not turn into a fourth option.
    EXPECT_TRUE(CWzKeywordsResolver::GetKeywordsFromPrompt("Options: " + options + " or<br><b>Specify point</b>&raquo;",
                                                           found, true));
    EXPECT_EQ(found, (Strings{"Alpha,A", " bEta,E", "Gamma,G"}));
}
} // namespace
