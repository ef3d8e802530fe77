#pragma once

#include "sdk/db/OdDbObjectId.h"

class CWzDatabase;
class CWzGLPlatformContext;
class CWzPicture;
class OdGeExtents3d;

/// The one object through which the kernel and the commands reach the rendering library without linking against it.
/// What a service creates belongs to the caller, who deletes it. Called on the GUI thread.
class CWzRenderBaseGate
{
public:
    virtual ~CWzRenderBaseGate() = default;

    /// An empty stored view picture.
    virtual CWzPicture* CreatePicture(CWzGLPlatformContext* context) = 0;

    /// The world box of some entities in the active view, drawn anew or taken from their cached graphics.
    /// Answers `kWzNormal`, or `kWzError` when one of them does not open.
    virtual int GetExtents(const OdDbObjectIdArray& ids, OdGeExtents3d& extents, bool fromCachedGraphics) = 0;
    /// Loads an external reference of the active document anew, with those nested in it, and drops their graphics.
    virtual void InvalidateNestedXref(CWzDatabase* database, const OdDbObjectId& blockId) = 0;
};

/// The gate is not owned. Null until the host has made one.
void SetWzRenderBaseGate(CWzRenderBaseGate* gate);
CWzRenderBaseGate* GetWzRenderBaseGate();
