#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector2d.h"
#include "sdk/ge/OdGeVector3d.h"

/// What every object that stores a view has in common: the camera, the clipping, the look and the UCS. A second
/// base of viewports and view records, so that code about views is written once; reach it with dynamic_cast.
class OdDbViewSettings
{
public:
    // Camera

    const OdGePoint3d& viewTarget() const { return m_viewTarget; }
    void setViewTarget(const OdGePoint3d& value) { modify(m_viewTarget, value); }
    /// From the target to the camera.
    const OdGeVector3d& viewDirection() const { return m_viewDirection; }
    void setViewDirection(const OdGeVector3d& value) { modify(m_viewDirection, value); }
    /// How far the picture is turned counter-clockwise.
    double viewTwist() const { return m_viewTwist; }
    void setViewTwist(double value) { modify(m_viewTwist, value); }
    /// The middle of the picture in eye coordinates, whose origin is the target.
    const OdGePoint2d& viewCenter() const { return m_viewCenter; }
    void setViewCenter(const OdGePoint2d& value) { modify(m_viewCenter, value); }
    /// The size of the picture in drawing units.
    double viewHeight() const { return m_viewHeight; }
    void setViewHeight(double value) { modify(m_viewHeight, value); }
    virtual double viewWidth() const = 0;
    bool isPerspectiveOn() const { return m_perspectiveOn; }
    void setPerspectiveOn(bool on) { modify(m_perspectiveOn, on); }
    double lensLength() const { return m_lensLength; }
    void setLensLength(double value) { modify(m_lensLength, value); }

    /// The picture's up direction, which follows from the view direction and the twist.
    OdGeVector3d upVector() const;
    /// Sets the twist that gives this up direction with the present view direction.
    void setUpVector(const OdGeVector3d& up);
    OdGeMatrix3d eyeToWorld() const;

    // Clipping, by distances from the target towards the camera

    bool isFrontClipOn() const { return m_frontClipOn; }
    void setFrontClipOn(bool on) { modify(m_frontClipOn, on); }
    bool isFrontClipAtEyeOn() const { return m_frontClipAtEyeOn; }
    void setFrontClipAtEyeOn(bool on) { modify(m_frontClipAtEyeOn, on); }
    double frontClipDistance() const { return m_frontClipDistance; }
    void setFrontClipDistance(double value) { modify(m_frontClipDistance, value); }
    bool isBackClipOn() const { return m_backClipOn; }
    void setBackClipOn(bool on) { modify(m_backClipOn, on); }
    double backClipDistance() const { return m_backClipDistance; }
    void setBackClipDistance(double value) { modify(m_backClipDistance, value); }

    // Look

    OdDb::RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(OdDb::RenderMode value) { modify(m_renderMode, value); }
    OdDbObjectId visualStyle() const { return m_visualStyle; }
    void setVisualStyle(OdDbObjectId value) { modify(m_visualStyle, value); }
    OdDbObjectId background() const { return m_background; }
    void setBackground(OdDbObjectId value) { modify(m_background, value); }
    bool isDefaultLightingOn() const { return m_defaultLightingOn; }
    void setDefaultLightingOn(bool on) { modify(m_defaultLightingOn, on); }
    /// 0 for one distant light, 1 for two.
    int defaultLightingType() const { return m_defaultLightingType; }
    void setDefaultLightingType(int value) { modify(m_defaultLightingType, value); }

    // User coordinate system

    void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
    void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
    /// Takes over a named UCS; false when the id names none.
    bool setUcs(OdDbObjectId ucsId);
    /// One of the six faces of the world system; false for kNonOrthoView.
    bool setUcs(OdDb::OrthographicView view);
    /// Null unless the UCS was set by name.
    OdDbObjectId ucsName() const { return m_ucsId; }
    /// kNonOrthoView unless the UCS was set as such a face.
    OdDb::OrthographicView orthoUcs() const { return m_orthoUcs; }
    double elevation() const { return m_elevation; }
    void setElevation(double value) { modify(m_elevation, value); }

protected:
    ~OdDbViewSettings() = default;

