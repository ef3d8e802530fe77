#include "host/WzPictureExport.h"

#include "commands/WzLayoutControl.h"
#include "devices/WzDevicePlotFlagSetter.h"
#include "host/WzHostDocument.h"
#include "kernel/WzColor.h"
#include "kernel/WzPaperProperties.h"
#include "kernel/WzPlotSettingsManager.h"
#include "kernel/WzView.h"
#include "sdk/db/views/OdDbLayout.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <limits>

namespace
{
constexpr std::uint32_t kPaper = wzColorWord(255, 255, 255);
constexpr double kMillimetresPerInch = 25.4;
constexpr double kScreenDpi = 96.0;
/// A PDF page measures its sides in whole points, the unit of its space; a side of less than one has none.
constexpr double kPointsPerInch = 72.0;
constexpr double kSmallestPageSidePoints = 1.0;
/// The printer counts the dots of a page's side in an int.
constexpr double kMostPrinterDots = std::numeric_limits<int>::max();

/// A paper layout's sheet as the window shows it: turned by the plot rotation, and shifted by the plot origin.
struct Sheet
{
    /// The size of the page, in millimetres.
    QSizeF page;
    /// The middle of the sheet and its size, in paper-space units.
    OdGePoint3d middle;
    double width = 0.0;
    double height = 0.0;
};

/// No value for the model layout.
std::optional<Sheet> SheetOf(const OdDbObjectId& layoutId)
{
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    if (layout->modelType())
        return std::nullopt;
    const OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    CWzLayoutControl::LayoutSettings(layoutId, settings);
    OdGePoint3dArray paper;
    OdGePoint3dArray printable;
    GetPaperProperties(settings, paper, printable);

    Sheet sheet;
    settings->getPlotPaperSize(sheet.page.rwidth(), sheet.page.rheight());
    if (settings->plotRotation() == OdDbPlotSettings::k90degrees ||
        settings->plotRotation() == OdDbPlotSettings::k270degrees)
        sheet.page.transpose();
    // The corners run counter-clockwise from the lower left.
    sheet.middle = paper[0] + (paper[2] - paper[0]) / 2;
    sheet.width = paper[1].x - paper[0].x;
    sheet.height = paper[2].y - paper[1].y;
    return sheet;
}

/// A sheet of no size or of a size that is not a number would have the printer keep the page it had, one of less than
/// a point would plot on a page of none, and one of more dots than the printer counts would overflow its count: each
/// plot would seem to succeed on a page of another size.
bool IsPrintablePage(const QSizeF& millimetres, int dotsPerInch)
{
    const auto isPrintable = [dotsPerInch](double side) {
        const double inches = side / kMillimetresPerInch;
        return inches * kPointsPerInch >= kSmallestPageSidePoints && inches * dotsPerInch <= kMostPrinterDots;
    };
    return isPrintable(millimetres.width()) && isPrintable(millimetres.height());
}

/// A plot takes its pens from the plot-style table that the layout's views show, which a plotting pass does not
/// look up by itself.
void ApplyPlotStyles(CWzBitmapDeviceImpl& device, const OdDbObjectId& layoutId)
{
    const CWzGiContextForDbDatabasePtr context = CWzGiContextForDbDatabase::cast(device.userGiContext());
    if (!context)
        return;
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    const CWzPlotSettingsManager* manager = CWzPlotSettingsManager::GetManager();
    const CWzPageSetup* edited = manager ? manager->GetPageSetup(layoutId) : nullptr;
    const CWzPageSetup setup =
        edited ? *edited : CWzPageSetup{layout->showPlotStyles(), layout->getCurrentStyleSheet()};
    context->ApplyPlotStyleTable(setup.showPlotStyles ? setup.styleSheet : CWzString());
}

void DrawLayout(CWzHostDocument& document, CWzBitmapDeviceImpl& device, const OdDbObjectId& layoutId, const QSize& size)
{
    document.Connect(device);
    if (!device.InitializeLayout(layoutId))
        throw OdError(eInvalidInput, "The layout could not be set up");
    device.SetBackground(kPaper);
    device.SetUsePlotTransparency(OdDbLayoutPtr(layoutId.safeOpenObject())->plotTransparency());
    device.SetUseTextAntialiasing(true);
    ApplyPlotStyles(device, layoutId);
    if (const std::optional<Sheet> sheet = SheetOf(layoutId))
        device.GetPaperSpaceOverallView()->setView(sheet->middle + OdGeVector3d::kZAxis, sheet->middle,
                                                   OdGeVector3d::kYAxis, sheet->width, sheet->height);
    device.Update(size.width(), size.height(), false);
}

/// A view whose pass failed, such as a shaded one that got no off-screen OpenGL context, is left invalid and is missing
/// from the page.
bool HasDrawnEveryView(CWzBitmapDeviceImpl& device)
{
    for (int index = 0; index < device.numViews(); ++index)
    {
        const auto* view = dynamic_cast<const CWzView*>(device.viewAt(index));
        if (view && view->isVisible() && view->isViewportOnScreen() && !view->isValid())
            return false;
    }
    return true;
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
    if (!HasDrawnEveryView(*device))
        throw OdError(eNotApplicable, "A view of the layout could not be drawn");
    if (!painter.end())
        throw OdError(eCantOpenFile, "The plot could not be finished");
}
} // namespace

QByteArray wzPlotToPdf(CWzHostDocument& document, const OdDbObjectId& layoutId, const QSize& size, int dotsPerInch)
{
    // A printer of no dots would write a page that shows nothing.
    if (dotsPerInch <= 0)
        throw OdError(eInvalidInput, "A plot needs a printer resolution above 0");
    // A printer writes only to a file of its own.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw OdError(eCantOpenFile, "There is no folder for temporary files");
    QFile file(folder.filePath("plot.pdf"));

    const std::optional<Sheet> sheet = SheetOf(layoutId);
    const QSizeF page = sheet ? sheet->page : QSizeF(size) * (kMillimetresPerInch / kScreenDpi);
    if (!IsPrintablePage(page, dotsPerInch))
        throw OdError(eInvalidInput, "The sheet has no size that a page can have");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file.fileName());
    printer.setResolution(dotsPerInch);
    printer.setFullPage(true);
    if (!printer.setPageSize(QPageSize(page, QPageSize::Millimeter, {}, QPageSize::ExactMatch)))
        throw OdError(eInvalidInput, "The printer cannot take a page of the sheet's size");
    Plot(document, layoutId, printer);

    if (!file.open(QIODevice::ReadOnly))
        throw OdError(eCantOpenFile, "The plot could not be read back");
    return file.readAll();
}
