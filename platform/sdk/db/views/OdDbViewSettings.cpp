/*
 * Derives the camera's axes from the view direction and twist, and keeps the UCS together with the
 * record of where it came from. upVector and setUpVector are inverses built on the same untwisted
 * reference.
 */
#include "sdk/db/views/OdDbViewSettings.h"

#include "sdk/db/tables/OdDbUCSTableRecord.h"

#include <array>

namespace
{
struct Axes
{
    OdGeVector3d x;
    OdGeVector3d y;
};

/// From kTopView on.
constexpr std::array<Axes, 6> kOrthographicAxes = {{
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}},
    {{0, 1, 0}, {0, 0, 1}},
}};

// A zero view direction falls back to world Z, so the functions below get a usable axis.
OdGeVector3d eyeAxis(const OdGeVector3d& viewDirection)
{
    const OdGeVector3d axis = viewDirection.normal();
    return axis.isZeroLength() ? OdGeVector3d::kZAxis : axis;
}

OdGeVector3d untwistedUp(const OdGeVector3d& eyeZ)
{
    return eyeZ.crossProduct(eyeZ.perpVector());
}
} // namespace

OdGeVector3d OdDbViewSettings::upVector() const
{
    const OdGeVector3d eyeZ = eyeAxis(m_viewDirection);
    // Turning the picture counter-clockwise means turning the camera clockwise, hence the minus
    // sign.
    return untwistedUp(eyeZ).rotateBy(-m_viewTwist, eyeZ);
}

void OdDbViewSettings::setUpVector(const OdGeVector3d& up)
{
    const OdGeVector3d eyeZ = eyeAxis(m_viewDirection);
    // Measured from the given up to the reference, so an up direction 90 degrees clockwise of the
    // reference gives a twist of +90 degrees, in radians.
    setViewTwist(up.orthoProject(eyeZ).angleTo(untwistedUp(eyeZ), eyeZ));
}

OdGeMatrix3d OdDbViewSettings::eyeToWorld() const
{
    const OdGeVector3d eyeZ = eyeAxis(m_viewDirection);
    const OdGeVector3d eyeY = upVector();
    return OdGeMatrix3d().setCoordSystem(m_viewTarget, eyeY.crossProduct(eyeZ), eyeY, eyeZ);
}

void OdDbViewSettings::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    origin = m_ucsOrigin;
    xAxis = m_ucsXAxis;
    yAxis = m_ucsYAxis;
}

void OdDbViewSettings::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
    willModify();
    m_ucsOrigin = origin;
    m_ucsXAxis = xAxis;
    m_ucsYAxis = yAxis;
    // Plain axes have no name or face. The other overloads call this one first and then record
    // their source, which would be wiped in the opposite order.
    m_ucsId.setNull();
    m_orthoUcs = OdDb::kNonOrthoView;
}

bool OdDbViewSettings::setUcs(OdDbObjectId ucsId)
{
    const OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::cast(ucsId.openObject());
    if (!ucs)
        return false;
    setUcs(ucs->origin(), ucs->xAxis(), ucs->yAxis());
    m_ucsId = ucsId;
    return true;
}

bool OdDbViewSettings::setUcs(OdDb::OrthographicView view)
{
    if (view < OdDb::kTopView || view > OdDb::kRightView)
        return false;
    const Axes& axes = kOrthographicAxes[view - OdDb::kTopView];
    setUcs(OdGePoint3d(), axes.x, axes.y);
    m_orthoUcs = view;
    return true;
}
