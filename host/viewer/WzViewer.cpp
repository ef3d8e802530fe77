/*
 * Runs the viewer from its arguments: builds a sample, picks a layout and render mode, then opens
 * a window or writes a picture or PDF. An output path decides between the two. Functions below the
 * entry point report failure by throwing, and wzRunViewer turns that into a message and an exit
 * code.
 */
#include "host/viewer/WzViewer.h"

#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "host/WzPictureExport.h"
#include "host/viewer/WzViewerOptions.h"
#include "host/viewer/WzViewerWindow.h"
#include "kernel/WzResources.h"
#include "kernel/WzTestUtils.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QScopeGuard>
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
    // No name means the model layout; an unknown name gives a null id and ends the run.
    const OdDbObjectId layoutId = name.isEmpty() ? database.modelLayoutId() : database.findLayoutNamed(name);
    if (layoutId.isNull())
        throw std::runtime_error("unknown layout '" + name.toStdString() + "'");
    // SetRenderMode works on the current layout, so this has to come before it.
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

QImage WindowPicture(CWzHostDocument& document, WzRenderer renderer, const QSize& size)
{
    // There is only one frame, so it cannot leave PDF pages and scaled images to other threads.
    const auto restoreMode = qScopeGuard([was = CWzTestUtils::IsATFMode()] { CWzTestUtils::SetATFMode(was); });
    CWzTestUtils::SetATFMode(true);

    CWzDocumentWindow window(document, renderer);
    window.ShowOffScreen(size);
    // The picture is taken while the window still exists and the changed mode is in force.
    return window.GrabFinished();
}

void WritePicture(CWzHostDocument& document, const Options& options)
{
    const WzRenderer renderer = options.renderer.value_or(WzRenderer::Painter);
    const OdDbObjectId layoutId = document.Database().currentLayoutId();
    // The data goes to a temporary file that replaces the target only on commit, so a failed run
    // leaves an earlier picture as it was.
    QSaveFile file(options.output);
    // A picture is the window's whatever the renderer, so that it is the same picture on each; a plot is the sheet.
    const auto write = [&] {
        // The ending of the name picks the format: .pdf in either case gives a plot, and
        // everything else a PNG.
        if (options.output.endsWith(".pdf", Qt::CaseInsensitive))
            return file.write(wzPlotToPdf(document, layoutId, options.size)) > 0;
        return WindowPicture(document, renderer, options.size).save(&file, "PNG");
    };
    // Each step runs only if the one before it succeeded, so a failed write is never committed.
    if (!file.open(QIODevice::WriteOnly) || !write() || !file.commit())
        throw std::runtime_error(
            QString("cannot write '%1': %2").arg(options.output, file.errorString()).toStdString());
}

void ShowWindow(CWzHostDocument& document, const Options& options)
{
    // Without this check the event loop would wait on a window that nobody can see or close.
    if (QGuiApplication::platformName() == "offscreen")
        throw std::runtime_error("there is no display to open a window on; give --output");

    CWzViewerWindow window(document, options.renderer ? *options.renderer : wzBestRenderer());
    window.ResizeDrawing(options.size);
    window.show();
    // This returns when the application quits, so the window and the caller's document live
    // through the whole event loop.
    QGuiApplication::exec();
}

void Run(const Options& options, std::ostream& out)
{
    // Checked before the sample is built, so that a renderer that cannot work fails at once.
    if (options.renderer && !wzIsRendererAvailable(*options.renderer))
        throw std::runtime_error("this display cannot draw with " + wzRendererName(*options.renderer).toStdString());

    // The flag is global and gets its former value back on return, also after an exception. A
    // renderer left open counts as the painter here.
    const QScopedValueRollback painterOnly(GetWzResources()->forbidOffscreenOpenGL,
                                           options.renderer.value_or(WzRenderer::Painter) == WzRenderer::Painter);
    // Declared before the document, the session is destroyed after it.
    const CWzHostSession session;
    CWzHostDocument document;
    BuildSample(document, options);
    ChooseLayout(document.Database(), options.layout);
    if (options.mode)
        SetRenderMode(document.Database(), *options.mode);

    if (options.output.isEmpty())
        return ShowWindow(document, options);
    WritePicture(document, options);
    // The path is printed only once the file has been committed.
    out << options.output.toStdString() << '\n';
}
} // namespace

int wzRunViewer(const QStringList& arguments, std::ostream& out, std::ostream& errors)
{
    try
    {
        // Asking for help succeeds without building a drawing.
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
    // Both handlers end up here after printing their message.
    return EXIT_FAILURE;
}
