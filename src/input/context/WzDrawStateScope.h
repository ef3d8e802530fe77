#pragma once

#include "views/context/WzGsMetafileContext.h"

inline void wzSetRenderMode(CWzGsMetafileContext& context, OdGsView::RenderMode mode)
{
    if (context.GetViewDrawInfo()->GetRenderMode() == mode)
        return;
    context.GetViewDrawInfo()->SetRenderMode(mode);
    context.SetRenderMode(mode);
}

/// Has what follows drawn as 2D wireframe, so that a highlight lies over its entity in a shaded view too.
inline void wzDrawAs2d(CWzGsMetafileContext& context)
{
    wzSetRenderMode(context, OdGsView::k2DOptimized);
    // A correction shifts depth, which in perspective would also move the geometry on the screen.
    if (!context.GetViewDrawInfo()->IsPerspective())
        context.EnableDrawOrderCorrections(true);
}

/// Puts back what the drawing of a tracker's geometry changes on a draw context.
class CWzDrawStateScope
{
public:
    explicit CWzDrawStateScope(CWzGsMetafileContext& context)
        : m_context(context), m_info(*context.GetViewDrawInfo()), m_markers(context.GetHighlightedMarkers())
    {
    }
    ~CWzDrawStateScope()
    {
        // What is batched must come out in the state that it was drawn in.
        m_context.FlushAggregators();
        wzSetRenderMode(m_context, m_renderMode);
        m_context.EnableDrawOrderCorrections(m_drawOrderCorrections);
        m_context.EnableDepth(m_depth);
        m_context.EnableColor(m_color);
        m_context.SetHighlightMarkers(m_markers);
        m_info.SetDrawSkipped(m_drawSkipped);
        m_info.SetDrawDecoration(m_decoration);
        m_info.SetUseGsModel(m_useGsModel);
        m_info.SetIsDragging(m_dragging);
        m_context.InvalidateContextTraits();
    }
    Q_DISABLE_COPY_MOVE(CWzDrawStateScope)

    /// Draws only the parts with these markers; with none, what the context drew before.
    void FilterMarkers(const OdGsMarkerArray& markers) const
    {
        m_context.SetHighlightMarkers(markers.isEmpty() ? m_markers : markers);
        m_info.SetDrawSkipped(m_drawSkipped);
    }

private:
    CWzGsMetafileContext& m_context;
    CWzViewDrawInfo& m_info;
    const OdGsMarkerArray m_markers;
    const OdGsView::RenderMode m_renderMode = m_info.GetRenderMode();
    const CWzViewDrawInfo::DrawDecoration m_decoration = m_info.GetDrawDecoration();
    const bool m_drawSkipped = m_info.IsDrawSkipped();
    const bool m_useGsModel = m_info.UseGsModel();
    const bool m_dragging = m_info.IsDragging();
    const bool m_drawOrderCorrections = m_context.UseDrawOrderCorrector();
    const bool m_depth = m_context.IsDepthEnabled();
    const bool m_color = m_context.IsColorEnabled();
};
