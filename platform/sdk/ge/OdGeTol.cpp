/*
 * Keeps the protection switch per thread; it starts off in each new thread, which does not inherit
 * its creator's setting.
 */
#include "sdk/ge/OdGeTol.h"

namespace
{
thread_local bool s_isProtected = false;
}

void EnableGeProtection(bool enable)
{
    s_isProtected = enable;
}

bool IsGeProtectionEnabled()
{
    return s_isProtected;
}
