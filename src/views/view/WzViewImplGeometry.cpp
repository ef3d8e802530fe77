/// The view's field, its rectangles on the device, and the conversions between screen, eye and world.
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzSettings.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/ge/OdGePlane.h"
#include "sdk/gs/OdDbAbstractViewportData.h"
#include "views/WzViewImpl.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace
{
/// A side shorter than this, in pixels, counts as this long, so that a collapsed window still has a shape.
constexpr double kShortestSide = 0.5;
// In practice an exact comparison of the viewport's fractions.
constexpr double kViewportTolerance = 1e-100;

// Returned when no pixel density can be worked out; so large that no curve is refined because of
// it.
constexpr double kNoDeviationLimit = 1e100;
// Just under one pixel, so that a width of 1 which rounding left slightly short still counts.
constexpr double kNarrowestMeasurableView = 0.9999999999;
// How far, in pixels, a tessellated curve may stray at a view resolution of 100 percent.
constexpr double kHalfPixel = 0.5;
/// VIEWRES is in percent; a view without a viewport object tessellates a hundred times finer than it can show.
constexpr double kFullViewResolution = 100.0;
constexpr std::uint16_t kDefaultViewResolution = 10000;

std::int32_t RoundHalfUp(double value)
{
    // Halves go up whatever the sign: 2.5 gives 3 and -2.5 gives -2. Moving a rectangle by whole
    // pixels therefore moves its rounded edges by the same amount.
    return odgsRoundToPixel(std::floor(value + 0.5));
}

std::uint16_t ViewResolutionOf(const OdDbObjectId& viewportId)
{
    const OdDbObjectPtr viewport = viewportId.openObject();
    const OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::cast(viewport);
    return data ? data->circleSides(viewport) : kDefaultViewResolution;
}

/// GL pixels for each device pixel, which differ from 1 on a dense screen.
OdGeVector2d GLPixelScale(const CWzVectorizeDevice* device)
{
    const auto* display = dynamic_cast<const CWzDisplayDevice*>(device);
    const CWzDisplayContext* window = display ? display->GetDisplayContext() : nullptr;
    // Devices without a window, and windows or devices without a size yet, count as one to one,
    // which also avoids dividing by zero.
    if (!window || window->GetGLWidth() == 0 || OdZero(device->GetDeviceWidth()) || OdZero(device->GetDeviceHeight()))
        return {1.0, 1.0};
    // A GL width of 1600 on a device 800 wide gives 2.
    return {window->GetGLWidth() / device->GetDeviceWidth(), window->GetGLHeight() / device->GetDeviceHeight()};
}
} // namespace

double CWzViewImpl::windowAspect() const
{
    const OdGeVector2d size = m_camera.pixelSize();
    // A window of 800 by 0 gives 800 / 0.5 = 1600 instead of a division by zero.
    return std::max(std::abs(size.x), kShortestSide) / std::max(std::abs(size.y), kShortestSide);
}

OdGeVector2d CWzViewImpl::Field() const
{
    OdGeVector2d field = m_referenceField;
    // Scales the field by the target's distance over the focal length: at distance 100 with focal
    // length 50 it doubles. The focal length is taken from the field before scaling.
    if (m_mode == k2DOptimized && isPerspective())
        field = field * (position().distanceTo(target()) / m_camera.focalLength(field));
    if (!m_isFieldAspectMaintained)
        return field;

    const double aspect = windowAspect();
    // One side grows to fit the window's aspect and neither shrinks, so the requested field stays
    // in sight. With aspect 2, a field of 10 by 10 becomes 20 by 10, and 40 by 10 becomes 40 by
    // 20.
    return field.x > aspect * field.y ? OdGeVector2d(field.x, field.x / aspect)
                                      : OdGeVector2d(aspect * field.y, field.y);
}

void CWzViewImpl::SetFieldAspectMaintained(bool maintained)
{
    m_isFieldAspectMaintained = maintained;
    // Field depends on this flag, and a matrix built from the former field would no longer fit.
    m_isWorldToDeviceValid = false;
}

OdGeMatrix3d CWzViewImpl::worldToDeviceMatrix() const
{
    // Whatever changes the camera, field or rectangle must clear this flag, or the old matrix is
    // returned. The flag is set before the product is computed, so the functions called here must
    // not ask for this matrix themselves.
    if (!std::exchange(m_isWorldToDeviceValid, true))
        m_worldToDevice = getEyeToScreenMatrix() * viewingMatrix();
    return m_worldToDevice;
}

