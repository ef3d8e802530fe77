/*
 * Holds the host's block support as a bare pointer, null until `Set` is called.
 */
#include "kernel/WzProperties.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(CWzPropertyBase, OdRxObject)

namespace
{
CWzCustBlockUtils* g_custBlockUtils = nullptr;
}

CWzCustBlockUtils* CWzCustBlockUtils::Get()
{
    return g_custBlockUtils;
}

void CWzCustBlockUtils::Set(CWzCustBlockUtils* utils)
{
    g_custBlockUtils = utils;
}
