/*
 * Builds prisms and cylinders as faces and shared edges, moves them, numbers their parts and finds
 * where rays meet them. Both builders add the two caps first, then append edges and sides and fill
 * in the caps' loops. A ray test crosses the line with each face's surface, then keeps the points
 * that are near the face's border or inside its loops. Copies share curves and surfaces, so a move
 * puts new ones in their place and never alters the old.
 */
#include "sdk/br/OdModelerGeometry.h"

#include "sdk/ge/OdGeCylinder.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGeTess.h"

#include <map>

namespace
{
// These positions hold because addCaps runs on an empty body and adds the top before the bottom.
constexpr std::size_t kTop = 0;
constexpr std::size_t kBottom = 1;

// Both the order and the directions must turn: a forward, b forward becomes b backward, a
// backward.
void reverse(OdModelerGeometry::Loop& loop)
{
    std::ranges::reverse(loop);
    for (OdModelerGeometry::Coedge& coedge : loop)
        coedge.isForward = !coedge.isForward;
}

void requirePositive(double size)
{
    // Written as a negation so that NaN fails too.
    if (!(size > 0) || !std::isfinite(size))
        throw OdError(eDegenerateGeometry);
}
} // namespace

OdModelerGeometry OdModelerGeometry::extrusion(const std::vector<OdGePoint2dArray>& outlineAndHoles, double height)
{
    requirePositive(height);
    // An empty list has size 0 and throws here, so no body is left with caps that have no loops.
    requirePositive(static_cast<double>(outlineAndHoles.size()));
    OdModelerGeometry body;
    body.addCaps(height);
    for (const OdGePoint2dArray& polygon : outlineAndHoles)
    {
        OdGePoint2dArray corners = polygon;
        const double area = OdGeTess::signedArea(corners);
        requirePositive(std::abs(area));
        // Compared by address: the first polygon is the outline, and the others are holes even if
        // their corners are the same.
        const bool isHole = &polygon != &outlineAndHoles.front();
        // The outline must have positive area and holes negative, so that material lies to the
        // left of both. The square (0,0), (1,0), (1,1), (0,1) has area 1: it is kept as an outline
        // and reversed as a hole.
        if (isHole == (area > 0))
            corners.reverse();
        body.addPrismSides(corners, height);
    }
    return body;
}

OdModelerGeometry OdModelerGeometry::cylinder(double radius, double height)
{
    requirePositive(radius);
    requirePositive(height);
    OdModelerGeometry body;
    body.addCaps(height);
    const OdGeCircArc3d base({0, 0, 0}, OdGeVector3d::kZAxis, radius);
    const std::size_t lower = body.addEdge(base);
    const std::size_t upper = body.addEdge(OdGeCircArc3d({0, 0, height}, OdGeVector3d::kZAxis, radius));
    // Each circle is a whole loop by itself. It runs forward around one face and backward around
    // the other, because the two are seen from opposite sides.
    body.m_faces[kTop].loops.push_back({{upper, true}});
    body.m_faces[kBottom].loops.push_back({{lower, false}});
    // The lower loop comes first; the drawing code takes the first loop as the lower ring and the
    // last as the upper.
    body.m_faces.push_back({std::make_shared<OdGeCylinder>(base), true, {Loop{{lower, true}}, Loop{{upper, false}}}});
    return body;
}

std::size_t OdModelerGeometry::addEdge(const OdGeCurve3d& curve)
{
    // The clone belongs to the body, so the caller's curve may be a temporary. Edges are only
    // appended, so the returned position stays good.
    m_edges.push_back(curve.clone());
    return m_edges.size() - 1;
}

void OdModelerGeometry::addCaps(double height)
{
    m_faces.push_back({std::make_shared<OdGePlane>(OdGePoint3d(0, 0, height), OdGeVector3d::kZAxis), true, {}});
    // The XY plane's normal points up, into the body, hence the false flag.
    m_faces.push_back({std::make_shared<OdGePlane>(OdGePlane::kXYPlane), false, {}});
}

