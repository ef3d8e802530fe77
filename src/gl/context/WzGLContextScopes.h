/// The scope objects and the instance loop that the sources of the OpenGL draw context share.
#pragma once

#include "gl/api/WzGLScopes.h"
#include "gl/context/WzGLContext.h"
#include "groupedgeometry/WzModifierScopes.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsNodeModifier.h"

#include <algorithm>
#include <optional>

/// From this width on, in pixels, a line is built as an area and a point becomes a dot.
inline constexpr int kWzWideLineWidth = 2;

/// The state in which faces are filled.
class CWzGLContext::FacesScope
{
public:
    explicit FacesScope(CWzGLContext& context) : m_context(context) { context.BeginFaces(); }
    ~FacesScope() { m_context.EndFaces(); }
    Q_DISABLE_COPY_MOVE(FacesScope)

private:
    CWzGLContext& m_context;
};

/// In perspective, draws what lies nearer or farther than the depth range at its ends instead of cutting it away.
/// What is batched before and within the scope is drawn with the state it was batched in.
class CWzGLContext::DepthClampScope
{
public:
    explicit DepthClampScope(CWzGLContext& context)
        : m_context(context), m_isClamping(context.m_api && context.GetViewDrawInfo()->IsPerspective())
    {
        if (!m_isClamping)
            return;
        context.FlushAggregators();
        context.m_api->Enable(GL_DEPTH_CLAMP);
    }
    ~DepthClampScope()
    {
        if (!m_isClamping)
            return;
        m_context.FlushAggregators();
        m_context.m_api->Disable(GL_DEPTH_CLAMP);
    }
    Q_DISABLE_COPY_MOVE(DepthClampScope)

private:
    CWzGLContext& m_context;
    const bool m_isClamping;
};

/// Interpolates the per-vertex colours of a gradient fill on a flat-shaded layer, and makes it flat again.
class CWzGLContext::SmoothShadingScope
{
public:
    SmoothShadingScope(CWzGLContext& context, const std::uint32_t* colors)
        : m_context(context), m_restore(context.RestoreTrianglesShadeMode(colors))
    {
    }
    ~SmoothShadingScope()
    {
        if (m_restore)
            m_context.m_api->SetFlatShading();
    }
    Q_DISABLE_COPY_MOVE(SmoothShadingScope)

private:
    CWzGLContext& m_context;
    const bool m_restore;
};

/// Keeps to a wide line or a dot, which are built as areas or widened by a program, the look of a line while it lives:
/// the layer leaves out the stipple of thin lines, where the context cuts the line into dashes itself, and a fill
/// pattern, which a plot style gives to areas alone. The selection pattern stays, as it marks highlighted lines too.
class CWzGLWideLineScope
{
public:
    CWzGLWideLineScope(CWzGLImplCommon& api, const std::uint8_t* selectionPattern, bool cutsDashes) : m_api(api)
    {
        // Batches are left alone: what waits in one is drawn later, in the state that this scope puts back.
        const CWzGLTraits& traits = api.GetTraits();
        if (cutsDashes && traits.lineStippleOn)
        {
            m_dashes = Stipple{traits.lineStippleFactor, traits.lineStipplePattern};
            api.DisableLineStipple();
        }
        const CWzGLStippleMask& mask = traits.polygonStippleMask;
        if (traits.polygonStippleOn && !std::equal(mask.begin(), mask.end(), selectionPattern))
        {
            m_fillPattern = mask;
            api.DisablePolygonStipple();
        }
    }
    ~CWzGLWideLineScope()
    {
        if (m_dashes)
            m_api.SetLineStipple(m_dashes->factor, m_dashes->pattern);
        if (m_fillPattern)
            m_api.SetPolygonStipple(m_fillPattern->data());
    }
    Q_DISABLE_COPY_MOVE(CWzGLWideLineScope)

private:
    struct Stipple
    {
        std::int32_t factor;
        std::uint16_t pattern;
    };

    CWzGLImplCommon& m_api;
    std::optional<Stipple> m_dashes;
    std::optional<CWzGLStippleMask> m_fillPattern;
};

/// Keeps full batches waiting while a record's arrays are bound.
class CWzGLContext::FlushSuspender
{
public:
    explicit FlushSuspender(CWzGLContext& context) : m_context(context) { context.FlushEnabled(false); }
    ~FlushSuspender()
    {
        m_context.FlushEnabled(true);
        m_context.FlushAggregatorsIfNeed();
    }
    Q_DISABLE_COPY_MOVE(FlushSuspender)

private:
    CWzGLContext& m_context;
};

/// Takes the arrays that are set while it lives away from the layer again, which would otherwise go on pointing at
/// them, and ends primitive restart.
class CWzGLArraysScope
{
public:
    explicit CWzGLArraysScope(CWzGLImplCommon& api) : m_api(api) {}
    ~CWzGLArraysScope()
    {
        m_api.ResetArrays();
        if (CWzGLPrimitiveRestart none; m_restarts)
            m_api.ApplyPrimitiveRestart(none);
    }
    Q_DISABLE_COPY_MOVE(CWzGLArraysScope)

