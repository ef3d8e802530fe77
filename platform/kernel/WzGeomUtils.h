#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/rx/OdRxObject.h"

class OdDbEntity;
class OdDbFullSubentPath;
class OdDbPolyline;

/// Geometric queries on entities and images.
class CWzGeomUtils
{
public:
    virtual ~CWzGeomUtils() = default;

    /// From an image's pixels, rows counted from the top, to the space of its lower left corner and of the vectors
    /// that span one pixel.
    static OdGeMatrix3d GetPixelToModelTransform(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                 const OdGeVector3d& v, double pixelHeight);
    /// The closed outline of an image's clip boundary. Its points name pixel centres; two of them span a rectangle.
    static OdGePoint3dArray GetImageBoundary(const OdGeMatrix3d& pixelToModel, const OdGePoint2d* boundary,
                                             OdUInt32 count);

    /// From the coordinates of a path's last entity to the world, through the block references that lead to it.
    static OdGeMatrix3d GetTransform(const OdDbFullSubentPath& path);
    /// A lightweight polyline itself, or one of the same shape as a 2D polyline; null for anything else.
    static OdSmartPtr<OdDbPolyline> ConvertToStdPolyline(const OdDbEntity* entity);
};
