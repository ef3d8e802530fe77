/*
 * Draws a point as a dot or as a mark whose size comes from the database settings. The world pass
 * handles dots, empty marks and fixed sizes; a size relative to the view makes it return false,
 * which leaves the figure to the viewport pass. Both passes end in drawFigure, which takes the
 * size in model units.
 */
#include "sdk/db/entities/curves/OdDbPoint.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/gi/OdGiViewportDraw.h"

ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity, "POINT")

namespace
{
/// PDMODE is one of these marks, plus any of the two surrounds.
enum Mark
{
    // The order matters: these values, 0 to 4, are compared with the low bits of PDMODE.
    kDot,
    kNothing,
    kPlus,
    kCross,
    kTick
};
// A mode of 34 is 0x22: the mask leaves 2, a plus, and the bit 0x20 adds the circle.
constexpr int kMarkMask = 0x7;
constexpr int kCircle = 0x20;
constexpr int kSquare = 0x40;
/// Of the view's height, for a PDSIZE of 0.
constexpr double kDefaultPercent = 5.0;
} // namespace

int OdDbPoint::displayMode() const
{
    const OdDbDatabase* settings = settingsDatabase();
    // A point without settings falls back to a dot, so any other mode implies that
    // settingsDatabase is not null. subWorldDraw relies on this when it reads PDSIZE.
    if (!settings || settings->getPDMODE() == kDot || layerId() == settings->getLayerDefpointsId())
        return kDot;
    return settings->getPDMODE();
}

bool OdDbPoint::subWorldDraw(OdGiWorldDraw* draw) const
{
    const int mode = displayMode();
    // The whole mode is compared, so a dot with a surround, such as 32, still needs a size.
    const bool hasSize = mode != kDot && mode != kNothing;
    const double size = hasSize ? settingsDatabase()->getPDSIZE() : 0.0;
    // Zero and negative sizes depend on the height of the view, which is not known in this pass.
    if (hasSize && size <= 0)
        return false;
    drawFigure(draw, size);
    return true;
}

void OdDbPoint::subViewportDraw(OdGiViewportDraw* draw) const
{
    OdGePoint2d lowerLeft;
    OdGePoint2d upperRight;
    draw->viewport().getViewportDcCorners(lowerLeft, upperRight);
    const double setting = settingsDatabase() ? settingsDatabase()->getPDSIZE() : 0.0;
    // A PDSIZE of -10 means 10 percent of the view's height. In a view 200 high that gives 20, and
    // under a model-to-world scale of 2 the figure is drawn at 10 so that it still appears as 20.
    const double percent = setting < 0 ? -setting : kDefaultPercent;
    drawFigure(draw,
               (upperRight.y - lowerLeft.y) * percent / 100 / draw->geometry().getModelToWorldTransform().scale());
}

void OdDbPoint::drawFigure(OdGiWorldDraw* draw, double size) const
{
    OdGiWorldGeometry& geometry = beginPiece(draw);
    // Only the plus reaches the full size from the point. For a size of 4 its arms are 4 long,
    // while the circle has radius 2 and the square has sides of 4.
    const double half = size / 2;
    const auto stroke = [&](const OdGeVector3d& from, const OdGeVector3d& to) {
        const OdGePoint3d ends[] = {m_position + from, m_position + to};
        geometry.polyline(2, ends);
    };

    const int mode = displayMode();
    switch (mode & kMarkMask)
    {
    case kNothing:
        break;
    case kPlus:
        stroke({-size, 0, 0}, {size, 0, 0});
        stroke({0, -size, 0}, {0, size, 0});
        break;
    case kCross:
        stroke({-half, -half, 0}, {half, half, 0});
        stroke({-half, half, 0}, {half, -half, 0});
        break;
    case kTick:
        stroke({}, {0, half, 0});
        break;
    // Takes the dot as well as the low values 5 to 7, which have no mark of their own.
    default:
        geometry.polyline(1, &m_position);
    }
    if (mode & kCircle)
        geometry.circle(m_position, half, OdGeVector3d::kZAxis);
    if (mode & kSquare)
        OdDbDrawHelpers::outlinePolygon(
            *draw, OdDbDrawHelpers::placeContour({{-half, -half}, {half, half}},
                                                 OdGeMatrix3d::translation(m_position.asVector())));
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const
{
    // The figure is left out, as its size can differ from view to view.
    extents.set(m_position, m_position);
    return statusOf(extents);
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& xform)
{
    setPosition(xform * m_position);
    return eOk;
}

void OdDbPoint::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    if (query.mode == OdDb::kOsModeNode || query.mode == OdDb::kOsModeNear)
        points.append(m_position);
}
