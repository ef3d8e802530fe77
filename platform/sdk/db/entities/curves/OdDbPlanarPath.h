#pragma once

#include "sdk/ge/OdGeCurve3d.h"
#include "sdk/ge/OdGePoint2d.h"

#include <memory>
#include <vector>

/// A flat chain of straight and bulged segments with widths: the geometry of polylines and of hatch loops.
struct OdDbPlanarPath
{
    /// The bulge and the widths belong to the segment that starts here. The bulge is the tangent of a quarter of
    /// the arc's angle, positive counter-clockwise.
    struct Vertex
    {
        OdGePoint2d point;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };

    OdArray<Vertex> vertices;
    double elevation = 0.0;
    bool closed = false;

    unsigned numSegments() const { return vertices.size() < 2 ? 0 : vertices.length() - (closed ? 0 : 1); }
    const Vertex& after(unsigned index) const { return vertices[(index + 1) % vertices.size()]; }
    bool hasBulges() const;
    double maxWidth() const;

    /// These give world coordinates for the plane with that normal.
    OdGePoint3d pointAt(unsigned index, const OdGeVector3d& normal) const;
    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index, const OdGeVector3d& normal) const;

    /// The vertices, with arcs replaced by chords that stray no further than the deviation.
    std::vector<OdGePoint2d> flatten(double deviation) const;

    /// Moves the path and its normal. Answers false and changes nothing when that would distort arcs or widths.
    bool transformBy(const OdGeMatrix3d& xform, OdGeVector3d& normal);
};
