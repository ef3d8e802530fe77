/*
 * Has a dying drawable's node, if one was set, forget it.
 */
#include "sdk/gi/OdGiDrawable.h"

#include "sdk/gs/OdGsCache.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGiDrawable, OdRxObject)

OdGiDrawable::~OdGiDrawable()
{
    if (m_gsNode)
        m_gsNode->setDrawableNull();
}
