/*
 * Turns a chain of plane vertices into world points, line and arc segments, or a flat list of
 * chord points. The path doesn't store its normal: callers pass it in, and must keep it in step
 * with the vertices and elevation, which transformBy changes together.
 */
#include "sdk/db/entities/curves/OdDbPlanarPath.h"

#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/ge/OdGeCircArc3d.h"

bool OdDbPlanarPath::hasBulges() const
{
    return std::ranges::any_of(vertices, [](const Vertex& vertex) { return OdNonZero(vertex.bulge); });
}

double OdDbPlanarPath::maxWidth() const
{
    double width = 0.0;
    for (const Vertex& vertex : vertices)
        width = std::max({width, vertex.startWidth, vertex.endWidth});
    return width;
}

OdGePoint3d OdDbPlanarPath::pointAt(unsigned index, const OdGeVector3d& normal) const
{
    return OdGeMatrix3d::planeToWorld(normal) * OdGePoint3d(vertices[index].point, elevation);
}

std::unique_ptr<OdGeCurve3d> OdDbPlanarPath::segmentAt(unsigned index, const OdGeVector3d& normal) const
{
    const OdGePoint3d start = pointAt(index, normal);
    // The wrap serves the closing segment: with 4 vertices, segment 3 ends at vertex 0.
    const OdGePoint3d end = pointAt((index + 1) % vertices.length(), normal);
    // Two coinciding ends fix no arc, so even a bulged segment becomes a line of no length there.
    if (OdZero(vertices[index].bulge) || start == end)
        return std::make_unique<OdGeLineSeg3d>(start, end);
    return std::make_unique<OdGeCircArc3d>(OdGeCircArc3d::fromBulge(start, end, vertices[index].bulge, normal));
}

std::vector<OdGePoint2d> OdDbPlanarPath::flatten(double deviation) const
{
    std::vector<OdGePoint2d> points;
    OdGePoint3dArray chords;
    for (unsigned i = 0; i < vertices.length(); ++i)
    {
        points.push_back(vertices[i].point);
        // The last vertex of an open path starts no segment, so its bulge is ignored.
        if (i >= numSegments() || OdZero(vertices[i].bulge))
            continue;
        chords.clear();
        // Sampling with the Z axis as normal keeps x and y in plane coordinates, so dropping z
        // afterwards loses nothing.
        segmentAt(i, OdGeVector3d::kZAxis)->appendSamplePoints(nullptr, deviation, chords);
        // The first and last samples are vertices, which the outer loop adds itself. Of 5 samples,
        // 1 to 3 are kept. Writing inner + 1 avoids an unsigned wrap when there are none.
        for (std::size_t inner = 1; inner + 1 < chords.size(); ++inner)
            points.push_back(chords[inner].convert2d());
    }
    return points;
}

bool OdDbPlanarPath::transformBy(const OdGeMatrix3d& xform, OdGeVector3d& normal)
{
    OdDbPlaneFrame frame{.normal = normal};
    if (!frame.transformBy(xform))
    {
        // Straight segments without width survive an uneven scale, so such a path needs just a new
        // normal, taken from its transformed plane axes. Returning here leaves the caller's normal
        // and the vertices untouched.
        if (hasBulges() || maxWidth() > 0)
            return false;
        frame.normal = OdDbPlaneFrame::unitNormal((xform * frame.xAxis()).crossProduct(xform * frame.yAxis()));
    }

    // Goes from old plane coordinates to world, through the transform, and into the new plane. It
    // must be built before normal is overwritten.
    const OdGeMatrix3d toNewPlane =
        OdGeMatrix3d::worldToPlane(frame.normal) * xform * OdGeMatrix3d::planeToWorld(normal);
    for (Vertex& vertex : vertices)
    {
        vertex.point = (toNewPlane * OdGePoint3d(vertex.point, elevation)).convert2d();
        vertex.startWidth *= frame.scale;
        vertex.endWidth *= frame.scale;
    }
    // The vertices above still need the old elevation, so it changes after the loop.
    elevation = (toNewPlane * OdGePoint3d(0, 0, elevation)).z;
    normal = frame.normal;
    return true;
}
