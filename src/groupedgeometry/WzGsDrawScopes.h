#pragma once

// Scope objects that the cache's drawing code shares.

#include "groupedgeometry/WzModifierScopes.h"
#include "groupedgeometry/WzModifierTransformations.h"
#include "views/context/WzGsMetafileContext.h"

#include <optional>

/// Makes recorded traits of a block reference the ones that resolve "by block". Null traits change nothing.
class CWzByBlockOverride
{
public:
    CWzByBlockOverride(CWzGsMetafileContext* context, const OdGiSubEntityTraitsData* traits)
        : m_calculator(context->GetWzGsTraitsCalculator())
    {
        if (!traits)
            return;
        m_previous = m_calculator.GetByBlockTraitsData();
        m_traits = *traits;
        m_calculator.AffectTraits(m_previous, *m_traits);
        Install(&*m_traits);
    }
    ~CWzByBlockOverride()
    {
        if (m_traits)
            Install(m_previous);
    }
    Q_DISABLE_COPY_MOVE(CWzByBlockOverride)

private:
    void Install(OdGiSubEntityTraitsData* traits)
    {
        m_calculator.SetByBlockTraitsData(traits);
        m_calculator.SetEntityTraitsDataChanged();
    }

    CWzGsTraitsCalculator& m_calculator;
    OdGiSubEntityTraitsData* m_previous = nullptr;
    std::optional<OdGiSubEntityTraitsData> m_traits;
};

/// Has the context vectorise drawables directly, without their graphics nodes.
class CWzDirectDrawScope
{
public:
    explicit CWzDirectDrawScope(CWzGsMetafileContext* context)
        : m_info(*context->GetViewDrawInfo()), m_usedModel(m_info.UseGsModel())
    {
        m_info.SetUseGsModel(false);
    }
    ~CWzDirectDrawScope() { m_info.SetUseGsModel(m_usedModel); }
    Q_DISABLE_COPY_MOVE(CWzDirectDrawScope)

private:
    CWzViewDrawInfo& m_info;
    bool m_usedModel;
};

/// Sets the draw order of what is drawn next.
class CWzCurrentDrawOrderScope
{
public:
    CWzCurrentDrawOrderScope(CWzGsMetafileContext* context, double order) : m_saver(context)
    {
        context->SetCurrentDrawOrder(order);
    }

private:
    CWzDrawOrderStateSaver m_saver;
};

/// Shrinks draw-order values to those of a cache with the given denominator.
class CWzDrawOrderDenominatorScope
{
public:
    CWzDrawOrderDenominatorScope(CWzGsMetafileContext* context, std::uint64_t denominator) : m_saver(context)
    {
        context->SetDrawOrderDenominator(context->GetDrawOrderDenominator() * static_cast<double>(denominator));
    }

private:
    CWzDrawOrderStateSaver m_saver;
};

/// Calls `draw` with the context set up for each live instance in turn, until the regeneration is aborted.
/// `contentsToGeometry` takes what `draw` draws into the entered geometry's coordinates (CWzModifierInstanceScope).
template <class Draw>
void wzForEachInstance(CWzGsMetafileContext* context, const CWzModifierTransformations& modifiers, Draw draw,
                       const OdGeMatrix3d& contentsToGeometry = OdGeMatrix3d::kIdentity)
{
    const CWzModifierTransformScope outsideGeometry(context->GetWzGsMatrixCalculator(), &modifiers);
    for (std::size_t index = 0; index < modifiers.GetCount() && !context->CheckRegenAbort(); ++index)
    {
        if (!modifiers.GetModifier(index))
            continue;
        const CWzModifierInstanceScope instance(context, modifiers, index, contentsToGeometry);
        draw();
    }
}