OdGeMatrix3d CWzViewImpl::GetCorrectionScreenMatrix() const
{
    // Sorting gives the corner with the smallest coordinates, whichever way the rectangle runs.
    const OdGePoint2d corner = ScreenRectangle().sorted().m_min;
    return OdGeMatrix3d::translation({corner.x, corner.y, 0.0});
}

void CWzViewImpl::getNumPixelsInUnitSquare(const OdGePoint3d& worldPoint, OdGePoint2d& pixels, bool inWorld) const
{
    pixels = m_camera.pixelsInUnitSquare(Field(), worldPoint, inWorld);
}

double CWzViewImpl::GetDeviation(int, const OdGePoint3d& worldPoint) const
{
    // A fresh snapshot makes the answer follow the current camera. The first argument has no
    // effect on it.
    CWzViewportSnapShot snapshot;
    snapshot.InitializeFromView(this);
    return GetDeviationFromSnapshot(snapshot, worldPoint);
}

double CWzViewImpl::GetDeviationFromSnapshot(const CWzViewportSnapShot& snapshot, const OdGePoint3d& worldPoint) const
{
    if (!snapshot.IsInitialized() || screenWidth() < kNarrowestMeasurableView)
        return kNoDeviationLimit;

    const OdGePoint2d pixels =
        snapshot.GetNumPixelsInUnitSquare(worldPoint, screenWidth(), screenHeight(), isPerspective());
    // The denser direction decides, so the limit holds in both. With 10 pixels per unit and a
    // resolution of 200 percent, the density is 20 and the deviation 0.5 / 20 = 0.025 units.
    double density = std::max(std::abs(pixels.x), std::abs(pixels.y));
    // A resolution of zero leaves the density alone; multiplying by it would make the division
    // below fail.
    if (const std::uint16_t resolution = ViewResolutionOf(viewportObjectId()))
        density *= resolution / kFullViewResolution;

    const double deviation = kHalfPixel / density;
    if (!isPerspective())
        return deviation;
    // In perspective the limit shrinks towards the camera: a point halfway from the target plane
    // to the eye gets half the deviation. The absolute value keeps it positive for points behind
    // the eye.
    return std::abs(deviation * (1.0 - (snapshot.GetWorldToEyeMatrix() * worldPoint).z / focalLength()));
}

void CWzViewImpl::setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
    if (lowerLeft.isEqualTo(m_camera.viewport.m_min, kViewportTolerance) &&
        upperRight.isEqualTo(m_camera.viewport.m_max, kViewportTolerance))
        return;

    // Has to be read before the viewport changes, since it is derived from it.
    const OdGsDCRectDouble seenBefore = visibleScreenRectInViewCoordinates();
    m_camera.viewport = {lowerLeft, upperRight};
    InvalidateViewportRegion();
    // A redraw is requested only if another part of the view has come into sight.
    if (!visibleScreenRectInViewCoordinates().isEqualTo(seenBefore))
        invalidate();
}

void CWzViewImpl::getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    lowerLeft = m_camera.viewport.m_min;
    upperRight = m_camera.viewport.m_max;
}

void CWzViewImpl::setViewport(const OdGsDCRectDouble& rect)
{
    if (rect.isEqualTo(m_camera.screenRect))
        return;

    // ResizeKeepingScale divides by the old width and height, so a rectangle without area must not
    // reach it.
    const auto hasArea = [](const OdGsDCRectDouble& candidate) {
        return candidate.width() != 0.0 && candidate.height() != 0.0;
    };
    // Runs before the new rectangle is stored, because it projects points through the old one.
    if (WzSettings().regenOptions.Has(RegenOption::KeepScaleOnResize) && hasArea(rect) && hasArea(m_camera.screenRect))
        ResizeKeepingScale(rect);
    m_camera.screenRect = rect;
    InvalidateViewportRegion();
    invalidate();
}

