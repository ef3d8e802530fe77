#include "host/WzPictureExport.h"

#include "devices/WzDevicePlotFlagSetter.h"
#include "host/WzHostDocument.h"
#include "kernel/WzColor.h"
#include "sdk/db/views/OdDbLayout.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace
{
constexpr std::uint32_t kPaper = wzColorWord(255, 255, 255);
constexpr double kMillimetresPerInch = 25.4;
constexpr double kScreenDpi = 96.0;
constexpr int kPlotDpi = 600;

/// In millimetres; no value for the model layout.
std::optional<QSizeF> SheetSize(const OdDbObjectId& layoutId)
{
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    if (layout->modelType())
        return std::nullopt;
    QSizeF size;
    layout->getPlotPaperSize(size.rwidth(), size.rheight());
    return size;
}

void DrawLayout(CWzHostDocument& document, CWzBitmapDeviceImpl& device, const OdDbObjectId& layoutId, const QSize& size)
{
    document.Connect(device);
    if (!device.InitializeLayout(layoutId))
        throw OdError(eInvalidInput, "The layout could not be set up");
    device.SetBackground(kPaper);
    device.SetUsePlotTransparency(true);
    device.SetUseTextAntialiasing(true);
    if (const std::optional<QSizeF> sheet = SheetSize(layoutId))
    {
        const OdDbLayoutPtr layout = layoutId.safeOpenObject();
        const OdGePoint3d middle(sheet->width() / 2 - layout->getLeftMargin(),
                                 sheet->height() / 2 - layout->getBottomMargin(), 0.0);
        device.GetPaperSpaceOverallView()->setView(middle + OdGeVector3d::kZAxis, middle, OdGeVector3d::kYAxis,
                                                   sheet->width(), sheet->height());
    }
    device.Update(size.width(), size.height(), false);
}

void Plot(CWzHostDocument& document, const OdDbObjectId& layoutId, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw OdError(eCantOpenFile, "The plot could not be started");
    const CWzBitmapDeviceImplPtr device = CWzBitmapDeviceImpl::createObject();
    const CWzDevicePlotFlagSetter plotting(device, true);
    device->SetPainter(&painter);
    device->SetPixelPerMM(printer.resolution() / kMillimetresPerInch);
    DrawLayout(document, *device, layoutId, {printer.width(), printer.height()});
    if (!painter.end())
        throw OdError(eCantOpenFile, "The plot could not be finished");
}
} // namespace

QByteArray wzPlotToPdf(CWzHostDocument& document, const OdDbObjectId& layoutId, const QSize& size)
{
    // A printer writes only to a file of its own.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw OdError(eCantOpenFile, "There is no folder for temporary files");
    QFile file(folder.filePath("plot.pdf"));

    const QSizeF page = SheetSize(layoutId).value_or(QSizeF(size) * (kMillimetresPerInch / kScreenDpi));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file.fileName());
    printer.setResolution(kPlotDpi);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(page, QPageSize::Millimeter, {}, QPageSize::ExactMatch));
    Plot(document, layoutId, printer);

    if (!file.open(QIODevice::ReadOnly))
        throw OdError(eCantOpenFile, "The plot could not be read back");
    return file.readAll();
}
