/*
 * Defines the members that ODRX_DECLARE_MEMBERS declares for the abstract module.
 */
#include "sdk/gi/OdRxRasterServices.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdRxRasterServices, OdRxModule)
