#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector2d.h"
#include "sdk/ge/OdGeVector3d.h"
#include "sdk/gs/OdGsDefs.h"

/// The optics and the placement of a view, and the matrices that follow from them. Every kind of view computes
/// its matrices here, so that a vectorizer's view agrees with the view that it draws for.
///
/// The field is an argument where it matters, because a view may widen its own to the shape of its window.
struct OdGsCamera
{
    /// The diagonal of the film that lens lengths refer to, in millimetres.
    static constexpr double kFilmDiagonal = 42.0;

    /// The unit vector from the target towards the camera.
    OdGeVector3d viewDir() const;
    /// How far the eye is from the target in perspective.
    double focalLength(const OdGeVector2d& field) const;

    OdGeMatrix3d eyeToWorldMatrix() const;
    OdGeMatrix3d viewingMatrix() const;
    OdGeMatrix3d perspectiveMatrix(const OdGeVector2d& field) const;
    OdGeMatrix3d projectionMatrix(const OdGeVector2d& field) const;
    OdGeMatrix3d screenMatrix() const;

    /// The signed size of the viewport in pixels.
    OdGeVector2d pixelSize() const;
    OdGePoint2d pixelsInUnitSquare(const OdGeVector2d& field, const OdGePoint3d& worldPoint,
                                   bool withPerspective) const;

    OdGePoint3d position{0.0, 0.0, -1.0};
    OdGePoint3d target{0.0, 0.0, 0.0};
    OdGeVector3d upVector{0.0, 1.0, 0.0};
    double lensLength = 50.0;
    bool isPerspective = false;

    OdGsDCRectDouble screenRect{{0.0, 0.0}, {1.0, 1.0}};
    OdGsDCRectDouble viewport{{0.0, 0.0}, {1.0, 1.0}}; ///< in fractions of the screen rectangle
};
