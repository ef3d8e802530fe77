// What the library is measured against: the same lines in bare OpenGL, in bare QPainter and in Qt's Graphics View, and
// the labels of the texts scene in bare QPainter text.

#include "bench/Scatter.h"
#include "bench/Suite.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QPainter>

#include <array>

namespace
{
/// Those of the colour indices 1 to 7.
constexpr std::array kColors{Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::white};

using LinesByColor = std::array<std::vector<QLineF>, kColors.size()>;

// Colour indices start at 1, so index 1 goes to slot 0 and index 7 to slot 6. An index outside
// that range makes `at` throw instead of writing past the array. With the lines grouped, a
// reference sets each colour once rather than once a line.
LinesByColor SortByColor(std::size_t count)
{
    LinesByColor sorted;
    for (const auto& [line, colorIndex] : ScatterLines(count))
        sorted.at(colorIndex - 1).push_back(line);
    return sorted;
}

QPen HairPen(Qt::GlobalColor color)
{
    // Width 0 makes a cosmetic pen, one pixel wide under any transform, so the lines stay
    // hairlines when the Graphics View zooms in.
    return {QColor(color), 0};
}

/// One vertex buffer and one draw call for each colour, in a core profile: as fast as this driver can draw the lines.
class BareOpenGL
{
public:
    explicit BareOpenGL(std::size_t count)
    {
        // The context must be current before the program and the buffers are created, as both
        // belong to it.
        CreateContext();
        CreateProgram();
        const LinesByColor lines = SortByColor(count);
        for (std::size_t color = 0; color < kColors.size(); ++color)
        {
            std::vector<QVector2D> vertices;
            for (const QLineF& line : lines[color])
                vertices.insert(vertices.end(), {QVector2D(line.p1()), QVector2D(line.p2())});
            // Counts vertices, not lines, which is what glDrawArrays expects: 100 lines give 200
            // vertices and 1600 bytes.
            m_vertexCounts[color] = int(vertices.size());
            m_buffers[color].create();
            m_buffers[color].bind();
            m_buffers[color].allocate(vertices.data(), int(vertices.size() * sizeof(QVector2D)));
        }
        // What the driver puts off until the first drawing happens here, outside the timed redraw.
        Draw();
    }

    void Draw()
    {
        QOpenGLFunctions& gl = *m_context.functions();
        gl.glViewport(0, 0, kViewSize.width(), kViewSize.height());
        gl.glClear(GL_COLOR_BUFFER_BIT);
        for (std::size_t color = 0; color < kColors.size(); ++color)
        {
            m_buffers[color].bind();
            // Takes its data from the buffer bound at this moment, so the bind must come first.
            // Two floats without gaps match the layout of QVector2D.
            m_program.setAttributeBuffer("position", GL_FLOAT, 0, 2);
            m_program.setUniformValue("color", QColor(kColors[color]));
            gl.glDrawArrays(GL_LINES, 0, m_vertexCounts[color]);
        }
        // Waits until the drawing is done. Without it the timer would measure little more than the
        // queuing of commands.
        gl.glFinish();
    }

    QImage Picture() const { return m_target->toImage(); }

private:
    void CreateContext()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CoreProfile);
        format.setVersion(3, 3);
        m_surface.setFormat(format);
        m_surface.create();
        m_context.setFormat(format);
        // The surface has to exist before the context can be made current on it, and every OpenGL
        // call below needs that current context.
        Require(m_context.create() && m_context.makeCurrent(&m_surface), "an OpenGL core profile");
        m_context.functions()->glClearColor(0, 0, 0, 1);
        m_target = std::make_unique<QOpenGLFramebufferObject>(kViewSize);
        // Stays bound from here on, so Draw has no need to bind it again.
        m_target->bind();
        m_vertexArray.create();
        // A core profile has no default vertex array, so attributes can be set up only while one
        // is bound.
        m_vertexArray.bind();
    }

    void CreateProgram()
    {
        // Maps the view to the range -1 to 1: x = 0 gives -1, the centre 0 and the full width 1.
        // Since y points up in OpenGL, the picture is upside down beside QPainter's, which doesn't
        // matter to a check that counts black pixels.
        m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, R"(#version 330 core
            in vec2 position;
            uniform vec2 center;
            void main() { gl_Position = vec4(position / center - 1.0, 0.0, 1.0); })");
        m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, R"(#version 330 core
            uniform vec4 color;
            out vec4 fragment;
            void main() { fragment = color; })");
        Require(m_program.link() && m_program.bind(), "the shaders to link");
        // Uniforms go to the program that is bound, so this has to follow the bind above.
        m_program.setUniformValue("center", kViewCenter);
        m_program.enableAttributeArray("position");
    }

    // Members are destroyed in reverse order, so the OpenGL objects go while the context exists,
    // and the context goes before its surface. Keep this order.
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
    QOpenGLVertexArrayObject m_vertexArray;
    QOpenGLShaderProgram m_program;
    std::array<QOpenGLBuffer, kColors.size()> m_buffers;
    std::array<int, kColors.size()> m_vertexCounts{};
};

