#pragma once

#include "kernel/WzCoordinateSystem.h"

class CWzDatabase;

/// Takes a UCS from a drawing and puts it back.
struct CWzCCSInfo : CWzCoordinateSystem
{
    CWzCCSInfo() = default;
    explicit CWzCCSInfo(const CWzCoordinateSystem& system) : CWzCoordinateSystem(system) {}

    /// That of the active viewport.
    void Init(const CWzDatabase& database);
    void Apply(const OdDbObjectId& viewportId) const;
    /// To the active viewport, and in model space to every tile that keeps no UCS of its own.
    void Apply(CWzDatabase& database) const;
};
