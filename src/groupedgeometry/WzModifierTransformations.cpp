/*
 * Multiplies the transforms of the entered geometries into one running product, and places each
 * instance by putting its transform between the base transform and that product.
 */
#include "groupedgeometry/WzModifierTransformations.h"

#include "gsmodel/WzGsNodeModifier.h"

#include <algorithm>

bool CWzModifierTransformations::HasClipping() const
{
    return std::ranges::any_of(m_modifiers, [](const auto& modifier) { return modifier && modifier->GetClip(); });
}

OdGeMatrix3d CWzModifierTransformations::GetInstanceTransform(const CWzGsNodeModifier& modifier) const
{
    return m_baseTransform * modifier.GetTransform() * m_currentTransform;
}

void CWzModifierTransformations::PushTransform(const OdGeMatrix3d& geometryToModel)
{
    // The product stays readable after the last pop and is dropped only when the next outermost
    // geometry is entered.
    if (m_needsRecompute && m_depth == 0)
        m_currentTransform.setToIdentity();
    m_needsRecompute = false;
    m_currentTransform *= geometryToModel;
    ++m_depth;
}

void CWzModifierTransformations::PopTransform()
{
    --m_depth;
    m_needsRecompute = true;
}
