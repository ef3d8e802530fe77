/*
 * Defines the run-time class under which items offer picture rendering.
 */
#include "sdk/db/entities/underlays/OdDbUnderlayItemPE.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbUnderlayItemPE, OdRxObject)
