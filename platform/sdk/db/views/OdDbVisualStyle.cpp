/*
 * Defines the runtime class members of a plain database object.
 */
#include "sdk/db/views/OdDbVisualStyle.h"

ODDB_DEFINE_MEMBERS(OdDbVisualStyle, OdDbObject, "VISUALSTYLE")