    /// Asserts that the object is open for write.
    virtual void willModify() = 0;
    template <class Value>
    void modify(Value& member, const Value& value)
    {
        willModify();
        member = value;
    }

private:
    OdGePoint3d m_ucsOrigin;
    OdGeVector3d m_ucsXAxis{1.0, 0.0, 0.0};
    OdGeVector3d m_ucsYAxis{0.0, 1.0, 0.0};
    OdDbObjectId m_ucsId;
    OdDb::OrthographicView m_orthoUcs = OdDb::kNonOrthoView;
    OdGePoint3d m_viewTarget;
    OdGeVector3d m_viewDirection{0.0, 0.0, 1.0};
    double m_viewTwist = 0.0;
    OdGePoint2d m_viewCenter;
    double m_viewHeight = 1.0;
    double m_lensLength = 50.0;
    double m_frontClipDistance = 0.0;
    double m_backClipDistance = 0.0;
    OdDb::RenderMode m_renderMode = OdDb::k2DOptimized;
    OdDbObjectId m_visualStyle;
    OdDbObjectId m_background;
    int m_defaultLightingType = 1;
    double m_elevation = 0.0;
    bool m_perspectiveOn = false;
    bool m_frontClipOn = false;
    bool m_frontClipAtEyeOn = true;
    bool m_backClipOn = false;
    bool m_defaultLightingOn = true;
};

/// The drafting aids of a viewport, tiled or on paper, which a named view lacks.
class OdDbViewportSettings
{
public:
    bool isSnapOn() const { return m_snapOn; }
    void setSnapOn(bool on) { modify(m_snapOn, on); }
    bool isSnapIsometric() const { return m_snapIsometric; }
    void setSnapIsometric(bool on) { modify(m_snapIsometric, on); }
    /// The isometric plane: 0 left, 1 top, 2 right.
    std::int16_t snapIsoPair() const { return m_snapIsoPair; }
    void setSnapIsoPair(std::int16_t value) { modify(m_snapIsoPair, value); }
    double snapAngle() const { return m_snapAngle; }
    void setSnapAngle(double value) { modify(m_snapAngle, value); }
    const OdGePoint2d& snapBasePoint() const { return m_snapBasePoint; }
    void setSnapBasePoint(const OdGePoint2d& value) { modify(m_snapBasePoint, value); }
    const OdGeVector2d& snapIncrement() const { return m_snapIncrement; }
    void setSnapIncrement(const OdGeVector2d& value) { modify(m_snapIncrement, value); }

    bool isUcsIconVisible() const { return m_ucsIconVisible; }
    void setUcsIconVisible(bool on) { modify(m_ucsIconVisible, on); }
    bool isUcsIconAtOrigin() const { return m_ucsIconAtOrigin; }
    void setUcsIconAtOrigin(bool on) { modify(m_ucsIconAtOrigin, on); }
    /// Whether the view turns to the plan of each new UCS.
    bool ucsFollowMode() const { return m_ucsFollowMode; }
    void setUcsFollowMode(bool on) { modify(m_ucsFollowMode, on); }
    bool isUcsSavedWithViewport() const { return m_ucsSavedWithViewport; }
    void setUcsPerViewport(bool on) { modify(m_ucsSavedWithViewport, on); }
    /// VIEWRES: how smooth curves are, in percent.
    std::uint16_t circleSides() const { return m_circleSides; }
    void setCircleSides(std::uint16_t value) { modify(m_circleSides, value); }

protected:
    ~OdDbViewportSettings() = default;

    /// Asserts that the object is open for write.
    virtual void willModify() = 0;
    template <class Value>
    void modify(Value& member, const Value& value)
    {
        willModify();
        member = value;
    }

private:
    std::int16_t m_snapIsoPair = 0;
    double m_snapAngle = 0.0;
    OdGePoint2d m_snapBasePoint;
    OdGeVector2d m_snapIncrement{0.5, 0.5};
    std::uint16_t m_circleSides = 1000;
    bool m_snapOn = false;
    bool m_snapIsometric = false;
    bool m_ucsIconVisible = true;
    bool m_ucsIconAtOrigin = true;
    bool m_ucsFollowMode = false;
    bool m_ucsSavedWithViewport = true;
};