/// Grows the field with the rectangle, and moves the camera so that the upper left corner stays where it is.
void CWzViewImpl::ResizeKeepingScale(const OdGsDCRectDouble& rect)
{
    const OdGsDCRectDouble before = m_camera.screenRect.sorted();
    const OdGsDCRectDouble after = rect.sorted();
    const OdGsDCPoint growth(odgsRoundToPixel(std::trunc(after.width() - before.width())),
                             odgsRoundToPixel(std::trunc(after.height() - before.height())));

    // Spanned by the view's right and up directions, so it lies parallel to the screen.
    const OdGePlane cameraPlane(position(), viewDir().crossProduct(upVector()), upVector());
    OdGePoint3d from;
    OdGePoint3d to;
    // In a parallel view at 10 pixels per unit, growth by 200 by 100 pixels spans 20 units right
    // and 10 down. The camera moves by half, 10 right and 5 down, because the field grows evenly
    // about its centre. If either projection fails, the camera stays put.
    if (PointToWCS(OdGsDCPoint(), cameraPlane, from) == kWzNormal && PointToWCS(growth, cameraPlane, to) == kWzNormal)
    {
        m_camera.position += (to - from) / 2.0;
        m_camera.target += (to - from) / 2.0;
    }
    // From 800 to 1000 pixels wide, the field grows by 1.25, so the units per pixel stay the same.
    m_referenceField.x *= after.width() / before.width();
    m_referenceField.y *= after.height() / before.height();
}

OdGsDCRectDouble CWzViewImpl::ScreenRectangle() const
{
    const OdGsDCRectDouble& screen = m_camera.screenRect;
    const auto toPixels = [&](const OdGePoint2d& fraction) {
        // Fractions count from the first corner, the lower left. On a screen rectangle
        // (0,600)-(800,0) with its negative height, the viewport (0,0)-(0.5,0.5) gives
        // (0,600)-(400,300). The result may thus be unsorted.
        return OdGePoint2d(screen.m_min.x + fraction.x * screen.width(), screen.m_min.y + fraction.y * screen.height());
    };
    return {toPixels(m_camera.viewport.m_min), toPixels(m_camera.viewport.m_max)};
}

void CWzViewImpl::screenRect(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    const OdGsDCRectDouble rect = ScreenRectangle();
    lowerLeft = rect.m_min;
    upperRight = rect.m_max;
}

void CWzViewImpl::screenRect(OdGsDCPoint& lowerLeft, OdGsDCPoint& upperRight) const
{
    const OdGsDCRectDouble rect = ScreenRectangle();
    // Viewports that share an edge round it to the same pixel, so they neither overlap nor leave a
    // gap.
    lowerLeft = {RoundHalfUp(rect.m_min.x), RoundHalfUp(rect.m_min.y)};
    upperRight = {RoundHalfUp(rect.m_max.x), RoundHalfUp(rect.m_max.y)};
}

OdGsDCRectDouble CWzViewImpl::visibleScreenRect() const
{
    OdGsDCRectDouble rect = ScreenRectangle().sorted();
    // Without a device there is nothing to clip against, and the whole rectangle counts as
    // visible.
    if (m_device)
    {
        rect.m_min = {std::max(rect.m_min.x, 0.0), std::max(rect.m_min.y, 0.0)};
        rect.m_max = {std::min(rect.m_max.x, m_device->GetDeviceWidth()),
                      std::min(rect.m_max.y, m_device->GetDeviceHeight())};
    }
    // Written as a negation so that NaN sizes are caught too. A rectangle wholly off the device
    // has a negative size and also ends up empty.
    if (!(rect.width() > 1.0 && rect.height() > 1.0))
        return {};
    // Turned back to lower left first, so y runs downwards from the larger value; callers that
    // need order sort it again.
    return {{rect.m_min.x, rect.m_max.y}, {rect.m_max.x, rect.m_min.y}};
}

OdGsDCRectDouble CWzViewImpl::PixelAlignedVisibleRect() const
{
    return OdGsDCRectDouble(visibleScreenRect().round());
}

