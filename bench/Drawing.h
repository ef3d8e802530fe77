#pragma once

#include "host/WzDocumentWindow.h"
#include "host/WzHostDocument.h"
#include "host/input/WzHostInputManager.h"

#include <QImage>

#include <memory>
#include <optional>

/// What stands at the place of each line of the scatter scene.
enum class Content
{
    Lines,
    References,
    Texts,
    Circles,
    DashedLines,
    TranslucentLines,
    /// A site plan as users draw one; see `FillSitePlan`.
    SitePlan
};

/// A document in an interactive window of the scatter scene's size, as a host would have it, but off the screen.
/// It starts empty, with one unit to a pixel.
class Drawing
{
public:
    explicit Drawing(WzRenderer renderer = WzRenderer::GLCore);

    /// Entities go on `Layer()`.
    void Fill(Content content, std::size_t count);
    /// A short line out of sight, with the layer and colour of the first entity, which `Ids()` does not list.
    void AddStrayLine(const OdGePoint2d& start);
    /// They all pass through the centre of the view.
    void AddConstructionLines(int count, bool dashed);

    /// Lets the window paint itself, which draws the view only if that is invalid, and waits for the pixels.
    void Paint();
    /// The last frame; nothing is drawn for this.
    QImage Picture();
    /// Magnifies about the centre. Each call also shifts the view by a pixel, to and fro, so that the next frame must
    /// differ from the last.
    void Aim(double zoom = 1.0);
    void MoveMouse(const QPointF& worldPoint);
    /// Takes the mouse out of the window, and its marks out of the picture.
    void HideCursor();

    CWzView& View() const { return *m_window.Device().GetActiveWzView(); }
    CWzHostDocument& Document() { return m_document; }
    CWzHostInputManager& Input() { return *m_input; }
    std::unique_ptr<CWzSelectionSetImpl> CreateSelectionSet();
    const std::vector<OdDbObjectId>& Ids() const { return m_ids; }
    /// Of the site plan: a point on each dimension, in the order of their adding.
    const std::vector<QPointF>& DimensionPoints() const { return m_dimensionPoints; }
    OdDbObjectId Layer() const { return m_layer; }

private:
    /// Many layers, three sheets, and at the place of each line one of: a tree (a block reference with an attribute),
    /// a label, a paragraph, a dimension, a hatch, a long polyline, a manhole (a small circle), a line, or now and then
    /// an image. Most of them are smaller than a pixel.
    void FillSitePlan(std::size_t count);

    CWzHostDocument m_document;
    CWzDocumentWindow m_window;
    std::optional<CWzHostInputManager> m_input;
    const OdDbObjectId m_layer;
    const OdDbObjectId m_dashes;
    std::vector<OdDbObjectId> m_ids;
    std::vector<QPointF> m_dimensionPoints;
    /// What a painter window paints into.
    QImage m_screen;
    bool m_isShifted = false;
};
