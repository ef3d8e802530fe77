/*
 * Keeps the two process-wide hooks as plain pointers, null at first; setting one replaces the
 * pointer without deleting the former hook or taking a lock.
 */
#include "sdk/gs/WzGsExtension.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsDevice, OdRxObject)

namespace
{
CWzGsExtension* g_gsExtension = nullptr;
CWzSiExtension* g_siExtension = nullptr;
} // namespace

void SetWzGsExtension(CWzGsExtension* extension)
{
    g_gsExtension = extension;
}

CWzGsExtension* GetWzGsExtension()
{
    return g_gsExtension;
}

void SetWzSiExtension(CWzSiExtension* extension)
{
    g_siExtension = extension;
}

CWzSiExtension* GetWzSiExtension()
{
    return g_siExtension;
}
