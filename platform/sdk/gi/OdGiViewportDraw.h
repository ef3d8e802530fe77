/// What a drawable is handed for the part of its look that depends on the view.
#pragma once

#include "sdk/gi/OdGiWorldDraw.h"

class OdGiLayerTraits;

/// The view being drawn. Eye space has its origin at the camera's target, and z towards the camera.
class OdGiViewport
{
public:
    virtual ~OdGiViewport() = default;

    virtual OdGeMatrix3d getModelToEyeTransform() const = 0;
    virtual OdGeMatrix3d getEyeToModelTransform() const = 0;
    virtual OdGeMatrix3d getWorldToEyeTransform() const = 0;
    virtual OdGeMatrix3d getEyeToWorldTransform() const = 0;

    virtual bool isPerspective() const = 0;
    /// Takes eye space towards the plane of the picture: a point's picture is its image divided by its w. The
    /// identity in a parallel view; in perspective, w falls from 1 at the target to 0 at the eye.
    virtual OdGeMatrix3d getPerspectiveMatrix() const = 0;
    /// In world space, from the target to the camera, of unit length.
    virtual OdGeVector3d viewDir() const = 0;
    /// How many pixels a world unit covers in x and y, near a world point.
    virtual void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelDensity,
                                          bool includePerspective = true) const = 0;
    /// The corners of what the view shows, in eye space.
    virtual void getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;

    virtual OdUInt32 viewportId() const = 0;
    /// False for a layer that is frozen in this view alone.
    virtual bool layerVisible(OdDbStub* layerId) const = 0;
    virtual double linetypeScaleMultiplier() const = 0;
    /// A linetype whose pattern is shorter than this, in eye space, is drawn continuous.
    virtual double linetypeGenerationCriteria() const = 0;
};

class OdGiViewportDraw : public OdGiWorldDraw
{
public:
    OdGiViewportGeometry& geometry() const override = 0;
    virtual OdGiViewport& viewport() const = 0;
    /// The database object of the view, or null.
    virtual OdDbStub* viewportObjectId() const = 0;
    /// Where a layer record writes its overrides for this viewport.
    virtual OdGiLayerTraits& layerTraits() const = 0;
};
