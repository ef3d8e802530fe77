/*
 * Stores a hatch as flat loops in its plane and draws them as pattern strokes or a filled shell.
 * Drawing first flattens the loops into contours, which the stroke, fill and gradient steps share,
 * and then places the results in the world with planeToWorld. An empty pattern stands for a solid
 * fill, and a gradient is a solid fill with a colour at each vertex. Elevation is held by the
 * hatch and by its loops, so changes to it go through setElevation.
 */
#include "sdk/db/entities/areas/OdDbHatch.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity, "HATCH")

namespace
{
// Fewer points enclose no area.
constexpr std::size_t kMinContourSize = 3;

OdUInt8 blend(OdUInt8 from, OdUInt8 to, double share)
{
    // From 100 to 200 at a share of 0.25 gives 125. The share must lie within 0 and 1, or the
    // result may not fit the byte.
    return OdUInt8(std::lround(std::lerp(double(from), double(to), share)));
}

bool isFinite(const OdGePoint2d& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}
} // namespace

void OdDbHatch::setNormal(const OdGeVector3d& normal)
{
    modify(m_normal, OdDbPlaneFrame::unitNormal(normal));
}

void OdDbHatch::setElevation(double elevation)
{
    modify(m_elevation, elevation);
    // The loops compute points in space on their own, from their own copy of the elevation. Left
    // behind, their snap points and extents would part from the drawn fill.
    for (Loop& loop : m_loops)
        loop.path.elevation = elevation;
}

void OdDbHatch::appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
    assertWriteEnabled();
    // Type 0x21, external and not closed, yields an open path. The loop starts with the hatch's
    // current elevation.
    Loop loop{loopType, {.elevation = m_elevation, .closed = !(loopType & kNotClosed)}};
    for (std::size_t i = 0; i < vertices.size(); ++i)
        loop.path.vertices.append({vertices[i], i < bulges.size() ? bulges[i] : 0.0});
    m_loops.append(loop);
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name)
{
    // The name is ignored for a user-defined pattern, and the other two types are handled alike.
    // An unknown name throws before anything has changed.
    if (type == kUserDefined)
        setPattern({{.m_patternOffset = OdGeVector2d::kYAxis}});
    else if (name.iCompare("SOLID") == 0)
        setPattern({});
    else if (const OdHatchPattern pattern = OdHatching::predefinedPattern(name); !pattern.isEmpty())
        setPattern(pattern);
    else
        throw OdError(eInvalidInput, "Unknown hatch pattern");
}

void OdDbHatch::setPattern(const OdHatchPattern& pattern)
{
    modify(m_pattern, pattern);
    // Keeps the solid flag in step with the pattern and ends an earlier gradient.
    m_solidFill = pattern.isEmpty();
    m_gradient.reset();
}

void OdDbHatch::setGradient(const OdCmColor& from, const OdCmColor& to)
{
    // Has to come first, because setPattern clears the gradient.
    setPattern({});
    m_gradient = Gradient{from, to};
}

OdHatchPattern OdDbHatch::getRawPattern() const
{
    return patternAt(currentFactor());
}

OdHatchPattern OdDbHatch::patternAt(double factor) const
{
    OdHatchPattern pattern = OdHatching::scaledAndRotated(m_pattern, m_patternScale * factor, m_patternAngle);
    // Added after scaling and rotation, so the origin itself is neither scaled nor turned.
    for (OdHatchPatternLine& line : pattern)
        line.m_basePoint += m_patternOrigin.asVector();
    return pattern;
}

void OdDbHatch::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    for (const Loop& loop : m_loops)
        for (unsigned i = 0; i < loop.path.numSegments(); ++i)
            query.snapToCurve(*loop.path.segmentAt(i, m_normal), points);
}

OdGeMatrix3d OdDbHatch::planeToWorld() const
{
    return OdGeMatrix3d::planeToWorld(m_normal).setTranslation(m_normal * m_elevation);
}

OdHatchContours OdDbHatch::flattenLoops(const OdGiWorldDraw& draw) const
{
    OdHatchContours contours;
    for (const Loop& loop : m_loops)
    {
        // Asking for the deviation ties a cached picture to the view, so only curved loops do.
        const double deviation =
            loop.path.hasBulges() ? draw.deviation(kOdGiMaxDevForCircle, loop.path.pointAt(0, m_normal)) : 0.0;
        std::vector<OdGePoint2d> contour = loop.path.flatten(deviation);
        // A last point that repeats the first would count as an extra corner: a square given as
        // five points becomes four.
        if (contour.size() > 1 && contour.front() == contour.back())
            contour.pop_back();
        // A single infinite or NaN coordinate drops the whole contour, while the others are still
        // drawn.
        if (contour.size() >= kMinContourSize && std::ranges::all_of(contour, isFinite))
            contours.push_back(std::move(contour));
    }
    return contours;
}

void OdDbHatch::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    // Setting the fill type is also what tells a cache that FILLMODE matters here.
    draw->subEntityTraits().setFillType(kOdGiFillAlways);
    if (!draw->context()->fillMode())
        return;
    const OdHatchContours contours = flattenLoops(*draw);
    if (contours.empty())
        return;
    beginPiece(draw);
    // When drawPattern returns false, control goes on to the substitutes: a fill if all loops are
    // closed, otherwise the outlines of the contours.
    if (!m_solidFill && drawPattern(*draw, contours, factor))
        return;

    // An open boundary has no inside that a fill could stand in for.
    if (m_solidFill || std::ranges::all_of(m_loops, [](const Loop& loop) { return loop.path.closed; }))
        drawFill(*draw, contours);
    else
        for (const auto& contour : contours)
            OdDbDrawHelpers::outlinePolygon(*draw, OdDbDrawHelpers::placeContour(contour, planeToWorld()));
}

