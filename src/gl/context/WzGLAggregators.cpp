/*
 * Collects small primitives in vectors and draws each batch with a few GL calls. The Add methods
 * append vertices and then flush a full batch; Flush handles one batch and DrawAll the whole set.
 * Both open a BatchDrawingScope, which saves the layer's state and puts it back, and then call
 * Draw, which hands over the arrays, draws and clears. While a program is locked nothing is drawn,
 * and the batches keep their content and go on growing.
 */
#include "gl/context/WzGLAggregators.h"

#include "gl/context/WzGLContextScopes.h"
#include "gl/context/WzGLWideLineMesh.h"

#include <algorithm>

namespace
{
/// A full batch, and the largest append that can tip it over.
constexpr std::size_t kVertexReserve = 1040;
// Two indices for each of 1024 vertices, the ratio of a box with its 4 vertices and 8 indices. It
// is a reservation, not a limit.
constexpr std::size_t kIndexReserve = 2048;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int kDotSides = 16;

/// A batch is drawn in the middle of whatever filled it. For that time the layer takes output coordinates as they
/// are, and draws them unlit, undashed and opaque.
class BatchDrawingScope
{
public:
    explicit BatchDrawingScope(CWzGLContext& context)
        : m_context(context), m_api(*context.GetGLAPI()),
          m_hadDrawOrder(m_api.GetShaderManager()->IsDrawOrderEnabled()), m_pointSize(m_api.GetTraits().pointSize),
          m_hadPattern(m_api.GetLinePatternState(m_pattern)), m_arrays(m_api), m_program(m_api.GetShaderManager()),
          m_unlit(&m_api), m_color(m_api)
    {
        m_api.SetLinePatternState(false, {});
        // With primitive restart on, an index equal to the restart value would break off the
        // segments instead of naming a vertex.
        if (CWzGLPrimitiveRestart none; m_restart.enabled)
            m_api.ApplyPrimitiveRestart(none);
        // The vertices carry their draw order in z already, so the program must not apply it
        // again.
        m_api.GetShaderManager()->DisableDrawOrder();
        m_api.GetShaderManager()->RestorePassProgram(&context);
        m_api.PushModelViewMatrix();
        m_api.LoadModelViewMatrix(nullptr);
        m_api.SetColor(kOpaqueWhite);
        SetPointSize(1.0f);
    }

    // This body runs before the member savers are destroyed, so the colour, lighting, program and
    // arrays are restored last, in that order.
    ~BatchDrawingScope()
    {
        SetPointSize(m_pointSize);
        m_api.PopModelViewMatrix();
        m_api.SetLinePatternState(m_hadPattern, m_pattern);
        if (m_restart.enabled)
            m_api.ApplyPrimitiveRestart(m_restart);
        if (m_hadDrawOrder)
            m_api.GetShaderManager()->EnableDrawOrder(&m_context);
    }

    Q_DISABLE_COPY_MOVE(BatchDrawingScope)

private:
    void SetPointSize(float pixels)
    {
        if (m_api.GetTraits().pointSize != pixels)
            m_api.SetPointSize(pixels);
    }

    CWzGLContext& m_context;
    CWzGLImplCommon& m_api;
    const bool m_hadDrawOrder;
    const float m_pointSize;
    CWzGLPrimitiveRestart m_restart = m_api.GetPrimitiveRestart();
    // Must be declared before m_hadPattern, whose initialiser fills it: members are initialised in
    // the order of declaration.
    CWzGLLinePatternState m_pattern;
    const bool m_hadPattern;
    const CWzGLArraysSaver m_arrays;
    const CWzGLProgramScope m_program;
    const CWzGLLightingSuspender m_unlit;
    const CWzGLColorSaver m_color;
};

std::uint32_t Count(const auto& vector)
{
    return std::uint32_t(vector.size());
}
} // namespace

CWzAggregator::CWzAggregator(CWzGLContext& context) : m_context(context)
{
    m_points.reserve(kVertexReserve);
    m_colors.reserve(kVertexReserve);
    m_indices.reserve(kIndexReserve);
}

CWzGLImplCommon& CWzAggregator::Api() const
{
    return *m_context.GetGLAPI();
}

void CWzAggregator::Flush()
{
    // A batch held back here is tried again by each later Add call, since its size stays at or
    // above the threshold.
    if (!m_isFlushEnabled || IsEmpty() || Api().GetShaderManager()->IsProgramLocked())
        return;
    const BatchDrawingScope scope(m_context);
    Draw();
}

std::uint32_t CWzAggregator::Append(std::span<const OdGePoint3d> points, std::uint32_t color)
{
    const std::uint32_t first = Count(m_points);
    m_points.insert(m_points.end(), points.begin(), points.end());
    // Only the new vertices get this colour, and both vectors stay equally long. Adding 4 points
    // to 10 answers 10 and colours vertices 10 to 13.
    m_colors.resize(m_points.size(), color);
    return first;
}

