/*
 * Defines the run-time class of materials under the name "MATERIAL".
 */
#include "sdk/db/objects/OdDbMaterial.h"

ODDB_DEFINE_MEMBERS(OdDbMaterial, OdDbObject, "MATERIAL")