void OdModelerGeometry::addPrismSides(const OdGePoint2dArray& corners, double height)
{
    // Each corner brings three edges: the lower and the upper one to the next corner, and the upright one.
    constexpr std::size_t kEdgesPerCorner = 3;
    const OdGeVector3d up(0, 0, height);
    // Edges are added as lower, upper, upright, so the first upright is two places on. For a
    // square in an empty body the uprights are 2, 5, 8 and 11.
    const std::size_t firstUpright = m_edges.size() + kEdgesPerCorner - 1;
    Loop top, bottom;
    for (std::size_t index = 0; index < corners.size(); ++index)
    {
        const std::size_t next = (index + 1) % corners.size();
        const OdGePoint3d start(corners[index], 0);
        const OdGeVector3d along = OdGePoint3d(corners[next], 0) - start;
        // Rejects equal neighbouring corners, including a last corner that repeats the first.
        requirePositive(along.length());
        const std::size_t lower = addEdge(OdGeLineSeg3d(start, along));
        const std::size_t upper = addEdge(OdGeLineSeg3d(start + up, along));
        const std::size_t upright = addEdge(OdGeLineSeg3d(start, up));
        // Along the bottom, up the next corner's upright, back along the top and down this
        // corner's own. The next upright is named by its position because it may not exist yet;
        // the last side wraps round to the first upright.
        const Loop side{{lower, true}, {firstUpright + next * kEdgesPerCorner, true}, {upper, false}, {upright, false}};
        // The normal is along × up, which points out of the material: (1,0,0) × (0,0,1) is
        // (0,-1,0), away from a square that lies at greater y.
        m_faces.push_back({std::make_shared<OdGePlane>(start, along, up), true, {side}});
        top.push_back({upper, true});
        bottom.push_back({lower, true});
    }
    // The bottom is seen from below, where the outline runs the other way round.
    reverse(bottom);
    m_faces[kTop].loops.push_back(top);
    m_faces[kBottom].loops.push_back(bottom);
}

OdModelerGeometry OdModelerGeometry::copyFace(std::size_t index) const
{
    OdModelerGeometry sheet;
    sheet.m_faces.push_back(m_faces[index]);
    // The coedges are renumbered for the new body: the old position fetches the curve, and the new
    // one replaces it.
    for (Loop& loop : sheet.m_faces.first().loops)
        for (Coedge& coedge : loop)
            coedge.edge = sheet.addEdge(*m_edges[coedge.edge]);
    return sheet;
}

OdGeExtents3d OdModelerGeometry::extents() const
{
    // No face bulges beyond its edges.
    OdGeExtents3d box;
    for (const auto& edge : m_edges)
        box.addExt(edge->getGeomExtents());
    return box;
}

OdResult OdModelerGeometry::transformBy(const OdGeMatrix3d& matrix)
{
    // Tested before anything is changed, so a refusal leaves the body whole. Mirroring passes and
    // is dealt with below.
    if (!matrix.isUniScaledOrtho())
        return eCannotScaleNonUniformly;
    for (auto& edge : m_edges)
    {
        // Other bodies may hold the same curve, so a clone is moved and swapped in.
        std::unique_ptr<OdGeCurve3d> moved = edge->clone();
        moved->transformBy(matrix);
        edge = std::move(moved);
    }

    const bool isMirrored = matrix.det() < 0;
    for (Face& face : m_faces)
    {
        if (const auto* cylinder = dynamic_cast<const OdGeCylinder*>(face.surface.get()))
            face.surface = std::make_shared<OdGeCylinder>(OdGeCircArc3d(cylinder->base()).transformBy(matrix));
        else
        {
            face.surface = std::make_shared<OdGePlane>(
                OdGePlane(static_cast<const OdGePlane&>(*face.surface)).transformBy(matrix));
            // Mirrored plane axes give a normal on the wrong side. A box mirrored in z keeps its
            // top plane's x and y axes and so its +Z normal, though that face now looks down. A
            // cylinder's normal still points away from its axis, so its flag stands.
            face.isOrientedToSurface ^= isMirrored;
        }
        // Mirroring swaps left and right, so the loops turn to keep the face on their left.
        if (isMirrored)
            std::ranges::for_each(face.loops, reverse);
    }
    return eOk;
}

OdDbSubentId OdModelerGeometry::subentityAt(OdGsMarker marker) const
{
    // A box has 6 faces and 12 edges: marker 6 is face 6, marker 7 is edge 1, marker 18 is edge
    // 12, and 19 is nothing.
    const OdGsMarker edge = marker - std::ssize(m_faces);
    if (marker < 1 || edge > std::ssize(m_edges))
        return {};
    return edge > 0 ? OdDbSubentId(OdDb::kEdgeSubentType, edge) : OdDbSubentId(OdDb::kFaceSubentType, marker);
}

