/*
 * Journals grouped data records by pointer for the VBO cache: registration files a record as new,
 * a later change files it as modified, and unregistration takes it out of all three sets.
 */
#include "groupedgeometry/WzGsGroupedDataManager.h"

#include "groupedgeometry/WzGsGroupedData.h"
#include "kernel/WzGLPlatformContext.h"

CWzGsGroupedDataManager::~CWzGsGroupedDataManager()
{
    // A copy of a manager lists records that still belong to the original.
    for (CWzGsGroupedData* data : m_registered)
        if (data->m_manager == this)
            data->m_manager = nullptr;
    if (m_platformContext)
        m_platformContext->ResetGroupedDataManager();
}

void CWzGsGroupedDataManager::RegisterNode(CWzGsGroupedData* data)
{
    m_registered.insert(data);
    m_newCreated.insert(data);
}

void CWzGsGroupedDataManager::NodeModified(CWzGsGroupedData* data)
{
    if (!m_newCreated.contains(data))
        m_modified.insert(data);
}

void CWzGsGroupedDataManager::UnRegisterNode(CWzGsGroupedData* data)
{
    m_registered.erase(data);
    m_newCreated.erase(data);
    m_modified.erase(data);
    // The counts are those of the GPU copy: 100 vertices and 240 indices add 340.
    if (const CWzGsVBORecord& vbo = data->GetVBORecord(); vbo.id != 0)
        m_deletedItemsSize += vbo.vertexCount + vbo.indexCount;
}
