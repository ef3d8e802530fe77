#pragma once

// Pictures of a layout, made by the bitmap device on white. All of these throw OdError when they fail.

#include "sdk/db/OdDbObjectId.h"

#include <QImage>

class CWzHostDocument;

/// A paper layout shows its whole sheet, the model layout what its viewports are aimed at.
QImage wzRenderImage(CWzHostDocument& document, const OdDbObjectId& layoutId, const QSize& size);

/// Plots through a QPrinter, and answers the bytes of the PDF file. A paper layout has the size of its sheet; the model
/// layout gets a page that is as large as `size` pixels on a screen.
QByteArray wzPlotToPdf(CWzHostDocument& document, const OdDbObjectId& layoutId, const QSize& size);
