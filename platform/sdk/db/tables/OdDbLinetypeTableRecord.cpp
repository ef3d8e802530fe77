#include "sdk/db/tables/OdDbLinetypeTableRecord.h"

#include "sdk/gi/OdGiLinetypeTraits.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, "LTYPE")
ODRX_DEFINE_MEMBERS(OdDbDgnLSPE, OdRxObject)

void OdDbLinetypeTableRecord::setDashes(const std::vector<double>& lengths)
{
    setPatternLength(0.0);
    m_dashes.clear();
    for (const double length : lengths)
    {
        m_dashes.append(Dash{length, OdDbObjectId::kNull});
        m_patternLength += std::abs(length);
    }
}

void OdDbLinetypeTableRecord::setNumDashes(int count)
{
    if (count < 0)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_dashes.resize(std::size_t(count));
}

std::uint32_t OdDbLinetypeTableRecord::subSetAttributes(OdGiDrawableTraits* drawableTraits) const
{
    if (OdGiLinetypeTraits* traits = OdGiLinetypeTraits::from(drawableTraits))
    {
        OdGeDoubleArray lengths(m_dashes.size());
        std::ranges::transform(m_dashes, lengths.begin(), &Dash::length);
        traits->setDashes(std::move(lengths));
    }
    return kDrawableNone;
}