OdGsDCRectDouble CWzViewImpl::visibleScreenRectInViewCoordinates() const
{
    const OdGsDCRectDouble whole = ScreenRectangle();
    const OdGsDCRectDouble visible = PixelAlignedVisibleRect();
    const OdGeVector2d field = Field();
    const auto inEyeUnits = [&](const OdGeVector2d& pixels) {
        // A rectangle without width or height has no scale, so its corners are left unmoved.
        if (whole.width() == 0.0 || whole.height() == 0.0)
            return OdGeVector2d();
        // y grows downwards on the screen and upwards in the view.
        return OdGeVector2d(field.x * pixels.x / std::abs(whole.width()),
                            -field.y * pixels.y / std::abs(whole.height()));
    };
    // Each corner starts at the edge of the full field and moves in by what was cut off. With a
    // field 80 wide on 800 pixels, losing 100 pixels on the left moves the left edge from -40 to
    // -30.
    return {OdGePoint2d(-field.x / 2.0, -field.y / 2.0) + inEyeUnits(visible.m_min - whole.m_min),
            OdGePoint2d(field.x / 2.0, field.y / 2.0) + inEyeUnits(visible.m_max - whole.m_max)};
}

double CWzViewImpl::screenWidth() const
{
    return std::abs(ScreenRectangle().width());
}

double CWzViewImpl::screenHeight() const
{
    return std::abs(ScreenRectangle().height());
}

int CWzViewImpl::visibleWidth() const
{
    return RoundHalfUp(std::abs(PixelAlignedVisibleRect().width()));
}

int CWzViewImpl::visibleHeight() const
{
    return RoundHalfUp(std::abs(PixelAlignedVisibleRect().height()));
}

OdGsDCRect CWzViewImpl::GetGLScreenRect() const
{
    const OdGsDCRectDouble visible = visibleScreenRect().sorted();
    const OdGeVector2d scale = GLPixelScale(m_device);
    // GL counts y from the bottom, so the edges swap: on a device 600 high, y from 100 to 400
    // becomes 200 to 500, and 400 to 1000 at a scale of 2. Without a device the rectangle's own
    // lower edge counts as zero.
    const double bottom = m_device ? m_device->GetDeviceHeight() : visible.m_max.y;
    return OdGsDCRectDouble({visible.m_min.x * scale.x, (bottom - visible.m_max.y) * scale.y},
                            {visible.m_max.x * scale.x, (bottom - visible.m_min.y) * scale.y})
        .round();
}

int CWzViewImpl::GetGLScreenWidth() const
{
    const OdGsDCRect rect = GetGLScreenRect();
    // Taken between rounded edges, so it matches GetGLScreenRect; a width rounded by itself could
    // differ by a pixel.
    return rect.m_max.x - rect.m_min.x;
}

int CWzViewImpl::GetGLScreenHeight() const
{
    const OdGsDCRect rect = GetGLScreenRect();
    return rect.m_max.y - rect.m_min.y;
}

int CWzViewImpl::PointToSCS(const OdGePoint3d& worldPoint, QPointF& screenPoint) const
{
    // Keeps the fractions of a pixel, which the integer overloads round away.
    const OdGePoint3d pixel = worldToDeviceMatrix() * worldPoint;
    screenPoint = {pixel.x, pixel.y};
    return kWzNormal;
}

int CWzViewImpl::PointToSCS(const OdGePoint3d& worldPoint, OdGsDCPoint& screenPoint) const
{
    const OdGePoint3d pixel = worldToDeviceMatrix() * worldPoint;
    screenPoint = {odgsRoundToPixel(pixel.x), odgsRoundToPixel(pixel.y)};
    return kWzNormal;
}

int CWzViewImpl::PointToSCS(const OdGePoint3d& worldPoint, QPoint& screenPoint) const
{
    OdGsDCPoint pixel;
    // Goes through the device point overload so that both round alike.
    const int result = PointToSCS(worldPoint, pixel);
    screenPoint = {pixel.x, pixel.y};
    return result;
}

int CWzViewImpl::PointToView(const OdGePoint2d& screenPoint, OdGePoint2d& viewPoint) const
{
    // On the plane of the target even a perspective only scales and shifts, so nothing need be inverted.
    const OdGeMatrix3d toScreen = getEyeToScreenMatrix();
    // Zero, infinite, NaN and denormal scales are turned away, since dividing by them gives no
    // usable point.
    if (!std::isnormal(toScreen(0, 0)) || !std::isnormal(toScreen(1, 1)))
        return kWzError;
    // Undoes scale and shift: with scales 10 and -10 and shifts 400 and 300, the pixel (450, 250)
    // becomes (5, 5).
    viewPoint = {(screenPoint.x - toScreen(0, 3)) / toScreen(0, 0), (screenPoint.y - toScreen(1, 3)) / toScreen(1, 1)};
    return kWzNormal;
}