/// A scene with one item for each line.
class GraphicsView
{
public:
    // A new QImage has undefined pixels. Filling it also brings its memory into RAM before the
    // first-picture case takes its starting figure.
    GraphicsView() { m_picture.fill(Qt::black); }

    void Fill(std::size_t count)
    {
        std::array<QPen, kColors.size()> pens;
        std::ranges::transform(kColors, pens.begin(), HairPen);
        WzSamples::ForEachScatterLine(count, [&](const OdGePoint2d& from, const OdGePoint2d& to, int colorIndex) {
            m_scene.addLine(from.x, from.y, to.x, to.y, pens.at(colorIndex - 1));
        });
    }

    void Draw(double zoom = 1.0)
    {
        // Zoom 10 shows a tenth of the width and height around the centre. The field keeps the
        // picture's proportions, so it fills the picture exactly.
        QRectF field({}, QSizeF(kViewSize) / zoom);
        field.moveCenter(kViewCenter);
        m_picture.fill(Qt::black);
        QPainter painter(&m_picture);
        m_scene.render(&painter, m_picture.rect(), field);
    }

    const QImage& Picture() const { return m_picture; }
    std::size_t Find(const QRectF& box, Qt::ItemSelectionMode mode) const { return m_scene.items(box, mode).size(); }

private:
    // With a fixed rectangle the scene doesn't have to work out its bounds from its items.
    QGraphicsScene m_scene{QRectF({}, kViewSize)};
    QImage m_picture{kViewSize, QImage::Format_RGB32};
};

GraphicsView& EmptyGraphicsView(Suite& suite)
{
    // Without this a filled view kept under the same name would come back, and Fill would add
    // every line a second time.
    suite.DropScene();
    return suite.Scene("graphics-view", [] { return std::make_shared<GraphicsView>(); });
}

GraphicsView& DrawnGraphicsView(Suite& suite)
{
    // Takes over the view that an earlier case left under this name, or else builds one. Either
    // way it has been drawn once, so work that Qt delays until then, such as indexing the items,
    // stays out of the timed part.
    return suite.Scene("graphics-view", [&] {
        auto view = std::make_shared<GraphicsView>();
        view->Fill(suite.EntityCount());
        view->Draw();
        return view;
    });
}

void AddBareCases(Suite& suite)
{
    const std::size_t count = suite.EntityCount();
    suite.AddCase("bare-opengl/redraw", 7, [&suite, count](Trial& trial) {
        // The first trial builds the buffers and the later ones find them kept in the suite, as
        // long as the name is unchanged.
        BareOpenGL& gl = suite.Scene("bare-opengl", [&] { return std::make_shared<BareOpenGL>(count); });
        trial.Time([&] { gl.Draw(); });
        RequireLinesDrawn(gl.Picture(), count);
    });
    suite.AddCase("bare-painter/redraw", 3, [count](Trial& trial) {
        const LinesByColor lines = SortByColor(count);
        QImage picture(kViewSize, QImage::Format_RGB32);
        trial.Time([&] {
            picture.fill(Qt::black);
            QPainter painter(&picture);
            for (std::size_t color = 0; color < kColors.size(); ++color)
            {
                painter.setPen(HairPen(kColors[color]));
                painter.drawLines(lines[color].data(), int(lines[color].size()));
            }
        });
        RequireLinesDrawn(picture, count);
    });
}

