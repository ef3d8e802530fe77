/*
 * Registers the dictionary variant's class and creates filled instances behind smart pointers.
 */
#include "sdk/rx/OdRxVariant.h"

ODRX_DEFINE_MEMBERS(OdRxVariant, OdRxObject)

OdRxVariantPtr OdRxVariant::create(Value value)
{
    return OdRxObjectImpl<OdRxVariant>::createObject(std::move(value));
}
