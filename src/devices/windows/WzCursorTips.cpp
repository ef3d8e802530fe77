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

void ShowDirection(CWzToolTip::Type type, const QString& prefix, const OdGePoint3d* base, const OdGePoint3d& point)
{
    QString text;
    if (base)
    {
        // The sign takes the place of the angle's unit, which is the last word.
        const QString measure = CWzToolTip::getCalculatedPointTooltip(*base - point).toQString();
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
        ShowDirection(CWzToolTip::kOrtho, QCoreApplication::translate("TWidgetImpl", "Ortho: "),
                      manager->GetBasePoint(), ortho->GetPoint());
    }
    else if (const CWzOtrackPoint* tracked = manager->GetOtrackPoint())
    {
        ShowDirection(CWzToolTip::kPolar, QCoreApplication::translate("TWidgetImpl", "Polar: "),
                      manager->GetBasePoint(), tracked->GetPoint());
    }
}
