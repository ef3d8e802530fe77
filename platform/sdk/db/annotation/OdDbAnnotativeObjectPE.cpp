/*
 * Gives objects a list of annotation scales and answers which of them applies. The state sits in
 * the OdDbAnnotationData of the object itself, so the protocol objects hold none and a single
 * instance serves a whole class. New scales enter through addScale, whether they come from
 * setAnnotative or addContext, and scales are matched by name. The order of the list matters,
 * because its front is the fallback.
 */
#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"

#include "sdk/db/tables/OdDbBlockTableRecord.h"

#include <mutex>

ODRX_DEFINE_MEMBERS(OdDbAnnotativeObjectPE, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbObjectContextInterface, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbObjectContextPE, OdDbObjectContextInterface)

namespace
{
OdDbAnnotationScalePtr currentScale(const OdDbObject& object)
{
    // Entities name the drawing whose settings count for them, other objects use the database they
    // are in. With no drawing the result is null, which both callers have to cope with.
    const OdDbEntityPtr entity = OdDbEntity::cast(&object);
    const OdDbDatabase* drawing = entity ? entity->settingsDatabase() : object.database();
    return drawing ? drawing->getCANNOSCALE() : nullptr;
}

OdResult addScale(OdDbObject& object, const OdDbAnnotationScale* scale)
{
    // Checked before the data is touched, so a refused scale adds nothing.
    double ratio = 1.0;
    if (!scale || scale->getScale(ratio) != eOk)
        return eInvalidInput;
    OdDbAnnotationData& data = object.editAnnotationData();
    // The scale that enters an empty list also sets storedScale: 1:50 sets 0.02, and 1:100 added
    // after it leaves that alone.
    if (data.scales.empty())
        data.storedScale = ratio;
    data.scales.emplace_back(scale);
    return eOk;
}
} // namespace

const OdDbAnnotationScale* OdDbAnnotationData::find(const OdString& name) const
{
    for (const OdDbAnnotationScalePtr& scale : scales)
        if (scale->getName().iCompare(name) == 0)
            return scale;
    return nullptr;
}

bool OdDbAnnotativeObjectPE::annotative(const OdDbObject* object) const
{
    return object->annotationData() && object->annotationData()->annotative;
}

void OdDbAnnotativeObjectPE::setAnnotative(OdDbObject* object, bool annotative) const
{
    OdDbAnnotationData& data = object->editAnnotationData();
    data.annotative = annotative;
    // Switching off drops the scales but leaves storedScale. Switching on keeps scales that are
    // already there; without a valid current scale the list stays empty and the object is
    // annotative all the same.
    if (!annotative)
        data.scales.clear();
    else if (data.scales.empty())
        addScale(*object, currentScale(*object));
}

bool OdDbAnnotativeObjectPE::paperOrientation(const OdDbObject* object) const
{
    return object->annotationData() && object->annotationData()->paperOrientated;
}

bool OdDbObjectContextInterface::hasContext(const OdDbObject* object, const OdDbObjectContext& context) const
{
    return object->annotationData() && object->annotationData()->find(context.getName());
}

OdResult OdDbObjectContextInterface::addContext(OdDbObject* object, const OdDbObjectContext& context) const
{
    // A context of another kind casts to null, which addScale answers with eInvalidInput.
    return hasContext(object, context) ? eDuplicateKey : addScale(*object, OdDbAnnotationScale::cast(&context));
}

OdResult OdDbObjectContextInterface::removeContext(OdDbObject* object, const OdDbObjectContext& context) const
{
    if (!hasContext(object, context))
        return eKeyNotFound;
    OdDbAnnotationData& data = object->editAnnotationData();
    // Found by name first, so a scale of that name from another drawing removes the object's own
    // entry.
    std::erase(data.scales, OdDbAnnotationScalePtr(data.find(context.getName())));
    return eOk;
}

OdDbAnnotationScalePtr OdDbObjectContextPE::getCurrentContext(const OdDbObject* object) const
{
    const OdDbAnnotationData* data = object->annotationData();
    if (!data || data->scales.empty())
        return nullptr;
    // With 1:50 and 1:100 in the list, a current 1:100 is returned as it is, while a current 1:20
    // yields 1:50, the front.
    const OdDbAnnotationScalePtr current = currentScale(*object);
    const OdDbAnnotationScale* supported = current ? data->find(current->getName()) : nullptr;
    return supported ? supported : data->scales.front().get();
}

void oddbInstallAnnotationProtocols()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const OdDbAnnotativeObjectPEPtr annotative = OdDbAnnotativeObjectPE::createObject();
        OdDbEntity::desc()->addX(OdDbAnnotativeObjectPE::desc(), annotative);
        OdDbBlockTableRecord::desc()->addX(OdDbAnnotativeObjectPE::desc(), annotative);

        const OdDbObjectContextPEPtr contexts = OdDbObjectContextPE::createObject();
        // One object is registered under both class descriptions, so a query for the base
        // interface finds it too.
        OdDbEntity::desc()->addX(OdDbObjectContextInterface::desc(), contexts);
        OdDbEntity::desc()->addX(OdDbObjectContextPE::desc(), contexts);
    });
}