    /// False when there is an index and the layer cannot restart strips at it.
    bool RestartAt(std::optional<std::uint32_t> index)
    {
        m_restarts = index.has_value();
        CWzGLPrimitiveRestart request{true, index.value_or(0)};
        return !m_restarts || m_api.ApplyPrimitiveRestart(request);
    }

private:
    CWzGLImplCommon& m_api;
    bool m_restarts = false;
};

/// Puts the layer's arrays aside, so that something else can be drawn in between.
class CWzGLArraysSaver
{
public:
    explicit CWzGLArraysSaver(CWzGLImplCommon& api) : m_api(api), m_arrays(api.GetArrays()) { api.ResetArrays(); }
    ~CWzGLArraysSaver()
    {
        m_api.ResetArrays();
        m_api.SetArrays(m_arrays);
    }
    Q_DISABLE_COPY_MOVE(CWzGLArraysSaver)

private:
    CWzGLImplCommon& m_api;
    const CWzGLArraySet m_arrays;
};

/// Returns to the colour that was current when it was made.
class CWzGLColorSaver
{
public:
    explicit CWzGLColorSaver(CWzGL& api) : m_api(api), m_color(*api.GetCurrentColor()) {}
    ~CWzGLColorSaver() { m_api.SetColorKeepAlpha(m_color); }
    Q_DISABLE_COPY_MOVE(CWzGLColorSaver)

private:
    CWzGL& m_api;
    const std::uint32_t m_color;
};

/// Clips to the boundary of one instance, if it has one. An index past the list throws std::out_of_range.
class CWzModifierClipScope
{
public:
    CWzModifierClipScope(CWzGL* api, const CWzModifierTransformations* modifiers, std::size_t index) : m_api(api)
    {
        const CWzGsNodeModifier* instance = modifiers ? modifiers->GetModifier(index) : nullptr;
        if (!instance || !instance->GetClip())
            return;
        // Asked of the original, which keeps the pieces for later passes.
        instance->GetClip()->GetConvexPolygons();
        m_clip = *instance->GetClip();
        m_clip->SetModelToOutput(modifiers->GetBaseTransform() * instance->GetTransform());
        api->PushClipBoundary(&*m_clip);
    }
    ~CWzModifierClipScope()
    {
        if (m_clip)
            m_api->PopClipBoundary(&*m_clip);
    }
    Q_DISABLE_COPY_MOVE(CWzModifierClipScope)

private:
    CWzGL* const m_api;
    std::optional<CLIP_INFO> m_clip;
};

/// Calls `body(index)` under the draw order and clip of each instance that is neither removed, out of sight nor small
/// enough to be a point or a box; once, when there are no instances.
void wzForEachInstance(CWzGLContext& context, const CWzModifierTransformations* modifiers, const OdGeExtents3d* extents,
                       const auto& body)
{
    if (!wzHasInstances(modifiers))
    {
        if (!context.CheckSmallObjects(extents, nullptr))
            body(0);
        return;
    }
    for (std::size_t i = 0; i < modifiers->GetCount(); ++i)
    {
        const CWzGsNodeModifier* instance = modifiers->GetModifier(i);
        if (!instance)
            continue;
        const CWzModifierDrawOrderScope drawOrder(&context, modifiers, i);
        const CWzModifierClipScope clip(context.GetGLAPI(), modifiers, i);
        const OdGeMatrix3d toOutput = modifiers->GetInstanceTransform(*instance);
        if (!context.CheckSmallObjects(extents, &toOutput))
            body(i);
    }
}

/// Draws the bound arrays once for each instance, with GL applying its transform and its draw order.
void wzDrawPerModifier(CWzGLContext& context, const CWzModifierTransformations* modifiers, const OdGeExtents3d* extents,
                       const auto& draw)
{
    wzForEachInstance(context, modifiers, extents, [&](std::size_t index) {
        const OdGePoint3d* noPoints = nullptr;
        const float* noValues = nullptr;
        const CWzGLDrawOrderScope drawOrder(context.GetGLAPI(), context.OrdersVertices(), noPoints, 0, noValues);
        context.GetGLAPI()->ApplyModifierTransform(modifiers, index);
        draw();
    });
}

/// The matrix of one instance or, when there are none, the context's model-to-output matrix.
inline OdGeMatrix3d wzInstanceToOutput(CWzGLContext& context, const CWzModifierTransformations* modifiers,
                                       std::size_t index)
{
    const CWzGsNodeModifier* instance = wzHasInstances(modifiers) ? modifiers->GetModifier(index) : nullptr;
    return instance ? modifiers->GetInstanceTransform(*instance) : context.CurrentModelToOutput();
}

inline CWzVector3d wzToFloats(const OdGeVector3d& vector)
{
    return {float(vector.x), float(vector.y), float(vector.z)};
}
