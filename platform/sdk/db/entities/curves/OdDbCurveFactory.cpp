/*
 * Makes the database entity that matches a geometry curve. makeCurve picks the maker by the type
 * of the geometry; a null pointer from it means that no entity fits, and createFromOdGeCurve
 * reports that as eInvalidInput. getTransformedCopy shares the wrapper for ellipses, to replace a
 * circle or an arc that cannot hold its transformed shape.
 */
#include "sdk/db/entities/common/OdDbPlaneFrame.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbEllipse.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/entities/curves/OdDbRay.h"
#include "sdk/db/entities/curves/OdDbSpline.h"
#include "sdk/ge/OdGeCircArc3d.h"

namespace
{
template <class Entity>
OdDbCurvePtr makeInfinite(const OdGeLinearEnt3d& geometry)
{
    // A line without a direction is turned down here, which the caller sees as eInvalidInput.
    if (geometry.direction().isZeroLength())
        return nullptr;
    const auto entity = Entity::createObject();
    entity->setBasePoint(geometry.pointOnLine());
    entity->setUnitDir(geometry.direction());
    return entity;
}

OdDbCurvePtr makeLine(const OdGeLineSeg3d& geometry)
{
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(geometry.startPoint());
    line->setEndPoint(geometry.endPoint());
    return line;
}

template <class Entity>
OdSmartPtr<Entity> makeRound(const OdGeCircArc3d& geometry)
{
    const auto entity = Entity::createObject();
    entity->setCenter(geometry.center());
    entity->setNormal(geometry.normal());
    entity->setRadius(geometry.radius());
    return entity;
}

OdDbCurvePtr makeCircleOrArc(const OdGeCircArc3d& geometry)
{
    if (geometry.isClosed())
        return makeRound<OdDbCircle>(geometry);
    const OdDbArcPtr arc = makeRound<OdDbArc>(geometry);
    // The geometry counts its angles from its own reference vector, the entity from the x axis of
    // its plane. With the vector at pi/2, a range from 0 to pi/2 is stored as pi/2 to pi.
    // makeRound has to set the normal first, because the rotation is measured against it.
    const double reference = OdDbPlaneFrame::rotationOf(geometry.refVec(), arc->normal());
    arc->setStartAngle(reference + geometry.startAng());
    arc->setEndAngle(reference + geometry.endAng());
    return arc;
}

template <class Entity, class Geometry>
OdDbCurvePtr wrap(const Geometry& geometry)
{
    const auto entity = Entity::createObject();
    entity->setGeometry(geometry);
    return entity;
}

OdDbCurvePtr makeCurve(const OdGeCurve3d& geometry)
{
    // The casts are unchecked and rely on the type alone, so each label has to go with its class.
    switch (geometry.type())
    {
    case OdGe::kLine3d:
        return makeInfinite<OdDbXline>(static_cast<const OdGeLine3d&>(geometry));
    case OdGe::kRay3d:
        return makeInfinite<OdDbRay>(static_cast<const OdGeRay3d&>(geometry));
    case OdGe::kLineSeg3d:
        return makeLine(static_cast<const OdGeLineSeg3d&>(geometry));
    case OdGe::kCircArc3d:
        return makeCircleOrArc(static_cast<const OdGeCircArc3d&>(geometry));
    case OdGe::kEllipArc3d:
        return wrap<OdDbEllipse>(static_cast<const OdGeEllipArc3d&>(geometry));
    case OdGe::kNurbCurve3d:
        return wrap<OdDbSpline>(static_cast<const OdGeNurbCurve3d&>(geometry));
    default:
        return nullptr;
    }
}
} // namespace

OdResult OdDbCurve::createFromOdGeCurve(const OdGeCurve3d& geometry, OdDbCurvePtr& curve)
{
    curve = makeCurve(geometry);
    return curve.isNull() ? eInvalidInput : eOk;
}

OdResult OdDbCurve::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
    const OdResult result = OdDbDrawnEntity::getTransformedCopy(xform, copy);
    // A polyline stops here, because the code below would carry over only its first segment.
    if (result != eCannotScaleNonUniformly || isPolyline())
        return result;
    const auto segment = segmentAt(0);
    const auto* arc = dynamic_cast<const OdGeCircArc3d*>(segment.get());
    if (!arc)
        return result;
    // A circle of radius 2, stretched by 3 along one direction in its plane, becomes an ellipse
    // with semi-axes 6 and 2.
    copy = wrap<OdDbEllipse>(OdGeEllipArc3d(*arc).transformBy(xform));
    copy->setPropertiesFrom(this);
    return eOk;
}
