/*
 * Wires a tool bar to an input manager, so that key presses and clicks become view changes,
 * setting changes and point requests. The constructor builds the actions first and then listens to
 * the manager: after a handled event the two labels are written afresh, and an accepted point
 * leads straight to the next request. The switches write to three places, namely the manager's
 * snap modes, the shared settings and the drawing itself, and then ask the manager to refresh. The
 * last point is the only state kept here between picks.
 */
#include "host/viewer/WzViewerInteraction.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"
#include "sdk/db/views/OdDbViewSettings.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <cmath>

namespace
{
constexpr int kTrailColorIndex = 6;
constexpr double kPolarIncrement = 45.0;

// Rounding can leave a negative zero: -0.0001 becomes "-0.000", which reads back as 0, so `mid(1)`
// drops the sign and "0.000" is shown. For other values the digits stay as they are.
QString Coordinates(const OdGePoint3d& point)
{
    constexpr int kDecimals = 3;
    const auto text = [](double value) {
        const QString digits = QString::number(value, 'f', kDecimals);
        return digits.toDouble() == 0.0 ? digits.mid(digits.startsWith('-')) : digits;
    };
    return QStringLiteral("%1, %2, %3").arg(text(point.x), text(point.y), text(point.z));
}

/// A power of ten that is 10 to 100 pixels long in the view, since a drawing's own spacing may be too fine to notice.
double VisibleSpacing(const CWzView& view)
{
    // With a field 50 units high on 800 pixels, a pixel is 0.0625 units; its logarithm, about
    // -1.2, is rounded up to -1, and one more gives 10^0 = 1 unit, which is 16 pixels. The height
    // in pixels may be negative, hence `abs`.
    return std::pow(10.0, std::ceil(std::log10(view.fieldHeight() / std::abs(view.screenHeight()))) + 1.0);
}

// The spacing is worked out from the zoom at the moment of switching on, and zooming does not
// change it afterwards. Switching off leaves the increment alone.
void SetGridSnap(CWzDocument& document, bool on)
{
    const CWzView& view = *document.GetActiveWzView();
    const OdDbObjectPtr viewport = view.viewportObjectId().safeOpenObject(OdDb::kForWrite);
    auto& settings = dynamic_cast<OdDbViewportSettings&>(*viewport);
    settings.setSnapOn(on);
    if (on)
        settings.setSnapIncrement({VisibleSpacing(view), VisibleSpacing(view)});
}
} // namespace

CWzViewerInteraction::CWzViewerInteraction(CWzHostDocument& document, QMainWindow& window)
    : m_manager(document), m_hint(new QLabel), m_point(new QLabel)
{
    WzSettings().polarIncrement = kPolarIncrement;
    // A new series starts without a previous point, otherwise its first pick would be joined to
    // the last one of the series before.
    connect(AddCommand(tr("Pick points"), Qt::Key_P), &QAction::triggered, this, [this] {
        m_lastPoint.reset();
        m_manager.RequestPoint();
    });
    connect(AddCommand(tr("Show all"), Qt::Key_E), &QAction::triggered, this, &CWzViewerInteraction::ZoomToExtents);
    addSeparator();
    AddSwitches();
    setMovable(false);
    window.addToolBar(this);

    auto* hints = new QToolBar;
    m_hint->setMinimumWidth(1); // A narrow window cuts the text short instead of hiding it.
    m_hint->setIndent(fontMetrics().averageCharWidth());
    hints->addWidget(m_hint);
    hints->setMovable(false);
    window.addToolBarBreak();
    window.addToolBar(hints);
    // The main window's own context menu would let the user hide the tool bars.
    window.setContextMenuPolicy(Qt::NoContextMenu);

    m_point->setObjectName("point");
    window.statusBar()->insertPermanentWidget(0, m_point);
    connect(&m_manager, &CWzHostInputManager::EventHandled, this, &CWzViewerInteraction::ShowState);
    connect(&m_manager, &CWzHostInputManager::PointAccepted, this, &CWzViewerInteraction::ContinueFrom);
    // No event has been handled yet, so the labels are filled once by hand.
    ShowState();
}

// The last point may stay, since the pick command clears it before it asks for a point.
void CWzViewerInteraction::Reset()
{
    m_manager.CancelRequest();
    m_manager.MainSelection().Clear();
}

