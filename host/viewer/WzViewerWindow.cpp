/*
 * Builds the window around one drawing and keeps its tabs and status line up to date. A tab change
 * ends the running interaction and then shows another layout. The library's messages reach the
 * status bar through a sink, and the device reports the start and finish of its updates, from
 * which the drawing time is taken. Both hold on to this window from the constructor on, and the
 * destructor lets go of them.
 */
#include "host/viewer/WzViewerWindow.h"

#include "host/WzHostDocument.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/views/OdDbLayout.h"

#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr double kLargestShareOfScreen = 0.9;

/// In the order of their making, which starts with the model.
OdDbObjectIdArray LayoutsOf(const OdDbDatabase& database)
{
    OdDbObjectIdArray ids;
    const OdDbDictionaryPtr layouts = database.getLayoutDictionaryId().safeOpenObject();
    for (auto entry = layouts->newIterator(); !entry->done(); entry->next())
        ids.push_back(entry->objectId());
    // The dictionary's own order need not be that of creation; handles grow as objects are added,
    // so sorting by them gives it.
    std::ranges::sort(ids, std::less(), &OdDbObjectId::getHandle);
    return ids;
}

int CountValidViews(CWzVectorizeDevice& device)
{
    int count = 0;
    for (int index = 0; index < device.numViews(); ++index)
        count += device.viewAt(index)->isValid();
    return count;
}
} // namespace

// The drawing is declared before the interaction, so it is made first and destroyed last, as the
// interaction requires.
CWzViewerWindow::CWzViewerWindow(CWzHostDocument& document, WzRenderer renderer)
    : m_drawing(document, renderer), m_interaction(document, *this), m_drawTime(new QLabel)
{
    setWindowTitle("wzview");
    setCentralWidget(new QWidget);
    auto* column = new QVBoxLayout(centralWidget());
    column->setContentsMargins({});
    column->setSpacing(0);
    // The layout gives the drawing a parent, though it is a member. That works because members are
    // destroyed before the base class deletes its child widgets, and a destroyed widget leaves its
    // parent.
    column->addWidget(&m_drawing, 1);
    column->addWidget(CreateLayoutTabs());

    statusBar()->addPermanentWidget(m_drawTime);
    statusBar()->addPermanentWidget(new QLabel(wzRendererName(renderer)));
    // Line breaks become spaces to fit the status bar, and a blank message leaves the previous one
    // standing.
    GetWzSystemServices()->GetUserIO().SetSink([this](const CWzString& text) {
        if (const QString message = text.toQString().simplified(); !message.isEmpty())
            statusBar()->showMessage(message);
    });

    m_drawing.Device().AddDeviceReactor(this);
    m_drawing.setFocus();
}

// This runs before the members are destroyed, while the device and the status bar still exist.
CWzViewerWindow::~CWzViewerWindow()
{
    m_drawing.Device().RemoveDeviceReactor(this);
    GetWzSystemServices()->GetUserIO().SetSink({});
}

QTabBar* CWzViewerWindow::CreateLayoutTabs()
{
    auto* tabs = new QTabBar;
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setExpanding(false);
    tabs->setFocusPolicy(Qt::NoFocus);

    const OdDbDatabase& database = m_drawing.Document().Database();
    const OdDbObjectIdArray layouts = LayoutsOf(database);
    for (const OdDbObjectId& id : layouts)
    {
        const int index = tabs->addTab(OdDbLayoutPtr(id.safeOpenObject())->getLayoutName());
        if (id == database.currentLayoutId())
            tabs->setCurrentIndex(index);
    }
    // Connected only after the tabs are made, since adding the first tab already emits
    // `currentChanged`. Tabs and ids were added in the same order, so the index fits both.
    connect(tabs, &QTabBar::currentChanged, &m_drawing, [this, layouts](int index) {
        m_interaction.Reset();
        m_drawing.ShowLayout(layouts[index]);
    });
    return tabs;
}

void CWzViewerWindow::ResizeDrawing(const QSize& size)
{
    // The drawing asks for no room of its own, so the least height is that of the bars around it.
    const QSize wanted = size + QSize(0, minimumSizeHint().height());
    // Each side is limited by itself: on an available area of 1920 x 1080, a wanted 1600 x 1000
    // becomes 1600 x 972.
    resize(wanted.boundedTo(screen()->availableSize() * kLargestShareOfScreen));
}

void CWzViewerWindow::UpdateStarted()
{
    m_validViews = CountValidViews(m_drawing.Device());
    m_updateTimer.start();
}

// Views that became valid since the start were drawn in this update: from 0 to 1 shows a time,
// from 1 to 1 does not.
void CWzViewerWindow::UpdateFinished()
{
    if (CountValidViews(m_drawing.Device()) <= m_validViews)
        return; // only the trackers were drawn
    // Later, since the window is in the middle of a paint.
    const QString text = tr("drawn in %1 ms").arg(m_updateTimer.elapsed());
    // With the label as context, the queued call is dropped if the label is gone by then.
    QMetaObject::invokeMethod(
        m_drawTime, [this, text] { m_drawTime->setText(text); }, Qt::QueuedConnection);
}
