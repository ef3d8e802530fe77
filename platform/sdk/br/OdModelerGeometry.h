#pragma once

#include "sdk/db/OdDbFullSubentPath.h"
#include "sdk/ge/OdGePlane.h"

#include <memory>
#include <span>

class OdGiWorldDraw;

/// The boundary of a body: faces, each a piece of a plane or a whole band of a cylinder, bounded by loops of shared
/// edges. It describes a few primitives and is no modeller. Copies share their curves and surfaces, which never change.
///
/// Faces and edges keep their order. As subentities they count from 1; face n is drawn with selection marker n, and
/// the edges' markers follow those of the faces.
class OdModelerGeometry
{
public:
    /// An edge as one loop runs along it.
    struct Coedge
    {
        std::size_t edge = 0;
        bool isForward = true;
    };
    using Loop = std::vector<Coedge>;

    struct Face
    {
        std::shared_ptr<const OdGeSurface> surface;
        /// Whether the surface's normal points out of the body.
        bool isOrientedToSurface = true;
        /// Seen from outside, the face lies to the left of each. A flat face's outer loop comes first.
        std::vector<Loop> loops;
    };

    /// Sweeps a polygon of the XY plane, with its holes, upwards. The faces are the top, the bottom and the sides.
    /// Throws eDegenerateGeometry when it would have no volume; so does `cylinder`.
    static OdModelerGeometry extrusion(const std::vector<OdGePoint2dArray>& outlineAndHoles, double height);
    /// Standing on the origin. The faces are the top, the bottom and the side.
    static OdModelerGeometry cylinder(double radius, double height);

    const OdArray<Face>& faces() const { return m_faces; }
    const OdArray<std::shared_ptr<const OdGeCurve3d>>& edges() const { return m_edges; }
    /// A body of one face alone.
    OdModelerGeometry copyFace(std::size_t index) const;
    OdGeExtents3d extents() const;
    /// eCannotScaleNonUniformly unless the matrix keeps shapes.
    OdResult transformBy(const OdGeMatrix3d& matrix);

    /// The null subentity, and marker 0, for what the body does not have.
    OdDbSubentId subentityAt(OdGsMarker marker) const;
    OdGsMarker markerOf(const OdDbSubentId& subentity) const;
    /// One shell: its faces are filled in the shaded modes, and its visible edges are the body's and a few isolines.
    void draw(OdGiWorldDraw& draw) const;

    /// Appends the faces that a ray of the given radius meets, nearest first, and where: at base + parameter ×
    /// direction.
    OdResult rayTest(const OdGePoint3d& base, const OdGeVector3d& direction, double radius,
                     OdArray<OdDbSubentId>& faces, OdGeDoubleArray& parameters) const;
    /// The same against several bodies, of which some may be null, also telling which of them each hit is on.
    static OdResult rayTest(const OdGePoint3d& base, const OdGeVector3d& direction, double radius,
                            std::span<const OdModelerGeometry* const> bodies, OdArray<OdDbSubentId>& faces,
                            std::vector<int>& bodyIndices, OdGeDoubleArray& parameters);

private:
    class ShellBuilder;

    std::size_t addEdge(const OdGeCurve3d& curve);
    void addCaps(double height);
    void addPrismSides(const OdGePoint2dArray& corners, double height);
    OdGeDoubleArray hitParams(const Face& face, const OdGeLine3d& line, double radius) const;
    bool isNearBorder(const Face& face, const OdGePoint3d& point, double reach) const;
    bool contains(const Face& face, const OdGePoint3d& point) const;

    OdArray<Face> m_faces;
    OdArray<std::shared_ptr<const OdGeCurve3d>> m_edges;
};
