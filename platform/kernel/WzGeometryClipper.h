#pragma once

#include "sdk/rx/OdRxObject.h"

class CWzView;
class OdGeMatrix3d;
class OdGiConveyorGeometry;
struct OdGiClipBoundary;

/// A clipping stage that can be put in front of any geometry sink. Geometry is taken into a clip space, cut to a
/// boundary there, and taken back. Boundary, transforms and sink may be changed between batches.
class CWzGeometryClipper : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CWzGeometryClipper);

    virtual void SetClipBoundary(const OdGiClipBoundary* boundary) = 0;
    /// The view's field around its position, between its clipping planes.
    virtual void SetClipBoundary(const CWzView* view) = 0;
    virtual void SetTransform(const OdGeMatrix3d& toClipSpace, const OdGeMatrix3d& fromClipSpace) = 0;
    /// Where to send geometry so that what is left of it reaches the destination. Ask again after any change.
    virtual OdGiConveyorGeometry& GetClipper(OdGiConveyorGeometry& destination) = 0;
};
