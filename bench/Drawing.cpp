/*
 * Puts a document into an off-screen window, fills its model space with entities laid along
 * scatter lines, and drives the view, the mouse and the painting. Fill appends the entities and
 * notes their ids in drawing order, which other code leans on when it takes the first or the last.
 * A frame takes three steps: Aim sets the view and marks it invalid, Paint draws it, and Picture
 * reads back what was drawn. OpenGL and painter canvases part ways in Paint and Picture, where the
 * painter ones use m_screen.
 */
#include "bench/Drawing.h"

#include "bench/Scatter.h"
#include "commands/WzRenderBaseGate.h"
#include "host/WzEntityBuilders.h"
#include "kernel/WzSelectionSetImpl.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbViewSettings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

using namespace WzBuild;

namespace
{
constexpr std::uint8_t kHalfOpaque = 128;
const OdGePoint3d kCenter(kViewCenter.x(), kViewCenter.y(), 0.0);

// The base is one unit long, from the origin along x, so an insert at a line's start, with its
// angle and length as rotation and scale, lays the base on that line: from (2, 3) to (2, 7), the
// scale is 4. By-block colour lets the triangle take the colour that Fill sets on the reference.
OdDbObjectId AddTriangleBlock(OdDbDatabase& database)
{
    constexpr int kByBlock = OdCmEntityColor::kACIbyBlock;
    return AddBlock(database, "Triangle",
                    {Line({0, 0}, {1, 0}).Color(kByBlock), Line({1, 0}, {0, 0.5}).Color(kByBlock),
                     Line({0, 0.5}, {0, 0}).Color(kByBlock)});
}
} // namespace

Drawing::Drawing(WzRenderer renderer)
    : m_window(m_document, renderer), m_layer(AddLayer(m_document.Database(), "Scatter")),
      m_dashes(AddLinetype(m_document.Database(), "Dashes", {3, -2}))
{
    const OdDbObjectId viewport = m_document.Database().activeViewportId();
    dynamic_cast<OdDbViewportSettings&>(*viewport.safeOpenObject(OdDb::kForWrite)).setUcsIconVisible(false);
    // The view needs its size before Aim and Paint, and Input() dereferences m_input, which is
    // empty until the emplace below.
    m_window.ShowOffScreen(kViewSize);
    m_window.Grab(); // gives the view its size
    m_input.emplace(m_document);
    Aim();
    Paint();
}

void Drawing::Fill(Content content, std::size_t count)
{
    if (content == Content::SitePlan)
        return FillSitePlan(count);
    const OdDbObjectId block = content == Content::References ? AddTriangleBlock(m_document.Database()) : nullptr;
    const auto build = [&](const OdGePoint2d& from, const OdGePoint2d& to) -> OdDbEntityPtr {
        const At start(from.x, from.y);
        const At end(to.x, to.y);
        switch (content)
        {
        case Content::References:
            return static_cast<OdDbEntity*>(Insert(block, start, (to - from).angle(), from.distanceTo(to)));
        case Content::Texts:
            return static_cast<OdDbEntity*>(Text(start, kTextHeight, ScatterLabel(m_ids.size())));
        case Content::Circles:
            return static_cast<OdDbEntity*>(Circle(start, from.distanceTo(to) / 2));
        case Content::DashedLines:
            return static_cast<OdDbEntity*>(Line(start, end).Linetype(m_dashes));
        case Content::TranslucentLines:
            return static_cast<OdDbEntity*>(Line(start, end).Alpha(kHalfOpaque));
        default:
            return static_cast<OdDbEntity*>(Line(start, end));
        }
    };

    const OdDbBlockTableRecordPtr space = m_document.Database().getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    WzSamples::ForEachScatterLine(count, [&](const OdGePoint2d& from, const OdGePoint2d& to, int colorIndex) {
        const OdDbEntityPtr entity = build(from, to);
        entity->setColorIndex(colorIndex);
        entity->setLayer(m_layer);
        m_ids.push_back(space->appendOdDbEntity(entity));
    });
}