OdGsMarker OdModelerGeometry::markerOf(const OdDbSubentId& subentity) const
{
    const OdGsMarker marker = subentity.index() + (subentity.type() == OdDb::kEdgeSubentType ? std::ssize(m_faces) : 0);
    // Reading the marker back catches indices out of range. Face 7 of a box would give marker 7,
    // which reads back as edge 1, so the answer is 0.
    return subentityAt(marker) == subentity ? marker : 0;
}

OdResult OdModelerGeometry::rayTest(const OdGePoint3d& base, const OdGeVector3d& direction, double radius,
                                    OdArray<OdDbSubentId>& faces, OdGeDoubleArray& parameters) const
{
    std::vector<int> bodyIndices;
    return rayTest(base, direction, radius, std::array{this}, faces, bodyIndices, parameters);
}

OdResult OdModelerGeometry::rayTest(const OdGePoint3d& base, const OdGeVector3d& direction, double radius,
                                    std::span<const OdModelerGeometry* const> bodies, OdArray<OdDbSubentId>& faces,
                                    std::vector<int>& bodyIndices, OdGeDoubleArray& parameters)
{
    if (direction.isZeroLength() || !direction.isFinite() || !base.isFinite())
        return eInvalidInput;
    struct Hit
    {
        int body;
        OdGsMarker face;
    };
    // Sorts the hits of all bodies by distance along the one ray. Equal distances keep the order
    // of insertion: by body, then by face.
    std::multimap<double, Hit> hits;
    for (int body = 0; body < std::ssize(bodies); ++body)
        for (OdGsMarker face = 0; bodies[body] && face < std::ssize(bodies[body]->m_faces); ++face)
            for (const double param :
                 bodies[body]->hitParams(bodies[body]->m_faces[face], OdGeLine3d(base, direction), radius))
                if (param >= 0)
                    hits.insert({param, {body, face + 1}});

    for (const auto& [param, hit] : hits)
    {
        faces.emplace_back(OdDb::kFaceSubentType, hit.face);
        bodyIndices.push_back(hit.body);
        parameters.push_back(param);
    }
    return eOk;
}

OdGeDoubleArray OdModelerGeometry::hitParams(const Face& face, const OdGeLine3d& line, double radius) const
{
    OdGeDoubleArray params;
    if (const auto* cylinder = dynamic_cast<const OdGeCylinder*>(face.surface.get()))
        params = cylinder->crossingParams(line);
    else if (OdGePoint3d point; static_cast<const OdGePlane&>(*face.surface).intersectWith(line, point))
        params.push_back(line.paramOf(point));

    // A ray may come from very far away, and bring that much rounding with it.
    constexpr double kRelativeError = 1e-12;
    // A base 1e9 from the origin is allowed an error of 0.001, even for a ray of radius 0.
    const double reach = std::max({radius, OdGeTol::kDefault, line.pointOnLine().asVector().length() * kRelativeError});
    // The border test lets a thick ray hit a face that its centre line just misses. That includes
    // the rim of a hole.
    std::erase_if(params, [&](double param) {
        const OdGePoint3d point = line.evalPoint(param);
        return !face.surface->isOn(point, reach) || !(isNearBorder(face, point, reach) || contains(face, point));
    });
    return params;
}

bool OdModelerGeometry::isNearBorder(const Face& face, const OdGePoint3d& point, double reach) const
{
    const auto isNear = [&](const Coedge& coedge) { return m_edges[coedge.edge]->isOn(point, reach); };
    return std::ranges::any_of(face.loops, [&](const Loop& loop) { return std::ranges::any_of(loop, isNear); });
}

bool OdModelerGeometry::contains(const Face& face, const OdGePoint3d& point) const
{
    // From inside, a ray along the surface crosses the border an odd number of times. On a cylinder it runs along
    // the axis; in a plane it takes an odd direction, which will not happen to pass through a corner.
    constexpr double kOddSlope = 0.3183098861837907;
    const OdGePoint2d param = face.surface->paramOf(point);
    const OdGeVector2d step(face.surface->type() == OdGe::kCylinder ? 0 : kOddSlope, 1);
    // Going through the parameters puts the start on the surface itself. On a cylinder's side a
    // point between the ends crosses one circle, while a point beyond them crosses none or both.
    const OdGeRay3d ray(face.surface->evalPoint(param), face.surface->evalPoint(param + step));

    constexpr double kCrossingTolerance = 1e-8;
    std::size_t crossings = 0;
    for (const Loop& loop : face.loops)
        for (const Coedge& coedge : loop)
            crossings += m_edges[coedge.edge]->intersections(ray, kCrossingTolerance).size();
    return crossings % 2 == 1;
}
