#include "sdk/gs/OdAbstractViewPE.h"

#include "sdk/db/WzDbExtension.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/gs/OdGsCamera.h"

#include <algorithm>

ODRX_DEFINE_ABSTRACT_MEMBERS(OdAbstractViewPE, OdRxObject)

OdGePoint2d OdAbstractViewPE::lowerLeftCorner(const OdRxObject*) const
{
    return {0.0, 0.0};
}

OdGePoint2d OdAbstractViewPE::upperRightCorner(const OdRxObject*) const
{
    return {1.0, 1.0};
}

void OdAbstractViewPE::setView(OdRxObject* destination, const OdRxObject* source) const
{
    const OdAbstractViewPEPtr from = source;

    if (hasViewport(destination) && from->hasViewport(source))
        setViewport(destination, from->lowerLeftCorner(source), from->upperRightCorner(source));

    // The render mode goes first, because a view in the 2D mode drops its perspective.
    setRenderMode(destination, from->renderMode(source));
    setLensLength(destination, from->lensLength(source));

    OdGePoint3d center = from->target(source);
    OdGeVector2d offset = from->hasViewOffset(source) ? from->viewOffset(source) : OdGeVector2d();
    if (!hasViewOffset(destination))
        center +=
            from->eyeToWorld(source) * OdGeVector3d(std::exchange(offset.x, 0.0), std::exchange(offset.y, 0.0), 0.0);
    setView(destination, center, from->direction(source), from->upVector(source), from->fieldWidth(source),
            from->fieldHeight(source), from->isPerspective(source), offset);

    setFrontClipOn(destination, from->isFrontClipOn(source));
    setFrontClipAtEyeOn(destination, from->isFrontClipAtEyeOn(source));
    setFrontClipDistance(destination, from->frontClipDistance(source));
    setBackClipOn(destination, from->isBackClipOn(source));
    setBackClipDistance(destination, from->backClipDistance(source));

    setVisualStyle(destination, from->visualStyle(source));
    setBackground(destination, from->background(source));
    setElevation(destination, from->elevation(source));

    // A source that cannot tell its frozen layers leaves the destination's as they are.
    OdArray<OdDbStub*> layerIds;
    frozenLayers(destination, layerIds);
    from->frozenLayers(source, layerIds);
    setFrozenLayers(destination, layerIds);
}

void OdAbstractViewPE::setUcs(OdRxObject* destination, const OdRxObject* source) const
{
    const OdAbstractViewPEPtr from = source;
    if (!from->hasUcs(source))
        return;

    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    from->getUcs(source, origin, xAxis, yAxis);
    setUcs(destination, origin, xAxis, yAxis);
    setElevation(destination, from->elevation(source));
}

bool OdAbstractViewPE::plotExtents(const OdRxObject* view, OdGeBoundBlock3d& extents, bool, bool,
                                   const OdGeMatrix3d*) const
{
    return viewExtents(view, extents);
}

bool OdAbstractViewPE::zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents, double margin) const
{
    OdGeBoundBlock3d block;
    if (extents)
        block = *extents;
    else if (!viewExtents(view, block))
        return false;
    // The box is turned to the eye's axes about the origin, not about the target: a target far from the drawing
    // would leave the drawing's own size to the rounding of large numbers.
    const OdGeMatrix3d turnToWorld = eyeTurnToWorld(view);
    if (GetWzDbRootExtension()->IsWorldExtentsEnabled())
        block.transformBy(turnToWorld.inverse());
    else
        block.transformBy(turnToWorld.inverse() * eyeToWorld(view));

    const OdGeVector3d size = block.extents().diagonal();
    OdGeVector2d field(fieldWidth(view), fieldHeight(view));
    // Something that is seen end-on has no size to fit, and is only centred.
    if (const double fit = std::max(size.x / field.x, size.y / field.y); fit > 0.0)
        field = field * (fit * margin);

    OdGeVector3d toCamera = direction(view);
    if (isPerspective(view))
    {
        // Step back until the near face of the box fits, and put the camera where the eye then is.
        const double distance = OdGsCamera{.lensLength = lensLength(view)}.focalLength(field);
        const double widening = 1.0 + size.z / 2.0 / distance;
        field = field * widening;
        toCamera = toCamera.normal() * (distance * widening);
    }

    setView(view, turnToWorld * block.center(), toCamera, upVector(view), field.x, field.y, isPerspective(view));
    return true;
}

OdGeMatrix3d OdAbstractViewPE::worldToEye(const OdRxObject* view) const
{
    return eyeToWorld(view).inverse();
}

OdGeMatrix3d OdAbstractViewPE::eyeToWorld(const OdRxObject* view) const
{
    return OdGeMatrix3d::translation(target(view).asVector()) * eyeTurnToWorld(view);
}

OdGeMatrix3d OdAbstractViewPE::eyeTurnToWorld(const OdRxObject* view) const
{
    const OdGeVector3d zAxis = direction(view).normal();
    const OdGeVector3d yAxis = upVector(view);
    return OdGeMatrix3d().setCoordSystem(OdGePoint3d::kOrigin, yAxis.crossProduct(zAxis), yAxis, zAxis);
}
