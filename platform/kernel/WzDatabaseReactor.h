#pragma once

#include "sdk/db/OdDbReactors.h"

/// The base of the application's own listeners to a drawing.
class CWzDatabaseReactor : public OdDbDatabaseReactor
{
public:
    ODRX_DECLARE_MEMBERS(CWzDatabaseReactor);
};
