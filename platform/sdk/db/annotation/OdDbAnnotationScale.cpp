/*
 * Builds annotation scales and keeps them in a list that is searched by name without regard to
 * case. A scale takes its two lengths unchecked, so a bad one shows itself only when getScale is
 * asked for the ratio.
 */
#include "sdk/db/annotation/OdDbAnnotationScale.h"

#include <cmath>

ODRX_DEFINE_ABSTRACT_MEMBERS(OdDbObjectContext, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbAnnotationScale, OdDbObjectContext)
ODRX_DEFINE_MEMBERS(OdDbObjectContextCollection, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbObjectContextManager, OdRxObject)

OdDbAnnotationScalePtr OdDbAnnotationScale::create(const OdString& name, double paperUnits, double drawingUnits)
{
    OdDbAnnotationScalePtr scale = createObject();
    scale->m_name = name;
    scale->m_paperUnits = paperUnits;
    scale->m_drawingUnits = drawingUnits;
    return scale;
}

OdResult OdDbAnnotationScale::getScale(double& scale) const
{
    // 1 paper unit to 50 drawing units gives 0.02. Infinity, NaN, zero and negative ratios fail
    // the test below, and the caller's variable then keeps its old value.
    const double ratio = m_paperUnits / m_drawingUnits;
    if (!std::isfinite(ratio) || ratio <= 0.0)
        return eInvalidInput;
    scale = ratio;
    return eOk;
}

OdResult OdDbObjectContextCollection::addContext(const OdDbObjectContext* context)
{
    if (!context)
        return eNullObjectPointer;
    // The lookup ignores case, so names that differ only in case collide.
    if (getContext(context->getName()))
        return eDuplicateKey;
    m_contexts.emplace_back(context);
    return eOk;
}

OdDbObjectContextPtr OdDbObjectContextCollection::getContext(const OdString& name) const
{
    for (const OdDbObjectContextPtr& context : m_contexts)
        if (context->getName().iCompare(name) == 0)
            return context;
    return nullptr;
}

OdDbObjectContextCollection* OdDbObjectContextManager::contextCollection(const OdString& name) const
{
    return name == OdString(ODDB_ANNOTATIONSCALES_COLLECTION) ? m_scales.get() : nullptr;
}
