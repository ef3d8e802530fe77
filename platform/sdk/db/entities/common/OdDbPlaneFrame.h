#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector3d.h"

/// The coordinate system of a flat entity: its plane's standard axes, turned about the normal and scaled alike.
/// It is how circles, arcs, texts and the like work out what a transform makes of them.
struct OdDbPlaneFrame
{
    OdGePoint3d origin;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    double rotation = 0.0;
    double scale = 1.0;

    /// The unit axes.
    OdGeVector3d xAxis() const;
    OdGeVector3d yAxis() const { return normal.crossProduct(xAxis()); }
    OdGeMatrix3d toWorld() const;

    /// Answers false and changes nothing when the transform would distort the plane. A mirror flips the normal.
    bool transformBy(const OdGeMatrix3d& xform);

    /// The rotation that gives a frame with this normal that x axis.
    static double rotationOf(const OdGeVector3d& direction, const OdGeVector3d& normal);
    /// The vector at unit length, or the z axis for one without a direction.
    static OdGeVector3d unitNormal(const OdGeVector3d& vector);
};
