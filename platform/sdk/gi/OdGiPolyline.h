/// A planar polyline with arcs and widths, as the vectorizer reads it from its owner without a copy.
#pragma once

#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGeVector3d.h"

/// Vertices are in the plane of `normal`, at `elevation`. Segment i leaves vertex i, and is drawn with the
/// selection marker i + 1.
class OdGiPolyline
{
public:
    enum SegType
    {
        kLine,
        kArc,
        kCoincident,
        /// The last vertex of an open polyline, which no segment leaves.
        kPoint,
        kEmpty,
    };

    virtual ~OdGiPolyline() = default;

    virtual unsigned int numVerts() const = 0;
    virtual bool isClosed() const = 0;
    virtual OdGeVector3d normal() const = 0;
    virtual double elevation() const = 0;
    virtual double thickness() const = 0;
    virtual void getPointAt(unsigned int index, OdGePoint2d& point) const = 0;

    virtual bool hasBulges() const = 0;
    /// The tangent of a quarter of the segment's sweep, positive counter-clockwise.
    virtual double getBulgeAt(unsigned int index) const = 0;

    virtual bool hasWidth() const = 0;
    /// When not zero, it holds for every segment.
    virtual double getConstantWidth() const = 0;
    virtual void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const = 0;

    /// Whether the linetype runs on through the vertices instead of starting anew on each segment.
    virtual bool hasPlinegen() const = 0;

    unsigned int numSegments() const;
    SegType segType(unsigned int index) const;
};
