/*
 * Records an objection in the veto flags, provided kVetoAllowed is set there.
 */
#include "kernel/WzEditorReactor.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(CWzEditorReactor, OdEditorReactor)

bool CWzEditorReactor::Veto()
{
    if (!(m_vetoFlags & kVetoAllowed))
        return false;
    m_vetoFlags |= kVetoed;
    return true;
}
