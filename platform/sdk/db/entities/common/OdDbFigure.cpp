/*
 * Collects strokes, arrow heads and labels, and then draws, measures or snaps to them in the
 * coordinates they were given in. Labels are measured and centred once, on being added, so drawing
 * and extents both work from the stored result. The entity base builds a new figure for each
 * request: drawing uses the factor it is handed, while extents and snaps, which are told no
 * viewport, use that of the current annotation scale.
 */
#include "sdk/db/entities/common/OdDbFigure.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "sdk/gi/OdGiWorldDraw.h"

#include <QScopeGuard>

namespace
{
/// Half the width of an arrow head, for each unit of its length.
constexpr double kArrowSpread = 1.0 / 6.0;

/// The ink of a label in the default font, from the start of its baseline.
OdGeExtents3d measureLabel(const OdString& text, double height)
{
    // Measuring needs a context even when nothing is being drawn. This one is made at the first
    // call and shared by later ones.
    static const OdStaticRxObject<OdGiContext> context;
    OdGiTextStyle style;
    style.setTextSize(height);
    const std::wstring characters = text.toStdWString();
    OdGePoint3d min;
    OdGePoint3d max;
    context.textExtentsBox(style, characters.c_str(), OdInt32(characters.size()), 0, min, max);
    return {min, max};
}
} // namespace

void OdDbFigure::addStroke(OdGePoint3dArray points, std::optional<OdCmEntityColor> color)
{
    if (!points.isEmpty())
        m_strokes.push_back({std::move(points), color});
}

void OdDbFigure::addArrowHead(const OdGePoint3d& tip, const OdGePoint3d& tail, double size, const OdGeVector3d& normal)
{
    // With the tip at (0,0), the tail at (10,0), size 6 and a z normal, back is (6,0) and side is
    // (0,1), so the head's corners are (0,0), (6,1) and (6,-1).
    const OdGeVector3d back = (tail - tip).normal() * size;
    const OdGeVector3d side = normal.crossProduct(back) * kArrowSpread;
    m_arrowHeads.push_back({tip, tip + back + side, tip + back - side});
}

double OdDbFigure::labelWidth(const OdString& text, double height)
{
    return measureLabel(text, height).diagonal().x;
}

void OdDbFigure::addLabel(const OdString& text, const OdDbPlaneFrame& frame)
{
    // The negated comparison turns away a NaN scale along with zero and negative ones.
    if (text.isEmpty() || !(frame.scale > 0))
        return;
    // Measured at height 1, because the frame's scale brings the box to its real size below.
    Label label{text, frame, measureLabel(text, 1.0)};
    // Moves the origin from the middle of the baseline to its start. Ink from 0 to 4 at height 1
    // has its centre at 2, so at scale 3 the origin goes back by 6. The extents are placed with
    // this shifted frame and so have to come after it.
    label.frame.origin -= frame.xAxis() * (label.extents.center().x * frame.scale);
    label.extents.transformBy(label.frame.toWorld());
    m_labels.push_back(label);
}

void OdDbFigure::draw(OdGiWorldDraw& draw) const
{
    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    // Strokes without a colour, arrow heads and labels rely on the traits holding the entity's
    // colour, so it is put back after each coloured stroke.
    const OdCmEntityColor ownColor = traits.trueColor();
    for (const Stroke& stroke : m_strokes)
    {
        if (stroke.color)
            traits.setTrueColor(*stroke.color);
        draw.geometry().polyline(stroke.points.length(), stroke.points.getPtr());
        if (stroke.color)
            traits.setTrueColor(ownColor);
    }
    drawArrowHeads(draw);
    for (const Label& label : m_labels)
        draw.geometry().text(label.frame.origin, label.frame.normal, label.frame.xAxis(), label.frame.scale, 1.0, 0.0,
                             label.text);
}

void OdDbFigure::drawArrowHeads(OdGiWorldDraw& draw) const
{
    if (m_arrowHeads.empty())
        return;
    if (draw.context()->fillMode())
    {
        // Filling sets a colour of its own, so the current one is passed in to keep the heads in
        // the entity's.
        for (const OdGePoint3dArray& head : m_arrowHeads)
            OdDbDrawHelpers::fillPolygon(draw, head, draw.subEntityTraits().trueColor());
        return;
    }
    // Setting the fill type is also what tells a cache that FILLMODE matters here.
    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    const auto restore = qScopeGuard([&traits, fill = traits.fillType()] { traits.setFillType(fill); });
    traits.setFillType(kOdGiFillNever);
    for (const OdGePoint3dArray& head : m_arrowHeads)
        OdDbDrawHelpers::outlinePolygon(draw, head);
}

OdGeExtents3d OdDbFigure::extents() const
{
    OdGeExtents3d extents;
    for (const Stroke& stroke : m_strokes)
        extents.addExt(OdDbDrawHelpers::extentsOf(stroke.points));
    for (const OdGePoint3dArray& head : m_arrowHeads)
        extents.addExt(OdDbDrawHelpers::extentsOf(head));
    for (const Label& label : m_labels)
        extents.addExt(label.extents);
    return extents;
}

void OdDbFigure::snap(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    // Each stroke is an open path. Arrow heads and labels offer no snap points.
    for (const Stroke& stroke : m_strokes)
        query.snapToPath(stroke.points, false, points);
}

void OdDbFigureEntity::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    if (!isPlotted() && draw->context()->isPlotGeneration())
        return;
    beginPiece(draw);
    figure(factor).draw(*draw);
}

OdResult OdDbFigureEntity::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = figure(currentFactor()).extents();
    return statusOf(extents);
}

// The normal goes through the inverse transpose, which keeps it square to the plane under uneven
// scaling. Stretching x by 2 takes a plane with normal (1,1,0) to one whose normal lies along
// (0.5,1,0), where the matrix itself would give (2,1,0).
OdResult OdDbFigureEntity::transformBy(const OdGeMatrix3d& xform)
{
    // Mirroring within the plane keeps the normal, so that labels stay readable.
    modify(m_normal, OdDbPlaneFrame::unitNormal(xform.inverse().transpose() * m_normal));
    for (OdGePoint3d& point : m_points)
        point = xform * point;
    return eOk;
}

void OdDbFigureEntity::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    // Node snaps are the points that the figure hangs on; the other modes go to the strokes built
    // from them.
    if (query.mode == OdDb::kOsModeNode)
        points.append(m_points);
    else
        figure(currentFactor()).snap(query, points);
}
