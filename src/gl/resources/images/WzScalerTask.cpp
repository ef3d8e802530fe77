/*
 * Scales an image to a given size, on a worker through execute or directly through run. Smoothing
 * is preferred, a coarser scaler follows, and painting is the last resort; the result can be seen
 * by other threads once run has set the done flag.
 */
#include "gl/resources/images/WzScalerTask.h"

#include "kernel/WzUtils.h"

#include <QPainter>

namespace WzScaleWorker
{
namespace
{
constexpr int kScalerThreads = 2;
/// Smoothing first converts the whole source to 32 bits.
constexpr qint64 kTooManyPixelsToSmooth = 50'000'000;
constexpr int kFallbackQuality = 80;
constexpr int kFullDepth = 32;

QImage Smoothed(const QImage& image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// Scales the colours apart from the alpha, which an image drawn without transparency ignores.
QImage SmoothedWithAlpha(const QImage& source, QSize size)
{
    // Smoothing with alpha present would weight the colours by it and lose those of fully
    // transparent pixels.
    QImage colours = Smoothed(source.convertToFormat(QImage::Format_RGB32), size);
    if (!source.hasAlphaChannel() || colours.isNull())
        return colours;

    // Both formats have one byte per pixel, so relabelling lets the alpha be scaled as a grey
    // picture, whose red channel is read back below.
    QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    alpha.reinterpretAsFormat(QImage::Format_Grayscale8);
    alpha = Smoothed(alpha, size).convertToFormat(QImage::Format_RGB32);
    if (alpha.isNull())
        return {};

    colours.reinterpretAsFormat(QImage::Format_ARGB32);
    for (int row = 0; row < size.height(); ++row)
    {
        auto* pixels = reinterpret_cast<QRgb*>(colours.scanLine(row));
        const auto* greys = reinterpret_cast<const QRgb*>(alpha.constScanLine(row));
        std::transform(pixels, pixels + size.width(), greys, pixels, [](QRgb pixel, QRgb grey) {
            return qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), qRed(grey));
        });
    }
    return colours;
}

QImage Painted(const QImage& source, QSize size)
{
    QImage result(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and painting blends with what is there.
    result.fill(Qt::transparent);
    QPainter(&result).drawImage(result.rect(), source);
    return result;
}
} // namespace

// No thread exists until the pool is started.
TWzScalerWorkers g_scaleWorkers(kScalerThreads);

ScalerTask::ScalerTask(QImage source, QSize size, bool plotting)
    : m_source(std::move(source)), m_size(size), m_isPlotting(plotting)
{
}

void ScalerTask::run()
{
    if (m_source.width() == m_size.width() || m_source.height() == m_size.height())
        return;
    // The programs tell ink from paper by the bits, whatever the palette says.
    if (m_source.depth() == 1)
        m_source.setColorTable({QColor(Qt::white).rgb(), QColor(Qt::black).rgb()});

    // Images of full depth are smoothed even for plots and at any size. Others must have fewer
    // than 50,000,000 pixels: 8000x6000 is smoothed, 10000x5000 is not.
    if (m_source.depth() >= kFullDepth)
        m_result = SmoothedWithAlpha(m_source, m_size);
    else if (!m_isPlotting && qint64(m_source.width()) * m_source.height() < kTooManyPixelsToSmooth)
        m_result = Smoothed(m_source, m_size);

    // Also reached when smoothing was tried and gave a null image.
    if (m_result.isNull() && !CWzUtils::scaleQImage(m_source, m_size, m_result, kFallbackQuality))
        m_result = Painted(m_source, m_size);
    // Set last, because GetResult hands out m_result to other threads as soon as this is true.
    m_isDone = !m_result.isNull();
}

void ScalerTask::execute(IWzWorkerThreads&)
{
    emit started();
    run();
    // Emitted even when no result was made, but not when run throws.
    emit finished();
}
} // namespace WzScaleWorker
