#pragma once

#include "host/WzRendererChoice.h"
#include "host/samples/WzSamples.h"
#include "sdk/db/OdDbEnums.h"

#include <QSize>
#include <QStringList>

#include <optional>

/// The command line of wzview.
struct CWzViewerOptions
{
    enum class Sample
    {
        Plan,
        Solids,
        Scatter
    };

    /// The arguments follow the program's name. Throws std::runtime_error, with one line for the user, for a bad one.
    static CWzViewerOptions Parse(const QStringList& arguments);
    static QString Usage();

    Sample sample = Sample::Plan;
    std::size_t count = WzSamples::kScatterCount;
    QString layout;                       ///< Empty for the model layout.
    std::optional<WzRenderer> renderer;   ///< By default the best for a window, and the painter for a file.
    std::optional<OdDb::RenderMode> mode; ///< In place of the sample's own.
    QSize size{WzSamples::kScatterWidth, WzSamples::kScatterHeight};
    QString output; ///< Empty for a window.
    bool wantsHelp = false;
};
