#pragma once

#include "sdk/ge/OdGeExtents2d.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"

class CWzView;
class OdGsView;

/// A copy of a view's camera and of how it met the screen at one moment: for going back to it, and for placing a
/// picture that was made then. Also the judge of which cameras can be drawn at all.
class CWzViewportSnapShot
{
public:
    /// Whether the camera is finite, has a direction and an up vector, and a field that is neither too large to
    /// compute with nor too small for the precision of its coordinates.
    static bool IsViewSettingsValid(const OdGsView* view);
    /// The narrowest field that a camera aimed at the target can show: below it, its coordinates have too few
    /// representable values for the pixels of a window.
    static double SmallestField(const OdGePoint3d& target);
    /// Whether a view could be zoomed to the box.
    static bool IsViewExtentsValid(const OdGeExtents3d& extents);
    /// The part of a box that a view can be centred on, so that a drawing that reaches farther than a camera may
    /// stand is still shown as far as it can be. An empty box stays empty; one that is no number stays so.
    static OdGeExtents3d ViewablePart(const OdGeExtents3d& extents);

    /// False, and nothing changes, for a null view.
    bool InitializeFromView(const CWzView* view);
    bool IsInitialized() const { return m_initialized; }
    /// Puts the camera back exactly, without invalidating the view or telling its reactors.
    void ApplyToView(CWzView* view) const;
    /// Moves the camera and its target by the same offset; what it sees turns and scales as before.
    void MoveBy(const OdGeVector3d& offset);

    const OdGePoint3d& GetPosition() const { return m_position; }
    const OdGePoint3d& GetTarget() const { return m_target; }
    const OdGeVector3d& GetUpVector() const { return m_upVector; }
    /// The unit vector from the target towards the camera.
    const OdGeVector3d& GetViewDir() const { return m_viewDir; }
    double GetFieldWidth() const { return m_fieldWidth; }
    double GetFieldHeight() const { return m_fieldHeight; }
    /// The field as the view stores it, before fitting it to the window.
    const OdGeVector2d& GetReferenceField() const { return m_referenceField; }
    double GetLensLength() const { return m_lensLength; }
    double GetFocalLength() const { return m_focalLength; }
    bool IsPerspective() const { return m_perspective; }
    const OdGeMatrix3d& GetWorldToEyeMatrix() const { return m_worldToEye; }

    /// The size of the whole view, never negative.
    double GetPixelWidth() const { return m_pixelWidth; }
    double GetPixelHeight() const { return m_pixelHeight; }
    /// The part of the field that lies on the device, in eye coordinates, and its size in pixels.
    const OdGeExtents2d& GetVisibleRect() const { return m_visibleRect; }
    double GetVisiblePixelWidth() const { return m_visiblePixelWidth; }
    double GetVisiblePixelHeight() const { return m_visiblePixelHeight; }

    /// Pixels per drawing unit along x and y on a screen of the given size; in perspective, at the world point.
    OdGePoint2d GetNumPixelsInUnitSquare(const OdGePoint3d& point, double screenWidth, double screenHeight,
                                         bool perspective) const;

private:
    OdGePoint3d m_position{0.0, 0.0, 1.0};
    OdGePoint3d m_target;
    OdGeVector3d m_upVector{0.0, 1.0, 0.0};
    OdGeVector3d m_viewDir{0.0, 0.0, 1.0};
    OdGeMatrix3d m_worldToEye;
    OdGeExtents2d m_visibleRect{OdGePoint2d(-0.5, -0.5), OdGePoint2d(0.5, 0.5)};
    double m_fieldWidth = 1.0;
    double m_fieldHeight = 1.0;
    OdGeVector2d m_referenceField{1.0, 1.0};
    double m_lensLength = 50.0;
    double m_focalLength = 1.0;
    double m_pixelWidth = 1.0;
    double m_pixelHeight = 1.0;
    double m_visiblePixelWidth = 1.0;
    double m_visiblePixelHeight = 1.0;
    bool m_perspective = false;
    bool m_initialized = false;
};
