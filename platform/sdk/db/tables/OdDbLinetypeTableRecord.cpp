/*
 * Builds dash patterns and passes them to linetype traits, the lengths first and then the texts,
 * each tied to its dash by index. Text styles are resolved at that moment, so a dash without a
 * style of its own follows the database's standard one.
 */
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"
#include "sdk/gi/OdGiLinetypeTraits.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, "LTYPE")
ODRX_DEFINE_MEMBERS(OdDbDgnLSPE, OdRxObject)

void OdDbLinetypeTableRecord::setDashes(const std::vector<double>& lengths)
{
    // Restarts the sum that the loop adds to.
    setPatternLength(0.0);
    m_dashes.clear();
    for (const double length : lengths)
    {
        m_dashes.emplace_back().length = length;
        // Gaps are negative but take up room as well: 0.5, -0.25, 0, -0.25 gives 1.0.
        m_patternLength += std::abs(length);
    }
}

OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int index) const
{
    const Dash& dash = m_dashes[index];
    // Only a text within a database gets the standard style; otherwise the stored id is returned,
    // even if null.
    if (!dash.styleId.isNull() || dash.text.isEmpty() || !database())
        return dash.styleId;
    return database()->getTextStyleStandardId();
}

std::uint32_t OdDbLinetypeTableRecord::subSetAttributes(OdGiDrawableTraits* drawableTraits) const
{
    if (OdGiLinetypeTraits* traits = OdGiLinetypeTraits::from(drawableTraits))
    {
        OdGeDoubleArray lengths(m_dashes.size());
        std::ranges::transform(m_dashes, lengths.begin(), &Dash::length);
        traits->setDashes(std::move(lengths));
        for (std::size_t index = 0; index < m_dashes.size(); ++index)
        {
            const Dash& dash = m_dashes[index];
            if (dash.text.isEmpty())
                continue;
            const auto style = OdDbTextStyleTableRecord::cast(shapeStyleAt(int(index)).openObject());
            // A style without a fixed height counts as 1, so a scale of 0.5 gives 0.5; with a text
            // size of 0.2 it gives 0.1.
            const double styleHeight = style && style->textSize() > 0 ? style->textSize() : 1.0;
            traits->addText({index, dash.text.toStdWString(), style ? style->giStyle() : OdGiTextStyle(), dash.offset,
                             styleHeight * dash.scale, dash.rotation});
        }
    }
    return kDrawableNone;
}
