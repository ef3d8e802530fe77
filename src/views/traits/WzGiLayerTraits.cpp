#include "views/traits/WzGiLayerTraits.h"

ODRX_DEFINE_HOSTED_MEMBERS(CWzGiLayerTraits, OdGiLayerTraits, CWzGiLayerTraits)

void CWzGiLayerTraits::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    m_plotStyleNameType = type;
    m_plotStyleNameId = id;
}
