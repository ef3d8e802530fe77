// Texts stand where their entities say, alike on every renderer: the ink lies within the extents, and a decoration runs
// under the letters that it belongs to.

#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"
#include "sdk/gi/text/OdGiTextLayout.h"
#include "support/Fixture.h"

namespace
{
class TextPlacement : public EveryRenderer
{
protected:
    /// The pixels that the extents of an entity cover, seen from above.
    QRect PixelsOfExtents(const OdDbObjectId& id)
    {
        OdGeExtents3d extents;
        EXPECT_EQ(OdDbEntityPtr(id.openObject())->getGeomExtents(extents), eOk);
        return QRect(World(extents.minPoint().x, extents.maxPoint().y),
                     World(extents.maxPoint().x, extents.minPoint().y));
    }

    /// The first and the last ink of a row of pixels.
    static std::pair<int, int> InkEndsInRow(const QImage& picture, int y)
    {
        const QRect ink = InkBox(PartOf(picture, QRect(0, y, picture.width(), 1)));
        return {ink.left(), ink.right()};
    }

    /// Within a pixel of the truth, as either way of rounding an edge gives.
    static constexpr int kRounding = 1;
};
WZ_RUN_ON_EVERY_RENDERER(TextPlacement);

TEST_P(TextPlacement, UnderlineAndOverlineRunAlongTheirOwnLetters)
{
    constexpr double kHeight = 30;
    // Half way down a row of pixels, so that the lines fall on whole rows.
    const At start(-100, -10.5);
    for (const OdDbObjectId style : {OdDbObjectId(), AddTrueTypeStyle(Database(), "Sans")})
    {
        SCOPED_TRACE(style.isNull() ? "stroke font" : "TrueType");
        // Underlined letters, then overlined ones after a plain space.
        const OdDbObjectId id = Add(Text(start, kHeight, "%%uHH%%u %%oHH", style).Color(kBlack));
        const QImage picture = Render();
        const QRect extents = PixelsOfExtents(id);
        EXPECT_TRUE(extents.adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(InkBox(picture)));

        const auto [underlineStart, underlineEnd] =
            InkEndsInRow(picture, World(0, start.y + kHeight * OdGiTextMetrics::kUnderline).y());
        EXPECT_NEAR(underlineStart, World(start.x, 0).x(), kRounding);
        const auto [overlineStart, overlineEnd] =
            InkEndsInRow(picture, World(0, start.y + kHeight * OdGiTextMetrics::kOverline).y());
        EXPECT_GT(overlineStart, underlineEnd);
        EXPECT_NEAR(overlineEnd, extents.right(), kRounding);
        Erase(id);
    }
}

TEST_P(TextPlacement, ExtentsHoldTheLettersHoweverTheyAreTurnedOrMirrored)
{
    const auto styleThat = [this](const OdString& name, void (OdDbTextStyleTableRecord::*set)(bool)) {
        const OdDbObjectId style = AddTrueTypeStyle(Database(), name);
        std::invoke(set, *Edit<OdDbTextStyleTableRecord>(style), true);
        return style;
    };
    const OdDbObjectId trueType = AddTrueTypeStyle(Database(), "Sans");
    const struct Case
    {
        const char* name;
        OdDbObjectId style;
        double widthFactor;
        OdGeVector3d normal;
    } cases[] = {
        {"strokes", {}, 1, OdGeVector3d::kZAxis},
        {"strokes mirrored by their width", {}, -1, OdGeVector3d::kZAxis},
        {"mirrored by their width", trueType, -1, OdGeVector3d::kZAxis},
        {"mirrored by their width and seen from behind", trueType, -0.5, -OdGeVector3d::kZAxis},
        {"wide", trueType, 2, OdGeVector3d::kZAxis},
        {"backward", styleThat("Backward", &OdDbTextStyleTableRecord::setIsBackwards), 1, OdGeVector3d::kZAxis},
        {"upside down", styleThat("Upside down", &OdDbTextStyleTableRecord::setIsUpsideDown), 1, OdGeVector3d::kZAxis},
        {"vertical", styleThat("Vertical", &OdDbTextStyleTableRecord::setIsVertical), 1, OdGeVector3d::kZAxis},
        {"seen from behind", trueType, 1, -OdGeVector3d::kZAxis},
    };
    for (const auto& [name, style, widthFactor, normal] : cases)
    {
        SCOPED_TRACE(name);
        const OdDbObjectId id = Add(Text({0, 0}, 20, "Hxg", style)
                                        .Color(kBlack)
                                        .With(&OdDbText::setWidthFactor, widthFactor)
                                        .With(&OdDbText::setNormal, normal));
        const QRect ink = InkBox(Render());
        ASSERT_FALSE(ink.isEmpty());
        // Unturned and unslanted, the box of the letters is the box of the ink.
        const QRect extents = PixelsOfExtents(id);
        EXPECT_TRUE(extents.adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(ink));
        EXPECT_TRUE(ink.adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(extents));
        Erase(id);
    }
}

TEST_P(TextPlacement, ExtentsAreThereExactlyWhenSomethingIsDrawn)
{
    // White space that the font lacks shows as the mark of a missing character; white space that it has shows nothing,
    // and nor do codes alone or letters of a negative height.
    const OdDbObjectId trueType = AddTrueTypeStyle(Database(), "Sans");
    const struct Case
    {
        const char* name;
        OdString text;
        OdDbObjectId style;
        double height;
        bool isDrawn;
    } cases[] = {
        {"a tab in strokes", "\t", {}, 30, true},
        {"an ideographic space in strokes, taken as a space", "\\U+3000", {}, 30, false},
        {"an ideographic space in TrueType", "\\U+3000", trueType, 30, true},
        {"spaces", "   ", trueType, 30, false},
        {"an underline code alone", "%%u", trueType, 30, false},
        {"a negative height", "Hg", trueType, -30, false},
    };
    for (const auto& [name, text, style, height, isDrawn] : cases)
    {
        SCOPED_TRACE(name);
        const OdDbObjectId id = Add(Text({-100, -10}, height, text, style).Color(kBlack));
        const QRect ink = InkBox(Render());
        EXPECT_EQ(!ink.isEmpty(), isDrawn);
        OdGeExtents3d extents;
        const OdResult status = OdDbEntityPtr(id.openObject())->getGeomExtents(extents);
        if (ink.isEmpty())
            EXPECT_NE(status, eOk);
        else
            EXPECT_TRUE(PixelsOfExtents(id).adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(ink));
        Erase(id);
    }
}

TEST_P(TextPlacement, CharactersThatTheFontLacksShowTheMarkOfAMissingOne)
{
    // The painter's own fonts claim some characters that the outlines lack, such as the byte order mark that text
    // taken from files often begins with.
    const OdDbObjectId trueType = AddTrueTypeStyle(Database(), "Sans");
    const auto inkOf = [this, trueType](const OdString& text) {
        const OdDbObjectId id = Add(Text({-100, -10}, 30, text, trueType).Color(kBlack));
        const QRect ink = InkBox(Render());
        Erase(id);
        return ink;
    };
    const QRect marked = inkOf("A?B");
    for (const char* lacking : {"\\U+FEFF", "\\U+4E2D"})
    {
        SCOPED_TRACE(lacking);
        const QRect ink = inkOf(OdString("A") + lacking + "B");
        EXPECT_TRUE(marked.adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(ink));
        EXPECT_TRUE(ink.adjusted(-kRounding, -kRounding, kRounding, kRounding).contains(marked));
    }
}

TEST_P(TextPlacement, FamilyLooksTheSameHoweverADrawingSpellsItsName)
{
    // Drawings name a family in letters of either case, or by another name of it that the system knows.
    int styles = 0;
    const auto picture = [&](const OdString& family) {
        const OdString name = QString("Style %1").arg(++styles);
        const OdDbObjectId id =
            Add(Text({-150, -10}, 40, "Wide MW", AddTrueTypeStyle(Database(), name, family)).Color(kBlack));
        const QImage shown = Render();
        Erase(id);
        return shown;
    };
    const QImage expected = picture("DejaVu Sans");
    for (const char* family : {"dejavu sans", "DEJAVU SANS", "DejaVu Sans Light"})
    {
        SCOPED_TRACE(family);
        EXPECT_THAT(picture(family), LooksLike(expected));
    }
}

TEST_P(TextPlacement, ColumnBreakGoesOnBelowAsAParagraphBreakDoes)
{
    // The text has one column, so what follows a break into the next goes on in the line below.
    const auto paragraphs = [this](const OdString& contents) {
        return Add(Entity<OdDbMText>()
                       .With(&OdDbMText::setLocation, At(-100, 50))
                       .With(&OdDbMText::setTextHeight, 20.0)
                       .With(&OdDbMText::setContents, contents)
                       .Color(kBlack));
    };
    const OdDbObjectId broken = paragraphs("ONE\\PTWO");
    const QImage expected = Render();
    Erase(broken);
    paragraphs("ONE\\NTWO");
    EXPECT_THAT(Render(), LooksLike(expected));
}

TEST_P(TextPlacement, ParagraphsInAVerticalStyleRunAcrossWithoutCoveringEachOther)
{
    // The lines of a multi-line text stand one below the other, which leaves no room for letters that hang down.
    const auto paragraphs = [this](const OdDbObjectId& style) {
        return Add(Entity<OdDbMText>()
                       .With(&OdDbMText::setLocation, At(-100, 50))
                       .With(&OdDbMText::setTextHeight, 20.0)
                       .With(&OdDbMText::setContents, "ABC\\PDEF")
                       .With(&OdDbMText::setTextStyle, style)
                       .Color(kBlack));
    };
    const OdDbObjectId vertical = AddTrueTypeStyle(Database(), "Vertical");
    Edit<OdDbTextStyleTableRecord>(vertical)->setIsVertical(true);
    const OdDbObjectId across = paragraphs(AddTrueTypeStyle(Database(), "Across"));
    const QImage expected = Render();
    Erase(across);
    paragraphs(vertical);
    EXPECT_THAT(Render(), LooksLike(expected));
}
} // namespace
