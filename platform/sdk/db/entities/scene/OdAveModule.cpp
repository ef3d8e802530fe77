/*
 * Registers the module and finds lit lights by walking the entity ids of the model space block.
 */
#include "sdk/db/entities/scene/OdAveModule.h"

#include "sdk/db/entities/scene/OdDbLight.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

ODRX_DEFINE_MEMBERS(OdAveModule, OdRxModule)
ODRX_REGISTER_MODULE("UJ_Ave", OdAveModule)

void OdAveModule::getLights(const OdDbDatabase* database, OdRxObjectPtrArray& lights) const
{
    const OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId id : modelSpace->entityIds())
    {
        const OdDbObjectPtr entity = id.openObject();
        // The class test stands before the cast to OdDbLightPtr, so other entities are never read
        // as lights.
        if (entity && entity->isKindOf(OdDbLight::desc()) && OdDbLightPtr(entity)->light().isOn)
            lights.append(entity);
    }
}