void Drawing::AddStrayLine(const OdGePoint2d& start)
{
    // Fill must have added an entity before, since front() of an empty vector is undefined.
    const OdDbEntityPtr first = m_ids.front().safeOpenObject();
    m_document.Add(Line(At(start.x, start.y), At(start.x + 1, start.y + 1)).Color(first->colorIndex()).Layer(m_layer));
}

void Drawing::AddConstructionLines(int count, bool dashed)
{
    for (int index = 0; index < count; ++index)
    {
        // The half step keeps the lines off the horizontal: ten lines stand at 9, 27 and so on up
        // to 171 degrees.
        const double angle = OdaPI * (index + 0.5) / count;
        const auto line = Xline(kCenter, kCenter + OdGeVector3d(std::cos(angle), std::sin(angle), 0.0));
        m_ids.push_back(m_document.Add(dashed ? line.Linetype(m_dashes) : line));
    }
}

void Drawing::Paint()
{
    auto* widget = qobject_cast<QOpenGLWidget*>(&m_window.Canvas());
    if (!widget)
    {
        if (m_screen.isNull())
            m_screen = QImage(kViewSize, QImage::Format_RGB32);
        return m_window.Canvas().render(&m_screen);
    }
    // Sent directly, since Qt puts off a repaint that follows another closely.
    QPaintEvent event(widget->rect());
    QApplication::sendEvent(widget, &event);
    // glFinish needs this widget's context to be current, and returns once the GPU is done, so a
    // timed Paint includes the GPU's work.
    widget->makeCurrent();
    widget->context()->functions()->glFinish();
}

QImage Drawing::Picture()
{
    auto* widget = qobject_cast<QOpenGLWidget*>(&m_window.Canvas());
    if (!widget)
        return m_screen.copy();
    QImage frame(kViewSize, QImage::Format_ARGB32);
    widget->makeCurrent();
    // OpenGL hands over the bottom row first, hence the mirroring below. RGB32 drops the alpha, so
    // comparisons of pictures look at colour alone.
    widget->context()->functions()->glReadPixels(0, 0, frame.width(), frame.height(), GL_BGRA, GL_UNSIGNED_BYTE,
                                                 frame.bits());
    return frame.convertToFormat(QImage::Format_RGB32).mirrored();
}

void Drawing::Aim(double zoom)
{
    m_isShifted = !m_isShifted;
    // One pixel is 1 / zoom units: at zoom 10 the shift is 0.1. A second call at the same zoom
    // takes the view back.
    const OdGePoint3d target = kCenter + OdGeVector3d::kXAxis * (m_isShifted ? 1 / zoom : 0.0);
    View().setView(target + OdGeVector3d::kZAxis, target, OdGeVector3d::kYAxis, kViewSize.width() / zoom,
                   kViewSize.height() / zoom);
    View().invalidate();
}

void Drawing::MoveMouse(const QPointF& worldPoint)
{
    QWidget& canvas = m_window.Canvas();
    QPoint pixel;
    View().PointToSCS({worldPoint.x(), worldPoint.y(), 0.0}, pixel);
    // The library also reads the real pointer.
    QCursor::setPos(canvas.mapToGlobal(pixel));
    QMouseEvent event(QEvent::MouseMove, pixel, canvas.mapToGlobal(pixel), Qt::NoButton, {}, {});
    QApplication::sendEvent(&canvas, &event);
}

std::unique_ptr<CWzSelectionSetImpl> Drawing::CreateSelectionSet()
{
    return std::unique_ptr<CWzSelectionSetImpl>(
        GetWzRenderBaseGate()->CreateSelectionSetImpl(&m_document, false, false));
}

void Drawing::HideCursor()
{
    MoveMouse(-kViewCenter);
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&m_window.Canvas(), &event);
    // Clears the marks before another case takes its first picture of a shared drawing.
    Paint();
}