QAction* CWzViewerInteraction::AddCommand(const QString& name, Qt::Key key)
{
    QAction* action = addAction(QStringLiteral("%1 (%2)").arg(name, QKeySequence(key).toString()));
    action->setShortcut(key);
    return action;
}

// The action is checked before it is connected, so showing the initial state does not call `set`.
// A refresh follows each later change.
void CWzViewerInteraction::AddSwitch(const QString& name, Qt::Key key, bool isOn, const std::function<void(bool)>& set)
{
    QAction* action = AddCommand(name, key);
    action->setCheckable(true);
    action->setChecked(isOn);
    connect(action, &QAction::toggled, this, [this, set](bool on) {
        set(on);
        m_manager.Refresh();
    });
}

void CWzViewerInteraction::AddSwitches()
{
    CWzDatabase* database = m_manager.GetWzDocument()->GetWzDatabase();
    const auto addOption = [this](const QString& name, Qt::Key key, OsnapOption option) {
        AddSwitch(name, key, WzSettings().osnapOptions.Has(option),
                  [option](bool on) { WzSettings().osnapOptions.Set(option, on); });
    };

    // The modes are those found at construction. Switching off adds the suspended bit to them, and
    // switching on restores exactly this copy.
    AddSwitch(tr("Object snap"), Qt::Key_S, true, [this, modes = m_manager.GetOsnapModes()](bool on) {
        m_manager.SetOsnapModes(on ? modes : modes | CWzUtils::kOsnapSuspended);
    });
    addOption(tr("Tracking"), Qt::Key_T, OsnapOption::ObjectSnapTracking);
    addOption(tr("Polar"), Qt::Key_A, OsnapOption::PolarTracking);
    // This switch holds the plain database pointer, so the database must live as long as the
    // switch can be used.
    AddSwitch(tr("Ortho"), Qt::Key_O, database->getORTHOMODE(), [database](bool on) { database->setORTHOMODE(on); });
    // The document's active view is looked up at each toggle, so the switch acts on the view that
    // is active then.
    AddSwitch(tr("Grid snap"), Qt::Key_G, database->GetActiveViewportSettings().isSnapOn(),
              [this](bool on) { SetGridSnap(*m_manager.GetWzDocument(), on); });
}

void CWzViewerInteraction::ZoomToExtents()
{
    CWzView& view = *m_manager.GetWzDocument()->GetActiveWzView();
    view.StartTransaction();
    view.ZoomExtentsWCS();
    view.EndTransaction();
    m_manager.Refresh();
}

void CWzViewerInteraction::ContinueFrom(const OdGePoint3d& point)
{
    GetWzSystemServices()->PrintMessage(tr("Picked %1\n").arg(Coordinates(point)));
    // `exchange` stores the new point and hands back the old one. Picks A, B and C thus draw
    // nothing, then A to B, then B to C.
    if (const auto previous = std::exchange(m_lastPoint, point))
        m_manager.AddGrVecsVector(m_manager.GetWzDocument()->GetActiveWzView(), kTrailColorIndex, *previous, point, 0);
    // Asking again from here keeps the picking going until the request is cancelled.
    m_manager.RequestPoint(point);
}

void CWzViewerInteraction::ShowState()
{
    m_point->setText(DescribePoint());
    m_hint->setText(m_manager.IsPending()
                        ? tr("Click: take the point | Tab: next snap point | Rest on a snap point: track from it | "
                             "Esc: stop")
                        : tr("Click or drag: select (Shift: deselect) | Shift+Space: next under the cursor | "
                             "Esc: clear | Wheel: zoom | Middle button: pan (Shift: orbit)"));
}

// While a point is requested, this is the end of the rubber line rather than the primary point.
// The snap mode is named only if the snap point coincides with that end, because a snap point can
// exist while the line ends elsewhere.
QString CWzViewerInteraction::DescribePoint()
{
    if (!m_manager.IsPending())
        return Coordinates(m_manager.GetPrimaryPoint());

    const OdGePoint3d point = m_manager.GetRubberLinePoint();
    const CWzOsnapPoint* snap = m_manager.GetOsnapPoint(false);
    const bool isSnapped = snap && snap->GetPoint().isEqualTo(point);
    return isSnapped ? snap->GetModeName().toQString() + ": " + Coordinates(point) : Coordinates(point);
}
