#pragma once

// The level-of-detail short cuts. Each answers true when its caller has nothing left to draw.

#include "common/WzExport.h"

class CWzGsChunk;
class CWzGsMetafileContext;
class CWzGsSimpleItem;
class CWzModifierTransformations;
class OdGePoint3d;

/// Culls an item, or draws it as `referencePoint` when it is smaller than a pixel.
WZRENDER_EXPORT bool wzDrawSmallItem(const CWzGsSimpleItem& item, CWzGsMetafileContext* context,
                                     const OdGePoint3d& referencePoint);

/// The same for a whole indexed chunk; one that is drawn for several instances is left to the context.
WZRENDER_EXPORT bool wzDrawSmallChunk(const CWzGsChunk& chunk, CWzGsMetafileContext* context,
                                      const OdGePoint3d& referencePoint, const CWzModifierTransformations* modifiers);

/// Draws the point or the box that the node being drawn has been reduced to, if it has. A cache must be entered.
bool wzDrawReducedNode(CWzGsMetafileContext* context);

/// Whether anything of the node being drawn has shown so far.
bool wzIsNodeDrawn(const CWzGsMetafileContext* context);

/// Whether the current traits hide what is drawn now. An extents calculation measures hidden layers too.
bool wzIsHiddenByTraits(const CWzGsMetafileContext* context);
