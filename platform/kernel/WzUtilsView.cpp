/*
 * Decides what lies near the cursor or within a view, and reads object snap bits. The aperture
 * tests all end in device pixels: points are projected, their depth is dropped and the distance is
 * compared with the aperture. A missing view counts as a miss, or leaves a tolerance as it was.
 */
#include "kernel/WzUtils.h"

#include "kernel/WzResources.h"
#include "kernel/WzView.h"
#include "sdk/ge/OdGeLinearEnt3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int kLastOsnapMode = 14;
// Fourteen modes fill bits 0 to 13, which is 0x3FFF, so the suspension bit 0x4000 stays outside
// the mask.
constexpr std::int16_t kAllOsnapModes = (1 << kLastOsnapMode) - 1;

// Sets depth to zero, since otherwise points at different depths would seem apart although they
// share a pixel.
OdGePoint3d OnScreen(const OdGeMatrix3d& worldToDevice, const OdGePoint3d& point)
{
    const OdGePoint3d device = worldToDevice * point;
    return {device.x, device.y, 0.0};
}

/// The line of sight through a world point.
OdGeLine3d SightLine(const CWzView& view, const OdGePoint3d& point)
{
    if (!view.isPerspective())
        return {point, view.viewDir()};
    // In perspective the sight lines meet at the camera, which lies one focal length from the
    // target along the view direction.
    return {point, view.target() + view.viewDir() * view.focalLength()};
}
} // namespace

bool CWzUtils::IsPointInsidePointViewAperture(const CWzView* view, const OdGePoint3d& center, const OdGePoint3d& point,
                                              double aperture, bool square)
{
    if (!view)
        return false;
    const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
    const OdGeVector3d offset = OnScreen(toDevice, point) - OnScreen(toDevice, center);
    // An offset of 3 by 4 pixels with an aperture of 4 is inside the square one, but outside the
    // round one because its length is 5.
    return square ? std::abs(offset.x) <= aperture && std::abs(offset.y) <= aperture : offset.length() <= aperture;
}

bool CWzUtils::IsLineInsidePointViewAperture(const CWzView* view, const OdGeCurve3d& line, const OdGePoint3d& center,
                                             double aperture)
{
    const auto* straight = dynamic_cast<const OdGeLinearEnt3d*>(&line);
    if (!view || !straight)
        return false;
    OdGePoint3d onSightLine;
    // Rounding tilts a line that is seen end on, so that it would pass the cursor somewhere absurdly far away.
    const OdGeLine3d sight = SightLine(*view, center);
    // The point of the line nearest to the line of sight is found in world space; only its
    // distance on the screen decides.
    const OdGePoint3d nearest =
        straight->isParallelTo(sight) ? straight->pointOnLine() : straight->closestPointTo(sight, onSightLine);
    return IsPointInsidePointViewAperture(view, center, nearest, aperture, false);
}

bool CWzUtils::IsArcInsidePointViewAperture(const CWzView* view, const OdGeCurve3d& arc, const OdGePoint3d& center,
                                            double aperture)
{
    if (!view || !arc.interval().isBounded())
        return false;
    OdGePoint3dArray points;
    // The curve is replaced by chords whose error can't be seen at the cursor, so testing the
    // chords is enough.
    arc.appendSamplePoints(nullptr, view->GetDeviation(0, center), points);

    const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
    const OdGePoint3d cursor = OnScreen(toDevice, center);
    const auto passesNear = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
        return OdGeLineSeg3d(OnScreen(toDevice, from), OnScreen(toDevice, to)).distanceTo(cursor) <= aperture;
    };
    // Tests each pair of neighbouring samples as a screen segment and stops at the first hit;
    // fewer than two samples give no hit.
    return std::adjacent_find(points.begin(), points.end(), passesNear) != points.end();
}

bool CWzUtils::IsPointInsideViewport(const CWzView* view, const OdGePoint3d& point, double factor)
{
    if (!view)
        return false;
    const OdGePoint3d inEye = view->viewingMatrix() * point;
    const OdGePoint3d onPlane = view->isPerspective() ? view->perspectiveMatrix() * inEye : inEye;
    // Coordinates count from the middle of the view, hence the half: a field 10 wide with a factor
    // of 1.2 accepts x from -6 to 6.
    return std::abs(onPlane.x) <= view->fieldWidth() * factor / 2 &&
           std::abs(onPlane.y) <= view->fieldHeight() * factor / 2;
}

OdGeTol CWzUtils::GetViewportTolerance(const CWzView* view, const OdGeTol& tolerance)
{
    constexpr double kRelativeNoise = 64 * std::numeric_limits<double>::epsilon();
    if (!view)
        return tolerance;
    // Coordinates can be about as large as the target's distance from the origin plus the larger
    // field side. A magnitude of 1e6 gives a point tolerance of at least about 1.4e-8; the vector
    // tolerance is not changed.
    const double magnitude = view->target().asVector().length() + std::max(view->fieldWidth(), view->fieldHeight());
    return {std::max(tolerance.equalPoint(), magnitude * kRelativeNoise), tolerance.equalVector()};
}

std::int16_t CWzUtils::ConvertToOSMODE(int mode)
{
    // Mode 1 becomes 0x1 and mode 14 becomes 0x2000.
    return mode >= 1 && mode <= kLastOsnapMode ? std::int16_t(1 << (mode - 1)) : std::int16_t(0);
}

bool CWzUtils::IsModeEnabled(std::int16_t osmode, int mode, bool obeySuspension)
{
    // A number that is no mode converts to 0 and so never counts as enabled.
    return HasAnyModeEnabled(osmode, obeySuspension) && (osmode & ConvertToOSMODE(mode)) != 0;
}

bool CWzUtils::HasAnyModeEnabled(std::int16_t osmode, bool obeySuspension)
{
    // 0x4001 has mode 1 set but suspended: false when suspension is obeyed, true otherwise.
    return (osmode & kAllOsnapModes) != 0 && !(obeySuspension && (osmode & kOsnapSuspended) != 0);
}

bool CWzUtils::isDynamicUcsEnabled()
{
    return GetWzResources()->supportsDynamicUcs;
}
