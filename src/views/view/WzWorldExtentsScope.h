#pragma once

#include "sdk/db/WzDbExtension.h"

/// While it lives, the extents that pass through the abstract-view protocol on this thread are in world coordinates.
class CWzWorldExtentsScope
{
public:
    CWzWorldExtentsScope() { GetWzDbRootExtension()->EnableWorldExtents(true); }
    CWzWorldExtentsScope(const CWzWorldExtentsScope&) = delete;
    CWzWorldExtentsScope& operator=(const CWzWorldExtentsScope&) = delete;
    ~CWzWorldExtentsScope() { GetWzDbRootExtension()->EnableWorldExtents(m_wasEnabled); }

private:
    bool m_wasEnabled = GetWzDbRootExtension()->IsWorldExtentsEnabled();
};
