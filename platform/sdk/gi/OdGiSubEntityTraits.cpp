/*
 * Initializes the colour and transparency, which have no default in the class body.
 */
#include "sdk/gi/OdGiSubEntityTraits.h"

OdGiSubEntityTraitsData::OdGiSubEntityTraitsData()
    : m_color(OdCmEntityColor::fromIndex(OdCmEntityColor::kACIforeground)), m_transparency(OdCmTransparency::kOpaque)
{
}
