/*
 * Supplies the class members of a node without overrides of its own.
 */
#include "sdk/gi/conveyor/OdGiPerspectivePreprocessor.h"

ODRX_DEFINE_MEMBERS(OdGiPerspectivePreprocessor, OdGiConveyorNode)
