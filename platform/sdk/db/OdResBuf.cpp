/*
 * Builds single links of a value list, to be chained through setNext().
 */
#include "sdk/db/OdResBuf.h"

ODRX_DEFINE_MEMBERS(OdResBuf, OdRxObject)

OdResBufPtr OdResBuf::newRb(int groupCode, Value value)
{
    OdResBufPtr link = createObject();
    link->m_groupCode = groupCode;
    link->m_value = std::move(value);
    return link;
}
