/*
 * Turns a body into one shell for the drawing interface. Faces are added in order with markers
 * from 1, each appending its corners to arrays that run side by side, and the finished arrays are
 * then handed over in a single call. A flat face becomes one polygon with holes, and a cylinder's
 * side becomes a ring of quads.
 */
#include "sdk/br/OdModelerGeometry.h"

#include "sdk/ge/OdGeCylinder.h"
#include "sdk/gi/OdGiShellData.h"
#include "sdk/gi/OdGiWorldDraw.h"

/// Collects a body's faces as one shell. Faces do not share vertices, so that each has its own normals.
class OdModelerGeometry::ShellBuilder
{
public:
    // At least one isoline, because the counts below are divided by this number.
    ShellBuilder(const OdModelerGeometry& body, OdGiWorldDraw& draw)
        : m_body(body), m_draw(draw), m_isolines(std::max<int>(draw.numberOfIsolines(), 1))
    {
    }

    void add(const Face& face, OdGsMarker marker)
    {
        if (face.surface->type() == OdGe::kCylinder)
            addBand(face, marker);
        else
            addFlat(face, marker);
    }

    void draw() const
    {
        // The shell data receive pointers into the member arrays, so this must run after the last
        // face is added: a growing array may move.
        OdGiEdgeData edges;
        edges.setSelectionMarkers(m_edgeMarkers.data());
        edges.setVisibility(m_edgeVisibility.data());
        OdGiFaceData faces;
        faces.setSelectionMarkers(m_faceMarkers.data());
        OdGiVertexData vertices;
        vertices.setNormals(m_normals.data());
        // Loops keep their face on the left when seen from outside, which makes the corners run
        // anticlockwise.
        vertices.setOrientationFlag(kOdGiCounterClockwise);
        m_draw.geometry().shell(m_points.length(), m_points.data(), m_faceList.length(), m_faceList.data(), &edges,
                                &faces, &vertices);
    }

private:
    /// From the start of the coedge to its end. Every face gets the same points for an edge, so no cracks open.
    OdGePoint3dArray sample(const Coedge& coedge) const
    {
        const OdGeCurve3d& curve = *m_body.m_edges[coedge.edge];
        // A straight edge needs just its two ends.
        int segments = 1;
        if (const auto* circle = dynamic_cast<const OdGeCircArc3d*>(&curve))
        {
            // The cache keeps a solid as it was first seen, so it is drawn round enough to bear some zooming in.
            constexpr int kMinSegments = 48;
            const double deviation = m_draw.deviation(kOdGiMaxDevForFacet, circle->center());
            segments = std::max(OdGeConicArc3d::segmentCount(circle->radius(), Oda2PI, deviation), kMinSegments);
            // Rounds up to a multiple of the isoline count, so that isolines fall on sampled
            // points: 48 segments with 5 isolines become 50.
            segments = (segments + m_isolines - 1) / m_isolines * m_isolines;
        }
        OdGePoint3dArray points;
        // One point more than segments; on a full circle the last point repeats the first.
        curve.getSamplePoints(segments + 1, points);
        if (!coedge.isForward)
            points.reverse();
        return points;
    }

    OdGsMarker markerOf(const Coedge& coedge) const
    {
        return m_body.markerOf({OdDb::kEdgeSubentType, OdGsMarker(coedge.edge) + 1});
    }

    /// A corner of the current loop, and the edge that leaves it.
    void addCorner(const Face& face, const OdGePoint3d& point, OdGsMarker edgeMarker, bool isEdgeVisible)
    {
        OdGeVector3d normal;
        face.surface->evalPoint(face.surface->paramOf(point), 1, m_derivatives, normal);
        // The corner's index is the number of points so far, so it must be taken before the point
        // is added.
        m_faceList.push_back(OdInt32(m_points.size()));
        m_points.push_back(point);
        m_normals.push_back(face.isOrientedToSurface ? normal : -normal);
        m_edgeMarkers.push_back(edgeMarker);
        m_edgeVisibility.push_back(isEdgeVisible ? kOdGiVisible : kOdGiInvisible);
    }

    void addFlat(const Face& face, OdGsMarker marker)
    {
        // One marker for the whole face, since its holes are not faces of their own.
        m_faceMarkers.push_back(marker);
        for (const Loop& loop : face.loops)
        {
            // Holds the place of the corner count, which is known only after the loop has been
            // sampled.
            const std::size_t countPosition = m_faceList.size();
            m_faceList.push_back(0);
            for (const Coedge& coedge : loop)
            {
                OdGePoint3dArray points = sample(coedge);
                // The end of a coedge is the start of the next, which adds it.
                points.removeLast();
                for (const OdGePoint3d& point : points)
                    addCorner(face, point, markerOf(coedge), true);
            }
            const auto count = OdInt32(m_faceList.size() - countPosition - 1);
            // A negative count marks a hole. As the first face, a square with a square hole gives
            // 4, 0, 1, 2, 3, -4, 4, 5, 6, 7.
            m_faceList[countPosition] = &loop == &face.loops.front() ? count : -count;
        }
    }

    void addBand(const Face& face, OdGsMarker marker)
    {
        constexpr OdInt32 kQuad = 4;
        const Coedge& lower = face.loops.front().front();
        const Coedge& upper = face.loops.back().front();
        const OdGePoint3dArray ring = sample(lower);
        // The upper ring is the lower one shifted, so facing points pair up and the quads stand
        // upright.
        const OdGeVector3d rise = m_body.m_edges[upper.edge]->evalPoint(0) - m_body.m_edges[lower.edge]->evalPoint(0);
        const std::size_t segments = ring.size() - 1;
        // With 50 segments and 5 isolines, positions 0, 10, 20, 30, 40 and 50 qualify. Positions 0
        // and 50 are the same seam, so both quads beside it agree.
        const auto isIsoline = [&](std::size_t index) { return index * m_isolines % segments == 0; };
        for (std::size_t index = 0; index < segments; ++index)
        {
            // To the shell each quad is a face, so the marker is repeated for all of them.
            m_faceMarkers.push_back(marker);
            m_faceList.push_back(kQuad);
            addCorner(face, ring[index], markerOf(lower), true);
            // The upright sides are no edges of the body, so they carry the face's marker and
            // picking them picks the face.
            addCorner(face, ring[index + 1], marker, isIsoline(index + 1));
            addCorner(face, ring[index + 1] + rise, markerOf(upper), true);
            addCorner(face, ring[index] + rise, marker, isIsoline(index));
        }
    }

    const OdModelerGeometry& m_body;
    OdGiWorldDraw& m_draw;
    int m_isolines;
    OdGePoint3dArray m_points;
    // Normals, edge markers and visibilities have one entry per corner, added together in
    // addCorner; face markers have one per polygon.
    OdGeVector3dArray m_normals;
    OdInt32Array m_faceList;
    OdGsMarkerArray m_faceMarkers;
    OdGsMarkerArray m_edgeMarkers;
    OdUInt8Array m_edgeVisibility;
    OdGeVector3dArray m_derivatives;
};

void OdModelerGeometry::draw(OdGiWorldDraw& draw) const
{
    // A body without faces draws nothing, and no empty shell is sent.
    if (m_faces.isEmpty())
        return;
    ShellBuilder shell(*this, draw);
    OdGsMarker marker = 0;
    for (const Face& face : m_faces)
        shell.add(face, ++marker);
    shell.draw();
}
