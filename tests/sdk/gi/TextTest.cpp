/*
 * Draws text in stroke and TrueType fonts and compares the ink with the measured box, the fill
 * settings, the font replacement and the calls to an extension. Style picks the kind of font and
 * Draw runs one pass with the text at the origin. The control code test reads characters directly
 * and needs no drawing.
 */
#include "sdk/gi/CWzGiExtension.h"
#include "sdk/gi/GiFixture.h"
#include "sdk/gi/text/OdTextIterator.h"

namespace GiTest
{
namespace
{
class GiText : public GiFixture
{
protected:
    // Without a font set the style falls to an SHX one, which the first test confirms.
    static OdGiTextStyle Style(bool isTrueType)
    {
        OdGiTextStyle style;
        if (isTrueType)
            style.setFont("DejaVu Sans", false, false);
        style.setTextSize(10);
        return style;
    }

    const Collector& Draw(const OdGiTextStyle& style, const OdChar* text)
    {
        return Pass([&](OdGiBaseVectorizer& vectorizer) {
            // A length of -1 reads up to the terminating null.
            vectorizer.text({}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, text, -1, false, &style);
        });
    }
};

TEST_F(GiText, InkFillsItsMeasuredBox)
{
    for (const bool isTrueType : {false, true})
    {
        OdGiTextStyle style = Style(isTrueType);
        EXPECT_EQ(style.isShxFont(), !isTrueType);
        // A capital letter is as tall as the text size.
        EXPECT_NEAR(Draw(style, L"A").Extents().maxPoint().y, 10, 1e-6);

        style.setXScale(0.5);
        // The samples add what could escape a measurement: a degree sign, lines under and over the
        // text, and characters outside ASCII.
        for (const OdChar* text : {L"Quay 45%%d", L"%%uunder%%u%%oover", L"\u00E9\u4E2D%%c"})
        {
            OdGePoint3d min;
            OdGePoint3d max;
            m_context->textExtentsBox(style, text, -1, 0, min, max);
            EXPECT_TRUE(Draw(style, text).Extents().isEqualTo({min, max}, 0.05));
            // The second way to draw, through the context, has to fill the same box.
            Pass([&](OdGiBaseVectorizer& vectorizer) { m_context->drawText(&vectorizer, {}, text, -1, &style); });
            EXPECT_TRUE(m_collector.Extents().isEqualTo({min, max}, 0.05));
        }
    }
}

TEST_F(GiText, LetterOHasAHoleAndIsOutlinedWithoutTextFill)
{
    const OdGeExtents3d box = Draw(Style(true), L"O").Extents();
    EXPECT_FALSE(m_collector.Covers(box.center()));
    // Just inside the left edge at mid height, where the letter's own stroke runs.
    EXPECT_TRUE(m_collector.Covers({box.minPoint().x + 0.3, box.center().y, 0}));
    // Filling the letter must not leave the vectorizer's own fill type changed.
    EXPECT_EQ(m_vectorizer.fillType(), kOdGiFillNever);

    m_db->setTEXTFILL(false);
    // One outline for the outside of the letter and one for its hole.
    EXPECT_EQ(Draw(Style(true), L"O").strokes.size(), 2U);
    EXPECT_TRUE(m_collector.triangles.empty());
}

TEST_F(GiText, FontsAreFoundByFileAndMissingOnesReplaced)
{
    OdGiTextStyle style;
    style.setFileName("DejaVuSerif.ttf");
    EXPECT_EQ(style.getFont()->descriptor().typeface(), "DejaVu Serif");
    style.setFont("No Such Family", true, false);
    EXPECT_FALSE(Draw(style, L"x").strokes.empty());
    style.setFileName("missing.shx");
    EXPECT_FALSE(Draw(style, L"x").strokes.empty());
}

TEST_F(GiText, ExtensionIsOfferedRecordsThatOutliveTheDraw)
{
    struct Extension : CWzGiExtension
    {
        // Returning true claims the drawing, so nothing of the text reaches the collector and its
        // box stays invalid.
        bool DrawCachedShell(CWzCachedShell& shell, OdGiCommonDraw*) override { return Use(shell.cache); }
        bool DrawCachedShxText(CWzShxTextGeometry& text, OdGiCommonDraw*, double, const OdUInt16*) override
        {
            return Use(text.cache);
        }
        bool Use(OdRxObjectPtr& slot)
        {
            ++draws;
            // An empty slot means the record is met for the first time. Filling it lets the next
            // draw of the same letter find it.
            builds += slot.isNull();
            slot = cache;
            return true;
        }
        // Serves just as an object with a reference count.
        OdRxObjectPtr cache = OdGiContext::createObject();
        int draws = 0;
        int builds = 0;
    } extension;

    SetWzGiExtension(&extension);
    for (const OdGiTextStyle& style : {Style(false), Style(true)})
    {
        Pass([&](OdGiBaseVectorizer& vectorizer) {
            vectorizer.setFillType(kOdGiFillAlways);
            m_context->drawText(&vectorizer, {}, L"abab", -1, &style);
        });
        EXPECT_FALSE(m_collector.Extents().isValidExtents());
    }
    // Has to come before the local extension goes out of scope, and before the count below, which
    // expects the records to have let go of the cache.
    SetWzGiExtension(nullptr);
    // Four letters in each of two styles make 8 draws; "abab" has two different letters, so 2 * 2
    // = 4 slots were empty.
    EXPECT_EQ(extension.draws, 8);
    EXPECT_EQ(extension.builds, 4);
    EXPECT_EQ(extension.cache->numRefs(), 1);
}

TEST(GiTextIterator, ReadsControlCodes)
{
    const auto read = [](const OdChar* text, bool raw) {
        std::wstring characters;
        OdTextIterator iterator(text, -1, raw);
        // A zero character ends the text.
        while (const OdChar character = iterator.nextChar())
            characters += character;
        return characters;
    };
    // Codes work in either case. Three percent signs give one, %%065 gives the character with code
    // 65, and %%u switches underlining without giving a character.
    EXPECT_EQ(read(L"%%D%%p%%%%%065\\U+0416%%u", false), L"\u00B0\u00B1%A\u0416");
    // An unknown code, too few hexadecimal digits and a code cut off by the end all come through
    // as written.
    EXPECT_EQ(read(L"%%z\\U+12 5%%", false), L"%%z\\U+12 5%%");
    EXPECT_EQ(read(L"%%d", true), L"%%d");
}
} // namespace
} // namespace GiTest
