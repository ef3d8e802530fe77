/*
 * Keeps the registered gate in a plain pointer, replaced without deletion.
 */
#include "commands/WzRenderBaseGate.h"

namespace
{
CWzRenderBaseGate* g_gate = nullptr;
}

void SetWzRenderBaseGate(CWzRenderBaseGate* gate)
{
    g_gate = gate;
}

CWzRenderBaseGate* GetWzRenderBaseGate()
{
    return g_gate;
}