int CWzViewImpl::PointToView(const OdGsDCPoint& screenPoint, OdGePoint2d& viewPoint) const
{
    return PointToView(OdGePoint2d(screenPoint.x, screenPoint.y), viewPoint);
}

int CWzViewImpl::CastRay(const OdGePoint2d& screenPoint, const OdGePlane& plane, const OdGeTol& tolerance,
                         OdGePoint3d& worldPoint) const
{
    OdGePoint2d viewPoint;
    if (PointToView(screenPoint, viewPoint) != kWzNormal)
        return kWzError;

    const OdGeMatrix3d eyeToWorld = getEyeToWorldTransform();
    // The ray starts at eye z = 0, the plane of the target, which is the plane PointToView answers
    // for.
    const OdGePoint3d start = eyeToWorld * OdGePoint3d(viewPoint.x, viewPoint.y, 0.0);
    // In perspective the ray runs to the eye, at the focal length on the z axis, so its direction
    // differs from pixel to pixel. In a parallel view all rays share the view direction.
    const OdGeVector3d direction =
        isPerspective() ? eyeToWorld * OdGePoint3d(0.0, 0.0, focalLength()) - start : viewDir();

    OdGePoint3d hit;
    // Fails when the ray runs along the plane or has no direction. The hit goes to a local first,
    // so worldPoint keeps its value on failure.
    if (direction.isZeroLength() || !plane.project(start, direction.normal(), hit, tolerance))
        return kWzError;
    worldPoint = hit;
    return kWzNormal;
}

int CWzViewImpl::PointToWCS(const QPointF& screenPoint, const OdGePlane& plane, OdGePoint3d& worldPoint) const
{
    return CastRay({screenPoint.x(), screenPoint.y()}, plane, OdGeContext::gTol, worldPoint);
}

int CWzViewImpl::PointToWCS(const OdGsDCPoint& screenPoint, const OdGePlane& plane, OdGePoint3d& worldPoint) const
{
    return PointToWCS(QPointF(screenPoint.x, screenPoint.y), plane, worldPoint);
}

/// The XY plane of the UCS or, when that is seen edge-on, one of its other two.
OdGePlane CWzViewImpl::UcsPlane() const
{
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    // Without the protocol object the world origin and axes stand in for the UCS.
    if (const OdAbstractViewPEPtr protocol = OdAbstractViewPE::cast(this))
        protocol->getUcs(this, origin, xAxis, yAxis);

    const OdGeVector3d zAxis = xAxis.crossProduct(yAxis);
    const OdGeVector3d direction = viewDir();
    // A view direction perpendicular to the plane's normal lies in the plane, where rays would
    // miss it or run along it.
    if (!direction.isPerpendicularTo(zAxis))
        return {origin, xAxis, yAxis};
    // The cross product is the Y axis reversed. A view along X is perpendicular to it and gets the
    // YZ plane; a view along Y gets the XZ plane below. The plane chosen is thus not edge-on.
    if (direction.isPerpendicularTo(xAxis.crossProduct(zAxis)))
        return {origin, zAxis, yAxis};
    return {origin, xAxis, zAxis};
}

int CWzViewImpl::PointToWCSOnUCS(const OdGePoint2d& screenPoint, OdGePoint3d& worldPoint) const
{
    // The tolerance grows with how far the eye origin lands from the screen's zero point: at (400,
    // 300, 0) it is 500 times the default. Large pixel offsets lose precision in the conversion,
    // which a fixed tolerance would not allow for.
    const double tolerance = OdGeTol::kDefault * (getEyeToScreenMatrix() * OdGePoint3d::kOrigin).asVector().length();
    return CastRay(screenPoint, UcsPlane(), tolerance, worldPoint);
}

int CWzViewImpl::PointToWCSOnUCS(const OdGePoint3d& screenPoint, OdGePoint3d& worldPoint) const
{
    // The depth of the screen point is ignored; only its pixel position casts the ray.
    return PointToWCSOnUCS(screenPoint.convert2d(), worldPoint);
}

int CWzViewImpl::PointToWCSOnUCS(const OdGsDCPoint& screenPoint, OdGePoint3d& worldPoint) const
{
    return PointToWCSOnUCS(OdGePoint2d(screenPoint.x, screenPoint.y), worldPoint);
}
