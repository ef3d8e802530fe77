#include "kernel/WzInputPointManager.h"

#include "kernel/WzView.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/db/views/OdDbViewSettings.h"
#include "sdk/gs/OdAbstractViewPE.h"

#include <algorithm>
#include <array>

namespace
{
struct AxisAngles
{
    double x;
    double y;
};

/// The crosshair in the left, top and right isometric plane, in degrees.
constexpr std::array<AxisAngles, 3> kIsometricAxes{{{90.0, 150.0}, {30.0, 150.0}, {30.0, 90.0}}};
constexpr AxisAngles kSquareAxes{0.0, 90.0};
} // namespace

OdGeMatrix3d CWzInputPointManager::WorldToWorkingPlaneMatrix()
{
    return OdGeMatrix3d::worldToPlane(GetWorkingPlane());
}

void CWzInputPointManager::GetWorkingPlaneSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis)
{
    GetWorkingPlane().getCoordSystem(origin, xAxis, yAxis);
}

void CWzInputPointManager::GetWorkPlane(const CWzView* view, OdGePoint3d& origin, OdGeVector3d& xAxis,
                                        OdGeVector3d& yAxis)
{
    OdGePlane::kXYPlane.getCoordSystem(origin, xAxis, yAxis);
    if (const OdAbstractViewPEPtr protocol = OdAbstractViewPE::cast(view))
    {
        protocol->getUcs(view, origin, xAxis, yAxis);
        origin += xAxis.crossProduct(yAxis).normal() * view->Elevation();
    }
}

void CWzInputPointManager::GetCursorSystem(const CWzView* view, OdGePoint3d& origin, OdGeVector3d& xAxis,
                                           OdGeVector3d& yAxis)
{
    GetWorkPlane(view, origin, xAxis, yAxis);
    const OdDbObjectPtr viewport = view ? view->viewportObjectId().openObject() : nullptr;
    const auto* settings = dynamic_cast<const OdDbViewportSettings*>(viewport.get());
    if (!settings || (settings->snapAngle() == 0.0 && !settings->isSnapIsometric()))
        return;

    const int isoPlane = std::clamp<int>(settings->snapIsoPair(), 0, kIsometricAxes.size() - 1);
    const AxisAngles angles = settings->isSnapIsometric() ? kIsometricAxes[isoPlane] : kSquareAxes;
    const OdGeVector3d normal = xAxis.crossProduct(yAxis);
    yAxis = xAxis;
    xAxis.rotateBy(settings->snapAngle() + OdaToRadian(angles.x), normal);
    yAxis.rotateBy(settings->snapAngle() + OdaToRadian(angles.y), normal);
}
