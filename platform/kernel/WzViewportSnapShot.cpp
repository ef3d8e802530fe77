/*
 * Copies a view's camera and its place on the screen, and decides which cameras and boxes can be
 * used. The checks share one set of limits, tied to the marker of an empty box and to the
 * precision of a double. InitializeFromView fills the snapshot, and until it has succeeded
 * ApplyToView does nothing. MoveBy and the pixel density work on the copy alone and never touch
 * the view.
 */
#include "kernel/WzViewportSnapShot.h"

#include "kernel/WzView.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Beyond this a coordinate could not be told from the marker of an empty box.
constexpr double kLargestCoordinate = OdGeExtents3d::kEmpty;
/// Leaves room to show the largest drawing in a window of any shape.
constexpr double kLargestField = kLargestCoordinate * 1e4;
// The floor for targets near the origin, where the relative limit below would fall towards 0.
constexpr double kSmallestField = 1e-9;
/// A field this small beside its target's coordinates has about one representable value per pixel.
constexpr double kSmallestRelativeField = 1e-13;

/// These comparisons also fail for NaN.
bool IsWithin(const OdGePoint3d& point, double limit)
{
    return std::abs(point.x) < limit && std::abs(point.y) < limit && std::abs(point.z) < limit;
}

bool IsUsableField(double size, const OdGePoint3d& target)
{
    // Written as two positive comparisons, so a NaN size is refused.
    return size >= CWzViewportSnapShot::SmallestField(target) && size <= kLargestField;
}

bool IsUsableOrientation(const OdGeVector3d& direction, const OdGeVector3d& up)
{
    // The cross product's length is the product of both lengths and the sine of their angle, so
    // the test below does not depend on scale. Parallel vectors fail it, as do zero ones, because
    // the comparison is strict.
    const double area = direction.crossProduct(up).length();
    return std::isfinite(area) && area > direction.length() * up.length() * OdGeTol::kDefault;
}
} // namespace

double CWzViewportSnapShot::SmallestField(const OdGePoint3d& target)
{
    // The relative limit takes over at 1e4 from the origin: a target at 1e6 needs a field of at
    // least 1e-7, one at 1000 only the floor of 1e-9.
    return std::max(kSmallestField, target.asVector().length() * kSmallestRelativeField);
}

bool CWzViewportSnapShot::IsViewSettingsValid(const OdGsView* view)
{
    if (!view)
        return false;
    const OdGePoint3d position = view->position();
    const OdGePoint3d target = view->target();
    const bool hasLens = std::isfinite(view->lensLength()) && view->lensLength() > 0.0;
    // The position may lie 1e4 times farther out than the target. A bad lens length matters only
    // in perspective.
    return IsWithin(target, kLargestCoordinate) && IsWithin(position, kLargestField) &&
           IsUsableOrientation(position - target, view->upVector()) && IsUsableField(view->fieldWidth(), target) &&
           IsUsableField(view->fieldHeight(), target) && (hasLens || !view->isPerspective());
}

bool CWzViewportSnapShot::IsViewExtentsValid(const OdGeExtents3d& extents)
{
    return extents.isValidExtents() && IsWithin(extents.minPoint(), kLargestCoordinate) &&
           IsWithin(extents.maxPoint(), kLargestCoordinate);
}

void CWzViewportSnapShot::MoveBy(const OdGeVector3d& offset)
{
    m_position += offset;
    m_target += offset;
    // The shift back is applied before the old matrix, so a point moved by the offset gets the eye
    // coordinates it had before. Directions and the visible rectangle need no change.
    m_worldToEye = m_worldToEye * OdGeMatrix3d::translation(-offset);
}

OdGeExtents3d CWzViewportSnapShot::ViewablePart(const OdGeExtents3d& extents)
{
    if (!extents.isValidExtents())
        return extents;
    // The largest value that still passes the strict comparison in IsWithin; clamping to the limit
    // itself would give a box that IsViewExtentsValid refuses.
    const double reach = std::nextafter(kLargestCoordinate, 0.0);
    const auto clamp = [reach](const OdGePoint3d& point) {
        // std::clamp would keep a NaN, and IsViewExtentsValid then rejects it.
        return OdGePoint3d(std::clamp(point.x, -reach, reach), std::clamp(point.y, -reach, reach),
                           std::clamp(point.z, -reach, reach));
    };
    return {clamp(extents.minPoint()), clamp(extents.maxPoint())};
}

bool CWzViewportSnapShot::InitializeFromView(const CWzView* view)
{
    if (!view)
        return false;
    m_position = view->position();
    m_target = view->target();
    m_upVector = view->upVector();
    m_viewDir = view->viewDir();
    m_worldToEye = view->viewingMatrix();
    m_fieldWidth = view->fieldWidth();
    m_fieldHeight = view->fieldHeight();
    m_referenceField = view->GetReferenceField();
    m_lensLength = view->lensLength();
    m_focalLength = view->focalLength();
    m_perspective = view->isPerspective();

    // Screen sizes can be signed by the direction of the device's axes; only their magnitude is
    // kept.
    m_pixelWidth = std::abs(view->screenWidth());
    m_pixelHeight = std::abs(view->screenHeight());
    m_visiblePixelWidth = std::abs(view->visibleWidth());
    m_visiblePixelHeight = std::abs(view->visibleHeight());
    // A view without a place on a device has no visible part to speak of; its whole field stands in.
    if (m_visiblePixelWidth > 0 && m_visiblePixelHeight > 0)
    {
        // Sorted, because the corners may come in either order and the extents need the smaller
        // one first.
        const OdGsDCRectDouble visible = view->visibleScreenRectInViewCoordinates().sorted();
        m_visibleRect.set(visible.m_min, visible.m_max);
    }
    else
        m_visibleRect.set({-m_fieldWidth / 2, -m_fieldHeight / 2}, {m_fieldWidth / 2, m_fieldHeight / 2});
    m_initialized = true;
    return true;
}

void CWzViewportSnapShot::ApplyToView(CWzView* view) const
{
    if (view && m_initialized)
        view->RestoreCamera(*this);
}

OdGePoint2d CWzViewportSnapShot::GetNumPixelsInUnitSquare(const OdGePoint3d& point, double screenWidth,
                                                          double screenHeight, bool perspective) const
{
    // With a focal length of 10, a point at eye z -10 is divided by 2 and one at 5 by 0.5. For
    // 1000 pixels across a field of 10 that gives 50 and 200 pixels per unit, against 100 at the
    // target.
    const double shrinking = perspective ? 1.0 - (m_worldToEye * point).z / m_focalLength : 1.0;
    return {std::abs(screenWidth / m_fieldWidth / shrinking), std::abs(screenHeight / m_fieldHeight / shrinking)};
}
