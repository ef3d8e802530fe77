#include "sdk/db/entities/underlays/OdPdfPage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>

namespace
{
constexpr double kPointsPerInch = 72.0;

/// A parsed file. Qt's document belongs to the thread that made it, so each use parses its own.
class OpenDocument
{
public:
    explicit OpenDocument(const QByteArray& bytes)
    {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }

    bool hasPage(int index) const
    {
        return m_document.status() == QPdfDocument::Ready && index >= 0 && index < m_document.pageCount();
    }

    QPdfDocument* operator->() { return &m_document; }

private:
    QBuffer m_buffer;
    QPdfDocument m_document;
};
} // namespace

std::optional<OdPdfPage> OdPdfPage::load(const QString& path, int pageIndex)
{
    // A drawing may name anything: a pipe would hold the reader until something wrote to it, and a device may never
    // end. Only a file of its own has an end to read to.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;

    OdPdfPage page;
    page.m_bytes = file.readAll();
    page.m_pageIndex = pageIndex;
    OpenDocument document(page.m_bytes);
    if (!document.hasPage(pageIndex))
        return std::nullopt;
    page.m_sizeInInches = document->pageSize(pageIndex) / kPointsPerInch;
    return page.m_sizeInInches.isEmpty() ? std::nullopt : std::optional(page);
}

QImage OdPdfPage::render(const QSize& pageSize, const QRect& window) const
{
    OpenDocument document(m_bytes);
    if (!document.hasPage(m_pageIndex))
        return {};

    QPdfDocumentRenderOptions options;
    options.setScaledSize(pageSize);
    // Qt takes right - left for the width of the clip, which is a pixel short.
    options.setScaledClipRect(window.adjusted(0, 0, 1, 1));
    return document->render(m_pageIndex, window.size(), options);
}
