#include "host/viewer/WzViewer.h"

#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "host/WzPictureExport.h"
#include "host/viewer/WzViewerOptions.h"
#include "kernel/WzResources.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"

#include <QSaveFile>
#include <QScopedValueRollback>

#include <ostream>
#include <stdexcept>

namespace
{
using Options = CWzViewerOptions;

void BuildSample(CWzHostDocument& document, const Options& options)
{
    switch (options.sample)
    {
    case Options::Sample::Plan:
        return WzSamples::BuildPlan(document);
    case Options::Sample::Solids:
        return WzSamples::BuildSolids(document);
    case Options::Sample::Scatter:
        return WzSamples::BuildScatter(document, options.count);
    }
}

void ChooseLayout(OdDbDatabase& database, const QString& name)
{
    const OdDbObjectId layoutId = name.isEmpty() ? database.modelLayoutId() : database.findLayoutNamed(name);
    if (layoutId.isNull())
        throw std::runtime_error("unknown layout '" + name.toStdString() + "'");
    database.setCurrentLayout(layoutId);
}

/// In every viewport that shows model space.
void SetRenderMode(OdDbDatabase& database, OdDb::RenderMode mode)
{
    const OdDbLayoutPtr layout = database.currentLayoutId().safeOpenObject();
    for (const OdDbObjectId& id : layout->getViewportArray())
        if (id != layout->overallVportId())
            dynamic_cast<OdDbViewSettings&>(*id.safeOpenObject(OdDb::kForWrite)).setRenderMode(mode);
}

void WritePicture(CWzHostDocument& document, const Options& options)
{
    if (options.renderer != Options::Renderer::Painter)
        throw std::runtime_error("only the painter can write a file");

    const OdDbObjectId layoutId = document.Database().currentLayoutId();
    QSaveFile file(options.output);
    const auto write = [&] {
        if (options.output.endsWith(".pdf", Qt::CaseInsensitive))
            return file.write(wzPlotToPdf(document, layoutId, options.size)) > 0;
        return wzRenderImage(document, layoutId, options.size).save(&file, "PNG");
    };
    if (!file.open(QIODevice::WriteOnly) || !write() || !file.commit())
        throw std::runtime_error(
            QString("cannot write '%1': %2").arg(options.output, file.errorString()).toStdString());
}

void Run(const Options& options, std::ostream& out)
{
    const QScopedValueRollback painterOnly(GetWzResources()->forbidOffscreenOpenGL,
                                           options.renderer == Options::Renderer::Painter);
    const CWzHostSession session;
    CWzHostDocument document;
    BuildSample(document, options);
    ChooseLayout(document.Database(), options.layout);
    if (options.mode)
        SetRenderMode(document.Database(), *options.mode);

    if (options.output.isEmpty())
        throw std::runtime_error("no window can be opened; give --output");
    WritePicture(document, options);
    out << options.output.toStdString() << '\n';
}
} // namespace

int wzRunViewer(const QStringList& arguments, std::ostream& out, std::ostream& errors)
{
    try
    {
        if (const Options options = Options::Parse(arguments); options.wantsHelp)
            out << Options::Usage().toStdString();
        else
            Run(options, out);
        return EXIT_SUCCESS;
    }
    catch (const OdError& error)
    {
        errors << "wzview: " << error.description().toStdString() << '\n';
    }
    catch (const std::exception& error)
    {
        errors << "wzview: " << error.what() << '\n';
    }
    return EXIT_FAILURE;
}
