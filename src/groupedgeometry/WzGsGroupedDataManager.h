#pragma once

#include "common/WzExport.h"

#include <cstdint>
#include <set>

class CWzGLPlatformContext;
class CWzGsGroupedData;

/// The journal between a graphics model's cache and the GPU: which grouped data records are new or changed, and how
/// much GPU memory dead ones still hold. The VBO cache reads and empties it once per pass.
/// It owns none of the records, and those that outlive it forget it.
class WZRENDER_EXPORT CWzGsGroupedDataManager
{
public:
    using NodeSet = std::set<CWzGsGroupedData*>;

    CWzGsGroupedDataManager() = default;
    CWzGsGroupedDataManager(const CWzGsGroupedDataManager&) = default;
    CWzGsGroupedDataManager& operator=(const CWzGsGroupedDataManager&) = default;
    ~CWzGsGroupedDataManager();

    void RegisterNode(CWzGsGroupedData* data);
    /// A newly created record is not journalled again: its upload is pending anyway.
    void NodeModified(CWzGsGroupedData* data);
    void UnRegisterNode(CWzGsGroupedData* data);

    const NodeSet& GetRegisteredNodesSet() const { return m_registered; }
    const NodeSet& GetNewCreatedNodesSet() const { return m_newCreated; }
    const NodeSet& GetModifiedNodesSet() const { return m_modified; }
    void ClearNewCreatedNodesSet() { m_newCreated.clear(); }
    void ClearModifiedNodesSet() { m_modified.clear(); }

    /// GPU vertices plus GPU indices that unregistered records held.
    std::uint64_t GetDeletedItemsSize() const { return m_deletedItemsSize; }
    void ClearDeletedItemsSize() { m_deletedItemsSize = 0; }

    /// The platform context whose VBO cache mirrors this manager; not owned.
    CWzGLPlatformContext* GetAssociatedPlatformContext() const { return m_platformContext; }
    void SetAssociatedPlatformContext(CWzGLPlatformContext* context) { m_platformContext = context; }

private:
    NodeSet m_modified;
    NodeSet m_newCreated;
    NodeSet m_registered;
    std::uint64_t m_deletedItemsSize = 0;
    CWzGLPlatformContext* m_platformContext = nullptr;
};
