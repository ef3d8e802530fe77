/*
 * Shows Qt's tool tip and remembers its type and text in two file-wide variables. UpdateToolTip
 * compares against them and can only hide a tip, not change its words. The overloads for a snap
 * point reduce it to its mode name and call the general ones.
 */
#include "commands/WzToolTip.h"

#include "kernel/WzOsnapPoint.h"
#include "sdk/ge/OdGeVector3d.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace
{
CWzToolTip::Type g_type = CWzToolTip::kNone;
CWzString g_text;
} // namespace

void CWzToolTip::ShowToolTip(Type type, const QPoint& globalPosition, const CWzString& text)
{
    g_type = text.isEmpty() ? kNone : type;
    g_text = text;

    // A snap point's tip goes once the cursor has left the point, rather than when Qt tires of it.
    QWidget* widget = type == kOsnap ? QApplication::widgetAt(globalPosition) : nullptr;
    const QPoint reach(WzSettings().aperture, WzSettings().aperture);
    // With an aperture of 10 the tip stays while the cursor is within 10 pixels of the point in x
    // and y; an empty rectangle sets no such bound.
    const QRect area = widget ? QRect(-reach, reach).translated(widget->mapFromGlobal(globalPosition)) : QRect();
    QToolTip::showText(globalPosition, text.toQString(), widget, area);
}

void CWzToolTip::UpdateToolTip(Type type, const CWzString& text)
{
    if (type == g_type && text != g_text)
        ShowToolTip(kNone, {}, {});
}

void CWzToolTip::ShowToolTip(const QPoint& globalPosition, const CWzOsnapPoint* point)
{
    ShowToolTip(kOsnap, globalPosition, point ? point->GetModeName() : CWzString());
}

void CWzToolTip::UpdateToolTip(const CWzOsnapPoint* point)
{
    UpdateToolTip(kOsnap, point ? point->GetModeName() : CWzString());
}

CWzToolTip::Type CWzToolTip::GetType()
{
    return g_type;
}

CWzString CWzToolTip::GetText()
{
    return g_text;
}

CWzString CWzToolTip::getCalculatedPointTooltip(const OdGeVector3d& pointToBase)
{
    constexpr int kDistanceDecimals = 4;
    constexpr int kFullTurn = 360;
    // Both components are negated to look from the base to the point: (0, -12.5, 0) gives 90
    // degrees.
    const double angle = OdGe::normalizedAngle(std::atan2(-pointToBase.y, -pointToBase.x));
    // 359.7 degrees rounds to 360, which the remainder turns into 0.
    return QStringLiteral("%1 < %2 deg")
        .arg(pointToBase.length(), 0, 'f', kDistanceDecimals)
        .arg(qRound(OdaToDegree(angle)) % kFullTurn);
}
