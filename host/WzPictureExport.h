#pragma once

// Plots of a layout, made by the bitmap device on white. These throw OdError when they fail.

#include "sdk/db/OdDbObjectId.h"

#include <QByteArray>
#include <QSize>

class CWzHostDocument;

/// The printer resolution of a plot unless its caller chooses another.
constexpr int kWzPlotDotsPerInch = 600;

/// Plots through a QPrinter, and answers the bytes of the PDF file. A paper layout has the size of its sheet, turned
/// and offset as its plot settings say; the model layout gets a page that is as large as `size` pixels on a screen.
/// A page must measure at least a point, 1/72 inch, along each side, and no more printer dots than an int counts.
/// The layout's plot settings decide whether plot styles and transparency are plotted. The page is drawn with
/// `dotsPerInch` printer dots to the inch, which must be above 0.
QByteArray wzPlotToPdf(CWzHostDocument& document, const OdDbObjectId& layoutId, const QSize& size,
                       int dotsPerInch = kWzPlotDotsPerInch);
