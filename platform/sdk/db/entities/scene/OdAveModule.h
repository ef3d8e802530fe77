#pragma once

#include "sdk/db/OdDbEntity.h"
#include "sdk/rx/OdRxModule.h"

/// The render environment, loaded under the name "UJ_Ave".
class OdAveModule : public OdRxModule
{
public:
    ODRX_DECLARE_MEMBERS(OdAveModule);

    /// Appends the OdDbLight objects of model space that are switched on.
    void getLights(const OdDbDatabase* database, OdRxObjectPtrArray& lights) const;
};
using OdAveModulePtr = OdSmartPtr<OdAveModule>;
