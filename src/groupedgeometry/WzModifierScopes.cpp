/*
 * Scopes that put a modifier's draw order, transform and clip on the metafile context and take
 * them off again when they end. The instance scope holds a draw order scope, which in turn holds
 * the state saver, so one object covers all three. Transforms and clips are pushed and popped as
 * on a stack, so nested scopes must end in the reverse order of their creation.
 */
#include "groupedgeometry/WzModifierScopes.h"

#include "groupedgeometry/WzModifierTransformations.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "views/context/WzGsMetafileContext.h"

CWzDrawOrderStateSaver::CWzDrawOrderStateSaver(CWzGsMetafileContext* context)
    : m_context(context), m_current(context->GetCurrentDrawOrder()), m_base(context->GetBaseDrawOrder()),
      m_denominator(context->GetDrawOrderDenominator())
{
}

CWzDrawOrderStateSaver::~CWzDrawOrderStateSaver()
{
    m_context->SetCurrentDrawOrder(m_current);
    m_context->SetBaseDrawOrder(m_base);
    m_context->SetDrawOrderDenominator(m_denominator);
}

CWzModifierDrawOrderScope::CWzModifierDrawOrderScope(CWzGsMetafileContext* context,
                                                     const CWzModifierTransformations* modifiers, std::size_t index)
    : m_saver(context)
{
    const CWzGsNodeModifier* const modifier = modifiers ? modifiers->GetModifier(index) : nullptr;
    if (!modifier)
        return;
    const double order = modifier->drawOrder;
    context->SetCurrentDrawOrder(order);
    // The base read here is still the enclosing level's, so nested levels add up: order 6 at scale
    // 2 with offset 1 on a base of 10 gives 3 + 10 + 1 = 14.
    context->SetBaseDrawOrder(order / modifiers->GetDrawOrderScale() + context->GetBaseDrawOrder() +
                              (modifier->isOffsetSet ? modifier->offset : 0.0));
    context->SetDrawOrderDenominator(context->GetDrawOrderDenominator() * modifier->drawOrderScale);
}

CWzModifierTransformScope::CWzModifierTransformScope(CWzGsMatrixCalculator& calculator,
                                                     const CWzModifierTransformations* modifiers)
    : m_calculator(calculator), m_modifiers(modifiers && modifiers->GetDepth() > 0 ? modifiers : nullptr)
{
    if (m_modifiers)
        m_calculator.PopModelTransform();
}

CWzModifierTransformScope::~CWzModifierTransformScope()
{
    // Pushes the current transform as it is now, not a saved copy of the popped one, so the
    // modifiers must outlive the scope and be back at the same level.
    if (m_modifiers)
        m_calculator.PushModelTransform(m_modifiers->GetCurrentTransform());
}

CWzModifierInstanceScope::CWzModifierInstanceScope(CWzGsMetafileContext* context,
                                                   const CWzModifierTransformations& modifiers, std::size_t index,
                                                   const OdGeMatrix3d& contentsToGeometry)
    : m_calculator(context->GetWzGsMatrixCalculator()), m_drawOrder(context, &modifiers, index),
      m_isClipped(modifiers.GetModifier(index)->GetClip() != nullptr)
{
    const CWzGsNodeModifier& modifier = *modifiers.GetModifier(index);
    const OdGeMatrix3d contentsToModel = modifiers.GetCurrentTransform() * contentsToGeometry;
    if (!m_isClipped)
    {
        m_calculator.PushModelTransform(modifier.GetTransform() * contentsToModel);
        return;
    }
    // The clip lies in the instance's coordinates, so it goes between the two transforms.
    CLIP_INFO clip = *modifier.GetClip();
    // Only the local copy gets this matrix; the modifier's own clip stays unchanged for later
    // draws.
    clip.SetModelToOutput(modifiers.GetBaseTransform() * modifier.GetTransform());
    m_calculator.PushModelTransform(modifier.GetTransform());
    m_calculator.PushClipBoundary(clip);
    m_calculator.PushModelTransform(contentsToModel);
}

CWzModifierInstanceScope::~CWzModifierInstanceScope()
{
    // Mirrors the constructor: one pop without a clip, otherwise transform, clip, transform. The
    // draw order is restored after this body, when its member is destroyed.
    m_calculator.PopModelTransform();
    if (m_isClipped)
    {
        m_calculator.PopClipBoundary();
        m_calculator.PopModelTransform();
    }
}
