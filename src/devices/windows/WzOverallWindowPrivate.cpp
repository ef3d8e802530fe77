/*
 * Paints a document's window with QPainter alone: each paint updates the device to the widget's
 * size, fills the ground and has the device compose its picture on top. m_glSize stays at 0 by 0,
 * as no GL buffer is involved.
 */
#include "devices/windows/WzOverallWindowPrivate.h"

#include "devices/windows/WzWindowRules.h"

#include <QPainter>

namespace
{
/// WA_MSWindowsUseDirect3D, a name that Qt has deprecated.
constexpr auto kUseDirect3D = Qt::WidgetAttribute(94);
} // namespace

CWzOverallWindowPrivate::CWzOverallWindowPrivate(QWidget* parent, CWzDocument* document, bool direct3D)
    : CWzDisplayContextImpl(parent, document)
{
    setObjectName("OVERALL_WINDOW");
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(kUseDirect3D, direct3D);
}

void CWzOverallWindowPrivate::paintEvent(QPaintEvent*)
{
    CWzDisplayDeviceImpl* device = Device();
    if (!device)
        return;

    const CWzMutex::Locker painting = lockPainting();
    WzWindowRules::TryFrame([&] {
        device->Update(width(), height(), false);
        QPainter painter(this);
        // With the two attributes set in the constructor, Qt erases nothing beforehand, so old
        // pixels would show wherever the picture leaves gaps.
        painter.fillRect(0, 0, int(device->GetDeviceWidth()), int(device->GetDeviceHeight()), palette().dark());
        device->ComposeGDIScreenPicture(true, &painter, true, false);
    });
}

void CWzOverallWindowPrivate::resizeEvent(QResizeEvent* event)
{
    CWzDisplayContextImpl::resizeEvent(event);
    // Direct children only; what lies deeper is left to its own parent.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->resize(size());
    update();
}
