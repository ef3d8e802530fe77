// Texts stand where their entities say, alike on every renderer: the ink lies within the extents, and a decoration runs
// under the letters that it belongs to.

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
} // namespace
