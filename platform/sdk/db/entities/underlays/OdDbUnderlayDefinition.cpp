/*
 * Defines the run-time classes of underlay content and its definition.
 */
#include "sdk/db/entities/underlays/OdDbUnderlayDefinition.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbUnderlayItem, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbUnderlayDefinition, OdDbObject)
