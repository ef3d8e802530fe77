/*
 * Supplies the class definitions of the abstract background base and its three concrete kinds,
 * each with its own name string.
 */
#include "sdk/db/views/OdDbBackground.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbBackground, OdDbObject)
ODDB_DEFINE_MEMBERS(OdDbSolidBackground, OdDbBackground, "SOLID_BACKGROUND")
ODDB_DEFINE_MEMBERS(OdDbGradientBackground, OdDbBackground, "GRADIENT_BACKGROUND")
ODDB_DEFINE_MEMBERS(OdDbImageBackground, OdDbBackground, "IMAGE_BACKGROUND")