void AddGraphicsViewCases(Suite& suite)
{
    const std::size_t count = suite.EntityCount();
    suite.AddCase("graphics-view/first-picture", 1, [&suite, count](Trial& trial) {
        GraphicsView& view = EmptyGraphicsView(suite);
        // Read once the old scene is gone and the empty view exists, so the growth is that of the
        // items and of drawing them.
        const double bytesBefore = ResidentBytes();
        trial.Time([&] {
            view.Fill(count);
            view.Draw();
        });
        trial.SetBytesPerEntity((ResidentBytes() - bytesBefore) / double(count));
        RequireLinesDrawn(view.Picture(), count);
    });
    for (const auto& [name, zoom] : {std::pair("redraw", 1.0), {"zoomed-redraw", kCloseZoom}})
    {
        suite.AddCase(std::string("graphics-view/") + name, 3, [&suite, count, zoom](Trial& trial) {
            GraphicsView& view = DrawnGraphicsView(suite);
            trial.Time([&] { view.Draw(zoom); });
            RequireLinesDrawn(view.Picture(), count, zoom);
        });
    }
    suite.AddCase("graphics-view/pick", 3, [&suite, count](Trial& trial) {
        const GraphicsView& view = DrawnGraphicsView(suite);
        const std::vector<QPointF> points = PickPoints(kPickCount);
        std::size_t found = 0;
        // The times of the picks add up, and the operation count below turns them into the time of
        // one: 1 ms over 50 picks is reported as 0.02 ms.
        for (const QPointF& point : points)
            trial.Time([&] { found += view.Find(PickBox(point), Qt::IntersectsItemShape); });
        trial.SetOperationCount(points.size());
        RequireLinesPicked(found, count, points);
    });
    suite.AddCase("graphics-view/window", 3, [&suite, count](Trial& trial) {
        const GraphicsView& view = DrawnGraphicsView(suite);
        std::size_t found = 0;
        // Only lines wholly inside the window count here, which is the rule that
        // RequireLinesEnclosed checks by.
        trial.Time([&] { found = view.Find(kMiddleQuarter, Qt::ContainsItemShape); });
        RequireLinesEnclosed(found, count, kMiddleQuarter);
    });
}
} // namespace

void AddReferenceCases(Suite& suite)
{
    AddBareCases(suite);
    // The first of these cases leaves its filled view in the suite for the redraw, pick and window
    // cases that follow.
    AddGraphicsViewCases(suite);
}

namespace
{
/// The labels of the texts scene by colour, each at the start of its line and as high as there.
class BareTexts
{
public:
    explicit BareTexts(std::size_t count)
    {
        std::size_t index = 0;
        // The index runs on over all colours, so a label's number follows the order of the scene
        // and not its place in its colour's list.
        for (const auto& [line, colorIndex] : ScatterLines(count))
            m_labels.at(colorIndex - 1).push_back({line.p1(), ScatterLabel(index++)});
        // The height of a text is that of its capitals.
        constexpr int kProbePixels = 1000;
        QFont probe(kReferenceTextFamily);
        probe.setPixelSize(kProbePixels);
        m_font = QFont(kReferenceTextFamily);
        // Scales the probe by the wanted height: if capitals were 750 pixels high at size 1000,
        // 1000 * 6 / 750 would give size 8. Pixel sizes are whole numbers, so a large probe loses
        // less to rounding than a small one.
        m_font.setPixelSize(qRound(kProbePixels * kTextHeight / QFontMetricsF(probe).capHeight()));
    }

    void Draw(QImage& picture) const
    {
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.setFont(m_font);
        for (std::size_t color = 0; color < kColors.size(); ++color)
        {
            painter.setPen(QColor(kColors[color]));
            for (const auto& [position, text] : m_labels[color])
                painter.drawText(position, text);
        }
    }

private:
    struct Label
    {
        QPointF position;
        QString text;
    };

    std::array<std::vector<Label>, kColors.size()> m_labels;
    QFont m_font;
};
} // namespace

void AddTextReferenceCases(Suite& suite)
{
    const std::size_t count = suite.OtherContentCount();
    suite.AddCase("bare-painter/texts", 3, [count](Trial& trial) {
        // Sorting the labels and measuring the font happen in each trial but outside its timed
        // part.
        const BareTexts texts(count);
        QImage picture(kViewSize, QImage::Format_RGB32);
        trial.Time([&] { texts.Draw(picture); });
        RequireEntitiesDrawn(picture, count);
    });
}
