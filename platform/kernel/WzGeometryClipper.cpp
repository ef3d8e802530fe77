/*
 * Registers the abstract clipper interface with the ODRX runtime class system, under OdRxObject.
 */
#include "kernel/WzGeometryClipper.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(CWzGeometryClipper, OdRxObject)
