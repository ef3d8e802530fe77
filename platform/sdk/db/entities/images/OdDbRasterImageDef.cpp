/*
 * Holds one picture behind a mutex and reads it from its file on the first request that allows
 * loading.
 */
#include "sdk/db/entities/images/OdDbRasterImageDef.h"

#include "sdk/gi/OdRxRasterServices.h"

ODDB_DEFINE_MEMBERS(OdDbRasterImageDef, OdDbObject, "IMAGEDEF")
ODDB_DEFINE_MEMBERS(OdDbRasterImageDefReactor, OdDbObject, "IMAGEDEF_REACTOR")

void OdDbRasterImageDef::setSourceFileName(const OdString& fileName)
{
    assertWriteEnabled();
    const std::lock_guard lock(m_mutex);
    m_fileName = fileName;
    m_image = nullptr;
    m_needsLoading = true;
}

void OdDbRasterImageDef::setImage(OdGiRasterImage* image)
{
    assertWriteEnabled();
    const std::lock_guard lock(m_mutex);
    m_image = image;
    m_needsLoading = false;
}

OdGiRasterImagePtr OdDbRasterImageDef::image(bool load) const
{
    const std::lock_guard lock(m_mutex);
    // The exchange clears the flag before the load is tried, so a failed attempt leaves the
    // picture null and later calls return that null without trying again.
    if (load && std::exchange(m_needsLoading, false))
        if (const OdRxRasterServicesPtr services = odrxDynamicLinker()->loadModule(OdRxRasterServices::kModuleName))
            m_image = services->loadRasterImage(m_fileName);
    return m_image;
}