void CWzAggregator::BindVertices()
{
    // The layer is given pointers into the vectors, so nothing may be appended between this call
    // and the draw calls.
    Api().SetVertexArray(m_points.data(), Count(m_points));
    Api().SetColorArray(m_colors.data(), Count(m_colors));
    if (!m_indices.empty())
        Api().SetIndexArray(m_indices.data(), Count(m_indices));
}

void CWzAggregator::Clear()
{
    // Comes first, so that the layer lets go of the arrays before their content goes.
    Api().ResetArrays();
    m_points.clear();
    m_colors.clear();
    m_indices.clear();
}

void CWzLinesAggregator::AddLines(std::span<const OdGePoint3d> ends, std::uint32_t color)
{
    for (std::uint32_t i = Append(ends, color); i < m_points.size(); ++i)
        m_indices.push_back(i);
    FlushIfFull();
}

void CWzLinesAggregator::AddPolyline(std::span<const OdGePoint3d> points, std::uint32_t color)
{
    // Three points added to a batch of 10 give the indices 10, 11, 11, 12. A single point gives
    // none and is drawn just as a point.
    for (std::uint32_t i = Append(points, color); i + 1 < m_points.size(); ++i)
    {
        m_indices.push_back(i);
        m_indices.push_back(i + 1);
    }
    FlushIfFull();
}

void CWzLinesAggregator::Draw()
{
    const auto draw = [this] {
        // GL leaves out the last pixel of a segment.
        Api().DrawArrays(GL_POINTS, Count(m_points), 0);
        if (!m_indices.empty())
            Api().DrawElements(GL_LINES, Count(m_indices), m_indices.data(), 0);
    };
    BindVertices();
    draw();
    // The highlight is a second pass over the same arrays, used when the layer does not highlight
    // by itself. Clear therefore has to wait until after it.
    if (m_context.IsNegativeHighlighted() && !Api().UsesAnyNegativeHighlight())
    {
        const CWzGLHighlightPassScope highlight(&Api(), CWzGLImplCommon::kLineHighlight);
        draw();
    }
    Clear();
}

void CWzPointsAggregator::AddPoint(const OdGePoint3d& point, std::uint32_t color)
{
    Append({&point, 1}, color);
    FlushIfFull();
}

void CWzPointsAggregator::Draw()
{
    BindVertices();
    Api().DrawArrays(GL_POINTS, Count(m_points), 0);
    Clear();
}

void CWzBoxesAggregator::AddBox(const std::array<OdGePoint3d, 4>& corners, std::uint32_t color)
{
    const std::uint32_t first = Append(corners, color);
    // Closes the outline: a box whose first vertex is 10 gives the segments 10-11, 11-12, 12-13
    // and 13-10.
    for (const std::uint32_t corner : {0, 1, 1, 2, 2, 3, 3, 0})
        m_indices.push_back(first + corner);
    FlushIfFull();
}

void CWzBoxesAggregator::Draw()
{
    BindVertices();
    if (m_withCornerPoints)
        Api().DrawArrays(GL_POINTS, Count(m_points), 0);
    Api().DrawElements(GL_LINES, Count(m_indices), m_indices.data(), 0);
    Clear();
}

void CWzCirclesAggregator::AddCircle(const OdGePoint3d& center, std::uint32_t color, float pixels)
{
    Append({&center, 1}, color);
    // Has to precede FlushIfFull, because Draw reads one diameter for each point.
    m_diameters.push_back(pixels);
    FlushIfFull();
}

void CWzCirclesAggregator::Draw()
{
    std::vector<OdGePoint3d> triangles;
    std::vector<std::uint32_t> colors;
    const CWzGLWideLineScope asLines(Api(), m_context.GetSelectionPattern(), false);
    CWzGLWideLineMesh mesh(m_context, kDotSides, triangles);
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        mesh.AddDisc(m_points[i], m_diameters[i]);
        // Gives the circle's colour to however many vertices AddDisc has just appended; the
        // earlier ones keep theirs.
        colors.resize(triangles.size(), m_colors[i]);
    }
    Api().SetVertexArray(triangles.data(), Count(triangles));
    Api().SetColorArray(colors.data(), Count(colors));
    Api().DrawArrays(GL_TRIANGLES, Count(triangles), 0);
    // Clear does not know this vector. Left filled, its old sizes would be paired with the next
    // batch's points.
    m_diameters.clear();
    Clear();
}

CWzGLAggregators::CWzGLAggregators(CWzGLContext& context)
    : lines(context), points(context), circles(context), boxes(context, false), frames(context, true)
{
}

void CWzGLAggregators::DrawAll()
{
    // The five batches share one context, so lines can answer for all of them.
    if (std::ranges::all_of(All(), &CWzAggregator::IsEmpty) || lines.Api().GetShaderManager()->IsProgramLocked())
        return;
    // One scope serves all the batches, so the state is saved and restored once. Calling Draw
    // directly passes by the test in Flush.
    const BatchDrawingScope scope(lines.m_context);
    for (CWzAggregator* batch : All())
        if (!batch->IsEmpty())
            batch->Draw();
}
