/*
 * Gives a layer record its default values; the constructor calls it too, because the plain fields
 * it sets have no initialisers of their own.
 */
#include "sdk/gi/OdGiLayerTraits.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGiLayerTraits, OdRxObject)

void OdGiLayerTraitsTaker::reset()
{
    m_linetype = nullptr;
    m_plotStyleNameId = nullptr;
    m_material = nullptr;
    m_color = OdCmEntityColor::fromIndex(OdCmEntityColor::kACIforeground);
    m_transparency = OdCmTransparency(OdCmTransparency::kOpaque);
    m_lineweight = OdDb::kLnWtByLwDefault;
    m_plotStyleNameType = OdDb::kPlotStyleNameIsDictDefault;
    // Assigned whole, so kFrozen, kOff and kLayer0 are cleared.
    m_flags = kPlottable;
}
