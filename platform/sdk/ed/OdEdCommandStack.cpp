/*
 * Passes each announcement on to the registered reactors with the command and context unchanged;
 * pairing a start with its end is left to the caller.
 */
#include "sdk/ed/OdEdCommandStack.h"

void OdEdCommandStack::fire_commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
    m_reactors.notify(&OdEdCommandStackReactor::commandWillStart, command, context);
}

void OdEdCommandStack::fire_commandEnded(OdEdCommand* command, OdEdCommandContext* context)
{
    m_reactors.notify(&OdEdCommandStackReactor::commandEnded, command, context);
}

void OdEdCommandStack::fire_commandCancelled(OdEdCommand* command, OdEdCommandContext* context)
{
    m_reactors.notify(&OdEdCommandStackReactor::commandCancelled, command, context);
}

OdEdCommandStack* odedRegCmds()
{
    // Built at the first call, which C++ makes thread-safe.
    static OdEdCommandStack stack;
    return &stack;
}
