#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <optional>

/// One page of a PDF file. It keeps the file's bytes and never changes, so any thread may render it, whatever
/// has become of the file.
class OdPdfPage
{
public:
    /// Nothing when the file is missing or damaged, or has no such page. Pages count from 0.
    static std::optional<OdPdfPage> load(const QString& path, int pageIndex);

    QSizeF sizeInInches() const { return m_sizeInInches; }

    /// Renders the part of the page that falls into a window when the whole page measures pageSize pixels.
    /// Bare paper stays transparent. A null image on failure.
    QImage render(const QSize& pageSize, const QRect& window) const;

private:
    QByteArray m_bytes;
    int m_pageIndex = 0;
    QSizeF m_sizeInInches;
};
