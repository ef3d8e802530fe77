// Highlighted wide strips, held back while a cache draws many selected entities together, and then drawn layer by
// layer: three draws a layer instead of three a strip.

#include "gl/api/layers/WzGLImplCoreProfile.h"
#include "gl/api/shaders/WzGLShaderManagerCoreProfile.h"
#include "gl/context/WzGLContextScopes.h"
#include "kernel/WzIncrementalTimerHelper.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
/// How far, in pixels beyond half the line width, the pixels that a strip lights may lie from its points.
constexpr double kRasterReach = 2.0;
} // namespace

/// Gives the layer the look of the batch for as long as it lives: a strip may have drawn in another one since.
class CWzGLContext::StripLookScope
{
public:
    StripLookScope(CWzGLImplCoreProfile& api, const CWzGLStripBatch::Look& look)
        : m_api(api), m_before(CWzGLStripBatch::Look::Of(*api.GetCurrentColor(), api.GetTraits(), look.program,
                                                         api.GetModelView(), {}, false))
    {
        Apply(look);
    }
    ~StripLookScope() { Apply(m_before); }
    Q_DISABLE_COPY_MOVE(StripLookScope)

private:
    void Apply(const CWzGLStripBatch::Look& look)
    {
        m_api.SetColorKeepAlpha(look.drawing.colour);
        m_api.RestoreStipples(look.drawing);
        m_api.SetLineWidth(look.drawing.lineWidth);
        m_api.SetModelView(look.modelView);
    }

    CWzGLImplCoreProfile& m_api;
    const CWzGLStripBatch::Look m_before;
};

void CWzGLContext::DrawHeldBack()
{
    DrawStripBatch();
}

/// Holds back a strip in output coordinates that would be drawn as its joints, its wide body and its stippled
/// highlight line; false where it is to be drawn at once. Whatever else is drawn meanwhile draws the held strips first.
bool CWzGLContext::AddToStripBatch(int count, const OdGePoint3d* points)
{
    const bool holds = m_stripBatchDepth > 0 && m_api && m_api->IsCoreProfile() && IsNegativeHighlighted() &&
                       !IsTrackHighlighted() && !m_api->UsesAnyNegativeHighlight() &&
                       HasRoundEnds(std::uint32_t(count)) && (count < 2 || !WideLineDashes()) && !m_isDrawingStripBatch;
    const std::uint32_t color = m_api ? *m_api->GetCurrentColor() : 0;
    if (!holds || color != wzOpaque(color))
    {
        DrawStripBatch();
        return false;
    }
    const auto& layer = static_cast<const CWzGLImplCoreProfile&>(*m_api);
    CWzGLShaderManager& programs = *m_api->GetShaderManager();
    // As the strip's draw-order scope left it: the depth either in the points' z or given by the program.
    CWzGLDrawOrder order = CurrentDrawOrder();
    order.enabled = programs.IsDrawOrderEnabled();
    const GLenum depthTest = GetTraits().depthFunction;
    const bool depthSettlesOrder = IsDepthEnabled() && (depthTest == GL_LEQUAL || depthTest == GL_LESS);
    const CWzGLStripBatch::Look look = CWzGLStripBatch::Look::Of(color, GetTraits(), programs.GetCurrentProgram(),
                                                                 layer.GetModelView(), order, depthSettlesOrder);
    const auto orderValue = float(order.value);
    if (!m_stripBatch.IsEmpty() && (!(look == m_stripBatch.GetLook()) || !m_stripBatch.HasRoomFor(count) ||
                                    !m_stripBatch.Continues(look, orderValue)))
        DrawStripBatch();
    if (!m_stripBatch.HasRoomFor(count))
        return false;
    m_stripBatch.Add({points, std::size_t(count)}, look, look.drawing.lineWidth / 2 + kRasterReach, orderValue);
    return true;
}

void CWzGLContext::DrawStripBatch()
{
    if (m_stripBatch.IsEmpty() || m_isDrawingStripBatch)
        return;
    const QScopedValueRollback drawing(m_isDrawingStripBatch, true);
    const auto clear = qScopeGuard([this] { m_stripBatch.Clear(); });
    if (!m_api)
        return;

    const CWzIncrementalTimerHelper timer(L"CWzGLContext::DrawStripBatch");
    auto* programs = static_cast<CWzGLShaderManagerCoreProfile*>(m_api->GetShaderManager());
    const CWzGLStripBatch::Look& look = m_stripBatch.GetLook();
    // The batch may be drawn just before something else, whose state is all put back, the program's last.
    const auto restoreOrder = qScopeGuard([this, programs, ordered = programs->IsDrawOrderEnabled()] {
        if (ordered)
            programs->EnableDrawOrder(this);
        else
            programs->DisableDrawOrder();
    });
    const CWzGLLightingSuspender unlit(m_api.get());
    const CWzGLArraysSaver arrays(*m_api);
    const CWzGLProgramScope program(programs);
    const StripLookScope dressed(static_cast<CWzGLImplCoreProfile&>(*m_api), look);
    const auto restorePointSize = qScopeGuard([this, size = GetTraits().pointSize] { m_api->SetPointSize(size); });
    const double savedBase = GetBaseDrawOrder();
    const double savedDenominator = GetDrawOrderDenominator();
    const auto restoreBase = qScopeGuard([&] {
        SetBaseDrawOrder(savedBase);
        SetDrawOrderDenominator(savedDenominator);
    });
    SetBaseDrawOrder(look.baseDrawOrder);
    SetDrawOrderDenominator(look.drawOrderDenominator);

    const std::span<const OdGePoint3d> vertices = m_stripBatch.Vertices();
    const std::span<const std::uint32_t> indices = m_stripBatch.Indices();
    m_api->SetVertexArray(vertices.data(), std::uint32_t(vertices.size()));
    if (look.ordersByProgram)
    {
        m_api->SetOrderValueArray(m_stripBatch.OrderValues().data(), std::uint32_t(vertices.size()));
        programs->EnableDrawOrder(this);
    }
    else
    {
        programs->DisableDrawOrder();
    }
    m_api->SetIndexArray(indices.data(), std::uint32_t(indices.size()));
    m_api->SetPointSize(look.drawing.lineWidth);
    for (const CWzGLStripBatch::LayerRanges& layer : m_stripBatch.Layers())
    {
        {
            const CWzGLWideLineScope body(*m_api, GetSelectionPattern(), false);
            programs->UseSizedPointsProgram(m_api.get());
            m_api->DrawElements(GL_POINTS, layer.pointCount, indices.data(), layer.firstPoint);
            if (layer.segmentIndexCount == 0)
                continue;
            programs->UseLineWeightLinesProgram(m_api.get());
            m_api->DrawElements(GL_LINES, layer.segmentIndexCount, indices.data(), layer.firstSegment);
        }
        programs->SetCurrentProgram(m_api.get(), look.program);
        const CWzGLHighlightPassScope highlight(m_api.get(), CWzGLImplCommon::kLineHighlight);
        m_api->DrawElements(GL_LINES, layer.segmentIndexCount, indices.data(), layer.firstSegment);
    }
}
