/// Steps that several stages of the conveyor share.
#pragma once

#include "sdk/ge/OdGePoint3d.h"
#include "sdk/gi/OdGiConveyorGeometry.h"

#include <span>

/// The curve center + cos(t) * a + sin(t) * b for t from `start` through `sweep`. Every affine image of a circular
/// or elliptical arc has this form.
struct OdGiConic
{
    static OdGiConic circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal);
    static OdGiConic arc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweep);
    static OdGiConic from(const OdGeEllipArc3d& arc);

    OdGiConic transformedBy(const OdGeMatrix3d& matrix) const;
    OdGePoint3d pointAt(double t) const { return center + a * std::cos(t) + b * std::sin(t); }
    bool isRound() const;
    OdGeVector3d normal() const;
    OdGeEllipArc3d toEllipArc() const;
    /// Replaces `points` by a polyline within the deviation; by nothing when the curve is not finite.
    void sample(double deviation, OdGePoint3dArray& points) const;

    /// Sends the curve as a circular arc if it is one, else as `sendAsEllipse` does.
    void send(OdGiConveyorGeometry& sink, OdGiArcType arcType, const OdGeVector3d* extrusion, double deviation) const;
    /// One that is flat has no plane, and goes as a polyline within the deviation.
    void sendAsEllipse(OdGiConveyorGeometry& sink, const OdGePoint3d* endPoints, OdGiArcType arcType,
                       const OdGeVector3d* extrusion, double deviation) const;

    OdGePoint3d center;
    OdGeVector3d a;
    OdGeVector3d b;
    double start = 0.0;
    double sweep = Oda2PI;
};

/// Send the three-point forms to the sink in centre form, or as a polyline when the points are in line.
void odgiSendCircle(OdGiConveyorGeometry& sink, const OdGePoint3d (&points)[3], const OdGeVector3d* extrusion);
void odgiSendArc(OdGiConveyorGeometry& sink, const OdGePoint3d (&points)[3], OdGiArcType arcType,
                 const OdGeVector3d* extrusion);

/// Sends a convex polygon, or a list of triangles, as a shell whose edges are not drawn.
void odgiSendFaces(OdGiConveyorGeometry& sink, std::span<const OdGePoint3d> vertices, OdInt32 verticesPerFace,
                   const OdGiVertexData* vertexData = nullptr);

/// Calls `visit(loop, isHole)` with the indices of each loop of a face list, up to the first that overruns the list.
/// Answers whether none did.
template <class Visitor>
bool odgiForEachLoop(OdInt32 faceListSize, const OdInt32* faceList, Visitor visit)
{
    for (OdInt64 at = 0; at < faceListSize;)
    {
        const OdInt64 count = std::abs(OdInt64(faceList[at]));
        if (at + count >= faceListSize)
            return false;
        visit(std::span(faceList + at + 1, std::size_t(count)), faceList[at] < 0);
        at += count + 1;
    }
    return true;
}

/// Where the pixels of an image lie, for the arguments of `rasterImageProc`.
class OdGiImagePlacement
{
public:
    OdGiImagePlacement(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage& image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts);

    /// The corners of the part that is shown, in pixels and in space.
    const OdGePoint2dArray& boundary() const { return m_boundary; }
    const OdGePoint3dArray& outline() const { return m_outline; }

private:
    OdGePoint2dArray m_boundary;
    OdGePoint3dArray m_outline;
};

/// The four corners for two points, which stand for a rectangle; any other number of points as they are.
OdGePoint2dArray odgiBoundaryCorners(std::span<const OdGePoint2d> points);

/// The contours that a clip boundary stands for, with rectangles spelt out.
OdGiEdge2dArray odgiClipContours(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours);
