#pragma once

#include "sdk/db/OdDbObject.h"

class OdDbBlockTableRecord;

/// Attaches, loads and unloads external references. Their paths name drawings that the application has published
/// through OdDbHostAppServices. The blocks passed in must be open for write.
class OdDbXRefMan
{
public:
    /// Adds a block that refers to the drawing, and tries to load it.
    static OdDbObjectId attach(OdDbDatabase* host, const OdString& path, const OdString& blockName);
    /// eCantOpenFile when no drawing has the block's path, eSelfReference when that drawing is or shows the host.
    static OdResult load(OdDbBlockTableRecord* block);
    static void unload(OdDbBlockTableRecord* block);
};
