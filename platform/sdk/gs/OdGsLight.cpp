/*
 * Defines the runtime class data for lights held by views.
 */
#include "sdk/gs/OdGsLight.h"

ODRX_DEFINE_MEMBERS(OdGsLight, OdRxObject)
