/*
 * Fills and outlines polygons, and turns contours into corner lists, world points, inverted
 * polygons and clip boundaries. Contours go through contourCorners() first, so that a two-point
 * rectangle and a closed contour reach the later steps in one form. A clip scope pushes its
 * boundary when it is built and pops it when it is destroyed, so it has to live as long as the
 * drawing that it clips.
 */
#include "sdk/db/entities/common/OdDbDrawHelpers.h"

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiWorldDraw.h"

#include <QScopeGuard>

namespace
{
constexpr int kFrameAlways = 1;
constexpr int kFrameOnScreen = 2;
/// Keeps the box of an inverted contour clear of the contour and of what is drawn along the edges of the box, as a
/// share of its size: a renderer that clips to whole pixels would otherwise cut off a line there once it is seen small.
constexpr double kInversionMargin = 1.0;

bool isClockwise(const OdGePoint2dArray& polygon)
{
    // A fan of triangles from the first corner adds up to twice the signed area. For (0,0), (0,1),
    // (1,1) the one cross product is 0*1 - 1*1 = -1, hence clockwise. Fewer than three corners, or
    // no area, count as not clockwise.
    double area = 0.0;
    for (std::size_t i = 2; i < polygon.size(); ++i)
        area += (polygon[i - 1] - polygon[0]).crossProduct(polygon[i] - polygon[0]);
    return area < 0;
}
} // namespace

bool OdDbDrawHelpers::isFrameShown(int frameMode, const OdGiWorldDraw& draw)
{
    return frameMode == kFrameAlways || (frameMode == kFrameOnScreen && !draw.context()->isPlotGeneration());
}

OdCmEntityColor OdDbDrawHelpers::backgroundColor(const OdGiWorldDraw& draw)
{
    const auto context = OdGiDefaultContext::cast(draw.context());
    // A context of another class has no palette to ask, and the word 0 then gives black. The bytes
    // are taken from the lowest up: 0x00332211 yields 0x11, 0x22, 0x33.
    const OdUInt32 word = context ? context->paletteBackground() : 0;
    return {OdUInt8(word), OdUInt8(word >> 8), OdUInt8(word >> 16)};
}

namespace
{
void fillFlagged(OdGiWorldDraw& draw, const OdGePoint3dArray& points, const OdCmEntityColor& color, OdUInt32 fillFlags)
{
    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    // The captures copy the caller's traits before anything is changed, and the guard puts them
    // back on every way out, an exception included.
    const auto restore =
        qScopeGuard([&, own = traits.trueColor(), fill = traits.fillType(), flags = traits.drawFlags()] {
            traits.setTrueColor(own);
            traits.setFillType(fill);
            traits.setDrawFlags(flags);
        });
    traits.setTrueColor(color);
    traits.setFillType(kOdGiFillAlways);
    // The new flags are added to those in force, so whatever the caller had set still applies to
    // this polygon.
    traits.setDrawFlags(traits.drawFlags() | OdGiSubEntityTraits::kDrawPolygonFill | fillFlags);
    draw.geometry().polygon(points.length(), points.getPtr());
}
} // namespace

void OdDbDrawHelpers::fillPolygon(OdGiWorldDraw& draw, const OdGePoint3dArray& points, const OdCmEntityColor& color)
{
    fillFlagged(draw, points, color, OdGiSubEntityTraits::kNoDrawFlags);
}

void OdDbDrawHelpers::fillMask(OdGiWorldDraw& draw, const OdGePoint3dArray& points, const OdCmEntityColor& color)
{
    fillFlagged(draw, points, color, OdGiSubEntityTraits::kDrawMaskFill);
}

// Takes the points by value, because the closing point is appended to them.
void OdDbDrawHelpers::outlinePolygon(OdGiWorldDraw& draw, OdGePoint3dArray points)
{
    if (points.isEmpty())
        return;
    points.append(points.first());
    draw.geometry().polyline(points.length(), points.getPtr());
}

OdGePoint2dArray OdDbDrawHelpers::contourCorners(const OdGePoint2dArray& contour)
{
    // The two points are opposite corners: (0,0) and (4,2) become (0,0), (4,0), (4,2), (0,2).
    if (contour.size() == 2)
        return {contour[0], {contour[1].x, contour[0].y}, contour[1], {contour[0].x, contour[1].y}};
    OdGePoint2dArray corners = contour;
    if (corners.size() > 2 && corners.first() == corners.last())
        corners.removeLast();
    return corners;
}

OdGePoint3dArray OdDbDrawHelpers::placeContour(const OdGePoint2dArray& contour, const OdGeMatrix3d& toWorld)
{
    OdGePoint3dArray points;
    for (const OdGePoint2d& corner : contourCorners(contour))
        points.append(toWorld * OdGePoint3d(corner, 0));
    return points;
}

OdGePoint2dArray OdDbDrawHelpers::invertContour(const OdGePoint2dArray& contour, OdGeExtents2d box)
{
    OdGePoint2dArray hole = contourCorners(contour);
    if (hole.isEmpty())
        return {};
    // The box below runs counter-clockwise. With the hole running the other way it stays empty
    // under a non-zero winding rule as well as an even-odd one.
    if (!isClockwise(hole))
        hole.reverse();
    // Nothing of the hole lies between its leftmost corner and the left side of the box.
    std::ranges::rotate(hole, std::ranges::min_element(hole, {}, &OdGePoint2d::x));

    // A contour that reaches beyond the box widens it first, so the margin is measured from both
    // together.
    for (const OdGePoint2d& corner : hole)
        box.addPoint(corner);
    // With a margin of 1.0 a box from (0,0) to (10,10) grows by its whole size on each side, to
    // (-10,-10) and (20,20).
    const OdGePoint2d low = box.minPoint() - box.diagonal() * kInversionMargin;
    const OdGePoint2d high = box.maxPoint() + box.diagonal() * kInversionMargin;
    const OdGePoint2d mouth(low.x, hole.first().y);

    // The path goes round the box to the mouth on its left side, in to the hole's leftmost corner,
    // round the hole and back out. Both runs along the slit coincide, so it encloses no area.
    OdGePoint2dArray polygon{low, {high.x, low.y}, high, {low.x, high.y}, mouth};
    polygon.append(hole);
    polygon.append(hole.first());
    polygon.append(mouth);
    return polygon;
}

OdGeExtents3d OdDbDrawHelpers::extentsOf(const OdGePoint3dArray& points)
{
    OdGeExtents3d extents;
    for (const OdGePoint3d& point : points)
        extents.addPoint(point);
    return extents;
}

OdDbClipScope::OdDbClipScope(OdGiWorldDraw& draw, const OdGePoint2dArray& contour, const OdGePoint2dArray& inverse)
    : m_draw(draw)
{
    // Leaves the boundary without points, which is how the destructor knows that nothing was
    // pushed.
    if (contour.isEmpty())
        return;
    m_boundary.m_vNormal = OdGeVector3d::kZAxis;
    if (inverse.isEmpty())
    {
        m_boundary.m_Points = OdDbDrawHelpers::contourCorners(contour);
        draw.geometry().pushClipBoundary(&m_boundary);
        return;
    }
    m_boundary.m_Points = inverse;
    m_inverted.setInvertedClipBoundary(OdDbDrawHelpers::contourCorners(contour));
    draw.geometry().pushClipBoundary(&m_boundary, &m_inverted);
}

OdDbClipScope::~OdDbClipScope()
{
    // Popping without a push of its own would take off a boundary that an outer scope still needs.
    if (!m_boundary.m_Points.isEmpty())
        m_draw.geometry().popClipBoundary();
}
