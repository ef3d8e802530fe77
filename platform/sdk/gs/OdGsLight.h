#pragma once

#include "sdk/gi/OdGiLightTraitsData.h"
#include "sdk/rx/OdRxObject.h"

/// A light as a view holds it.
class OdGsLight : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGsLight);

    OdGiLightTraitsData traits;
};

using OdGsLightPtr = OdSmartPtr<OdGsLight>;
