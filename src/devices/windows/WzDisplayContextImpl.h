#pragma once

#include "devices/WzDisplayDeviceImpl.h"
#include "devices/windows/WzDeviceWindow.h"
#include "devices/windows/WzWidgetImpl.h"
#include "kernel/WzDocument.h"

/// What all document windows keep and share. A window starts disabled, for the host to enable, and deletes itself
/// when it is closed. It owns neither its document nor its device.
template <class W>
class CWzDisplayContextImpl : public TWidgetImpl<W>, public CWzDeviceWindow
{
public:
    CWzDisplayContextImpl(QWidget* parent, CWzDocument* document) : TWidgetImpl<W>(parent), m_document(document)
    {
        SetUpWidget();
    }
    CWzDisplayContextImpl(const QGLFormat& format, QWidget* parent, CWzDocument* document)
        : TWidgetImpl<W>(format, parent), m_document(document)
    {
        SetUpWidget();
    }

    QWidget* GetOverallWindow() final { return this; }
    const QWidget* GetOverallWindow() const final { return this; }
    const CWzDocument* GetWzDocument() const final { return m_document; }
    CWzDocument* GetWzDocument() final { return m_document; }
    void OnDocumentDestroyed() override { m_document = nullptr; }
    int GetGLWidth() const final { return m_glSize.width(); }
    int GetGLHeight() const final { return m_glSize.height(); }
    CWzDisplayDeviceImpl* GetDisplayDevice() const final { return m_device; }
    void SetDisplayDevice(CWzDisplayDeviceImpl* device) final { m_device = device; }

protected:
    /// Null without a document. A window whose display context no device has taken shows the document's device.
    CWzDisplayDeviceImpl* Device() const
    {
        if (!m_document)
            return nullptr;
        return m_device ? m_device : static_cast<CWzDisplayDeviceImpl*>(m_document->GetWzDisplayDevice());
    }

    QSize m_glSize{0, 0};

private:
    void SetUpWidget()
    {
        W::setAttribute(Qt::WA_DeleteOnClose);
        W::setCursor(Qt::BlankCursor); // a tracker draws the cursor
        W::setMouseTracking(true);
        W::setAutoFillBackground(false);
        W::setFocusPolicy(Qt::ClickFocus);
        W::setDisabled(true);
    }

    CWzDocument* m_document;
    CWzDisplayDeviceImpl* m_device = nullptr;
};