bool OdDbHatch::drawPattern(OdGiWorldDraw& draw, const OdHatchContours& contours, double factor) const
{
    const OdGeMatrix3d toWorld = planeToWorld();
    return OdHatching::generateStrokes(
        patternAt(factor), contours, [&](const OdGePoint2d& from, const OdGePoint2d& to) {
            // A stroke of no length is a dot and is sent as a single point.
            const OdGePoint3d ends[] = {toWorld * OdGePoint3d(from, 0), toWorld * OdGePoint3d(to, 0)};
            draw.geometry().polyline(from == to ? 1 : 2, ends);
        });
}

void OdDbHatch::drawFill(OdGiWorldDraw& draw, const OdHatchContours& contours) const
{
    const OdGeMatrix3d toWorld = planeToWorld();
    OdGePoint3dArray vertices;
    // The contours follow one another in the same order as in gradientColors, so that colour i
    // belongs to vertex i. The face list is made from the same contours and has to match this
    // order too.
    for (const auto& contour : contours)
        for (const OdGePoint2d& point : contour)
            vertices.append(toWorld * OdGePoint3d(point, 0));
    const std::vector<OdInt32> faces = OdHatching::faceList(contours);

    // Hides the edges of the faces, so that only the filled area shows. The edge and vertex data
    // are given bare pointers, so these vectors must live until shell has been called.
    const std::vector<OdUInt8> hidden(vertices.size(), kOdGiInvisible);
    OdGiEdgeData edges;
    edges.setVisibility(hidden.data());
    const std::vector<OdCmEntityColor> colors = gradientColors(contours);
    OdGiVertexData colored;
    colored.setTrueColors(colors.data());

    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    // Added to the flags already set, which stay as they are.
    traits.setDrawFlags(traits.drawFlags() | OdGiSubEntityTraits::kDrawPolygonFill |
                        (m_gradient ? OdGiSubEntityTraits::kDrawGradientFill : OdGiSubEntityTraits::kNoDrawFlags));
    draw.geometry().shell(vertices.length(), vertices.getPtr(), OdInt32(faces.size()), faces.data(), &edges, nullptr,
                          m_gradient ? &colored : nullptr);
}

std::vector<OdCmEntityColor> OdDbHatch::gradientColors(const OdHatchContours& contours) const
{
    if (!m_gradient)
        return {};
    // Measures how far each vertex lies along the pattern angle; the nearest gets the first colour
    // and the farthest the second.
    const OdGeVector2d direction(std::cos(m_patternAngle), std::sin(m_patternAngle));
    std::vector<double> distances;
    for (const auto& contour : contours)
        for (const OdGePoint2d& point : contour)
            distances.push_back(point.asVector().dotProduct(direction));

    // Needs at least one distance. drawScaled sees to that by returning early when there are no
    // contours.
    const auto [least, most] = std::ranges::minmax(distances);
    const auto& [from, to] = *m_gradient;
    std::vector<OdCmEntityColor> colors;
    for (const double distance : distances)
    {
        // With distances from 2 to 12, a vertex at 7 gets 0.5. If all are equal, the first colour
        // is used and a division by zero avoided.
        const double share = most > least ? (distance - least) / (most - least) : 0.0;
        colors.emplace_back(blend(from.red(), to.red(), share), blend(from.green(), to.green(), share),
                            blend(from.blue(), to.blue(), share));
    }
    return colors;
}

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = {};
    // Measures the curved segments and not just their end points, since an arc can reach beyond
    // both.
    for (const Loop& loop : m_loops)
        for (unsigned i = 0; i < loop.path.numSegments(); ++i)
            extents.addExt(loop.path.segmentAt(i, m_normal)->getGeomExtents());
    return statusOf(extents);
}

OdResult OdDbHatch::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Origin, angle and scale of the pattern travel together as one frame. It is transformed
    // first, so that a refused matrix leaves the hatch unchanged.
    OdDbPlaneFrame pattern{planeToWorld() * OdGePoint3d(m_patternOrigin, 0), m_normal, m_patternAngle, m_patternScale};
    if (!pattern.transformBy(xform))
        return eCannotScaleNonUniformly;
    for (Loop& loop : m_loops)
    {
        // A fresh copy for each loop, so that all of them start from the old normal; m_normal is
        // replaced only after the last.
        OdGeVector3d normal = m_normal;
        loop.path.transformBy(xform, normal);
    }
    // Back in plane coordinates, x and y are the new pattern origin and z the new elevation. With
    // the normal along Z, elevation 5 and origin (0,0), a move by (1,2,3) gives the origin (1,2)
    // and elevation 8.
    const OdGePoint3d origin = OdGeMatrix3d::worldToPlane(pattern.normal) * pattern.origin;
    m_normal = pattern.normal;
    m_patternOrigin = origin.convert2d();
    m_patternAngle = pattern.rotation;
    m_patternScale = pattern.scale;
    // Also hands the new elevation to the loops.
    setElevation(origin.z);
    return eOk;
}
