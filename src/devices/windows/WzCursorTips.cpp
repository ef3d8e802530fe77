#include "devices/windows/WzCursorTips.h"

#include "commands/WzToolTip.h"
#include "input/manager/WzInputPointManagerImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzOtrackPoint.h"
#include "kernel/WzSettings.h"

#include <QCoreApplication>
#include <QCursor>

namespace
{
constexpr QChar kDegreeSign(0x00B0);

bool ShowsDirectionTips()
{
    return WzSettings().interfaceOptions.Has(InterfaceOption::OrthoPolarToolTips);
}

bool IsOrthoOn(const CWzInputPointManagerImpl& manager)
{
    return manager.GetWzDocument()->GetWzDatabase()->getORTHOMODE();
}

void ShowDirection(CWzInputPointManagerImpl& manager, CWzToolTip::Type type, const QString& prefix,
                   const OdGePoint3d& point)
{
    QString text;
    if (const OdGePoint3d* base = manager.GetBasePoint())
    {
        // The angle is the one that the user works in, measured in the working plane as ortho and polar lines are.
        const OdGeVector3d pointToBase = manager.WorldToWorkingPlaneMatrix() * (*base - point);
        // The sign takes the place of the angle's unit, which is the last word.
        const QString measure = CWzToolTip::getCalculatedPointTooltip(pointToBase).toQString();
        text = prefix + measure.left(measure.lastIndexOf(' ')) + kDegreeSign;
    }
    CWzToolTip::ShowToolTip(type, QCursor::pos(), text);
}
} // namespace

void WzCursorTips::HideStaleTip(CWzInputPointManagerImpl* manager)
{
    const CWzDocument* active = ACTIVE_DOCUMENT();
    if (!active)
        return;

    // A direction tip goes with its mode, and the ortho tip takes the place of the polar one.
    const bool isOrthoOn = manager && IsOrthoOn(*manager);
    if (!isOrthoOn || !manager->GetOrthoPoint())
        CWzToolTip::UpdateToolTip(CWzToolTip::kOrtho, {});
    if (isOrthoOn || !(manager && manager->GetOtrackPoint()))
        CWzToolTip::UpdateToolTip(CWzToolTip::kPolar, {});

    auto* activeManager = static_cast<CWzInputPointManagerImpl*>(active->GetWzInputPointManager());
    CWzToolTip::UpdateToolTip(activeManager ? activeManager->GetTakenOsnapPoint() : nullptr);
}

void WzCursorTips::ShowSnapTip(CWzInputPointManagerImpl* manager)
{
    if (!manager || !manager->IsPending() || !WzSettings().osnapOptions.Has(OsnapOption::ToolTip))
        return;
    if (const CWzOsnapPoint* point = manager->GetTakenOsnapPoint())
        CWzToolTip::ShowToolTip(QCursor::pos(), point);
}

void WzCursorTips::ShowDirectionTip(CWzInputPointManagerImpl* manager)
{
    if (!manager || !manager->IsPending() || !ShowsDirectionTips())
        return;

    if (const CWzOrthoPoint* ortho = IsOrthoOn(*manager) ? manager->GetOrthoPoint() : nullptr)
    {
        ShowDirection(*manager, CWzToolTip::kOrtho, QCoreApplication::translate("TWidgetImpl", "Ortho: "),
                      ortho->GetPoint());
    }
    else if (const CWzOtrackPoint* tracked = manager->GetOtrackPoint())
    {
        ShowDirection(*manager, CWzToolTip::kPolar, QCoreApplication::translate("TWidgetImpl", "Polar: "),
                      tracked->GetPoint());
    }
}
