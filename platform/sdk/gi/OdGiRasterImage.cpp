/*
 * Gives the abstract image interface its runtime class definition, derived from OdRxObject.
 */
#include "sdk/gi/OdGiRasterImage.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGiRasterImage, OdRxObject)
