/*
 * Makes, registers and deletes the nodes of one drawing's retained graphics, and writes and reads
 * back a snapshot of their data. CreateGsNode gives a drawable its node; CreateEntityNode builds
 * on it to link an entity's node to those of its owners. Registries list some kinds of nodes
 * apart, so that cleaning and view changes need not search them all. The snapshot methods share
 * one walk over the node list, so reading back relies on the same nodes standing in the same order
 * as when they were written.
 */
#include "gsmodel/WzGsModelImpl.h"

#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsGroupedDataManager.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "gsmodel/WzGsBlockNodeImpl.h"
#include "gsmodel/WzGsLayerNode.h"
#include "gsmodel/WzGsNodeRules.h"
#include "gsmodel/underlay/WzPDFCache.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzSelectionSet.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLayerTableRecord.h"

#include <QDataStream>

namespace
{
/// Whether the visitor accepts every entity node; stops at the first that it refuses.
template <class Visitor>
bool AllEntityNodes(CWzGsNodeImpl* first, const Visitor& accepts)
{
    // Other nodes are passed over without a call to the visitor, so a list with no entity node
    // answers true.
    for (CWzGsNodeImpl* node = first; node; node = node->Next())
        if (CWzGsEntityNodeImpl* entity = wzAsEntityNode(node); entity && !accepts(*entity))
            return false;
    return true;
}
} // namespace

CWzGsModel* CreateModel(CWzDatabase* database)
{
    auto* model = new OdStaticRxObject<CWzGsModelImpl>;
    model->SetDatabase(database);
    if (database)
        database->addReactor(model);
    return model;
}

CWzGsModelImpl::CWzGsModelImpl() : m_groupedDataManager(std::make_unique<CWzGsGroupedDataManager>()) {}

CWzGsModelImpl::~CWzGsModelImpl()
{
    // Also while disabled: the nodes report to members that are about to go.
    DeleteNodes(m_database);
    if (m_highlightSet)
        m_highlightSet->Clear();
}

CWzGsModelImpl* CWzGsModelImpl::Of(const CWzDatabase* database)
{
    // The cast is unchecked: it relies on the database's model being a CWzGsModelImpl.
    return database ? static_cast<CWzGsModelImpl*>(database->GetGsModel()) : nullptr;
}

void CWzGsModelImpl::Clear(CWzDatabase* database)
{
    // A disabled model keeps its nodes here, whereas the destructor and goodbye delete them in
    // either state.
    if (m_isEnabled)
        DeleteNodes(database);
}

void CWzGsModelImpl::goodbye(const OdDbDatabase*)
{
    m_highlightSet.reset();
    // The member is null before the nodes go, so the destructor, which runs later, does not reach
    // for a database that no longer exists. The local copy still lets this call remove the reactor
    // and clear the PDF cache.
    DeleteNodes(std::exchange(m_database, nullptr));
}

void CWzGsModelImpl::DeleteNodes(CWzDatabase* database)
{
    if (database)
        database->removeReactor(this);
    // Blocks and hosts drop their data while the registries still list them; after the loop below
    // there would be nothing left to visit.
    CleanBlocks(nullptr, true);
    for (CWzGsNodeImpl* host : m_hostNodes)
        host->CleanData(nullptr, true);
    if (database && GetPDFCache())
        GetPDFCache()->Clear(database);

    // Emptied before detachAll lets the nodes go, so that no registry goes on listing them.
    for (Registry* registry :
         {&m_blockNodes, &m_hostNodes, &m_viewportDrawNodes, &m_regenDrawNodes, &m_foreignLayerNodes})
        registry->Clear();
    m_textStyles.clear();
    detachAll();
    m_traitsManager.Clear();
}

void CWzGsModelImpl::CleanBlocks(const CWzView* view, bool all)
{
    for (CWzGsNodeImpl* block : m_blockNodes)
        block->CleanData(view, all);
}

void CWzGsModelImpl::ViewDestroyed(CWzView* view)
{
    // The result of wzAsBlockNode is not tested, so RegisterBlockNode must be given block nodes
    // alone.
    for (CWzGsNodeImpl* block : m_blockNodes)
        wzAsBlockNode(block)->GetGroupedGeometry()->ViewDestroyed(view);
}

void CWzGsModelImpl::Register(Registry& registry, CWzGsNodeImpl* node) const
{
    if (m_isEnabled && node)
        registry.Insert(node);
}

CWzGsNodeImpl* CWzGsModelImpl::CreateGsNode(const OdGiDrawable* drawable)
{
    if (!m_isEnabled || !drawable)
        return nullptr;
    // An existing node is returned even if it is stale; callers that care run CheckGsConsistency
    // first. A drawable that is not persistent never gets a new node here.
    CWzGsNodeImpl* node = wzGsNodeFromObject(drawable);
    if (node || !drawable->isPersistent())
        return node;

    if (wzKindOf<OdDbEntity>(drawable))
        node = CWzGsNodeImpl::Create(this, drawable);
    else if (const auto* block = wzKindOf<OdDbBlockTableRecord>(drawable))
    {
        node = new CWzGsBlockNodeImpl(this, block);
        RegisterBlockNode(node);
    }
    else if (const auto* layer = wzKindOf<OdDbLayerTableRecord>(drawable))
    {
        node = new CWzGsLayerNode(this, layer);
        if (layer->database() != m_database)
            Register(m_foreignLayerNodes, node);
    }

    // With this link the lookup above finds the node on the next call, instead of a second one
    // being made.
    if (node)
        node->setToDrawable(drawable);
    return node;
}

CWzGsEntityNodeImpl* CWzGsModelImpl::CreateEntityNode(CWzGsModelImpl* model, const OdDbEntity* entity, bool check)
{
    if (!model || !entity)
        return nullptr;
    // A node that passes is returned at once, without a visit to its owners. Without `check` even
    // a stale one is returned; with it, the stale node is cleared and the code below makes
    // another.
    if (CWzGsNodeImpl* existing = wzGsNodeFromObject(entity))
    {
        if (!check || CheckGsConsistency(entity))
            return wzAsEntityNode(existing);
        ClearInconsistentNode(existing);
    }

    CWzGsEntityNodeImpl* node = wzAsEntityNode(model->CreateGsNode(entity));
    if (!node)
        return nullptr;

    const OdDbObjectPtr owner = entity->ownerId().openObject();
    // Climbs through owners that are entities. For an attribute, the call handles its block
    // reference, which in turn handles the block holding it. For a line directly in a block, the
    // owner is no entity, so the call gets null and the block branch supplies the owner's node.
    CWzGsEntityNodeImpl* ownerNode = CreateEntityNode(model, wzKindOf<OdDbEntity>(owner), check);
    if (wzKindOf<OdDbBlockTableRecord>(owner))
    {
        // A stale block node has to be cleared first, or CreateGsNode would hand it back.
        if (check && !CheckGsConsistency(owner))
            ClearInconsistentNode(wzGsNodeFromObject(owner));
        ownerNode = wzAsEntityNode(model->CreateGsNode(owner));
    }
    if (ownerNode)
        ownerNode->AddChildNode(node);
    return node;
}

bool CWzGsModelImpl::CheckGsConsistency(const OdDbObject* object)
{
    const CWzGsNodeImpl* node = wzGsNodeFromObject(object);
    // An object without a node counts as consistent, so callers test for the node separately. An
    // entity moved from one block to another keeps its id, but its owner differs from the recorded
    // one, which gives false.
    return !node || (node->GetDbObject() == object && node->underlyingDrawableId() == object->objectId() &&
                     node->GetOwnerId() == object->ownerId());
}

void CWzGsModelImpl::ClearInconsistentNode(CWzGsNodeImpl* node)
{
    if (!node)
        return;
    const OdDbObjectPtr object = node->underlyingDrawable();
    // The object may have come to hold another node than the one passed in, and both are then
    // cleared. When they are the same, the first round detaches it and the second skips it.
    for (CWzGsNodeImpl* stale : {wzGsNodeFromObject(object), node})
    {
        if (!stale || stale->HasFlag(kGsNodeDetached))
            continue;
        stale->CleanAllData();
        // A block's cleaning leaves it attached, which would keep a fresh node from being made.
        stale->SetDetached(true);
    }
}

bool CWzGsModelImpl::Serialize(QDataStream& stream) const
{
    if (!stream.device())
        return false;
    std::vector<const CWzGsEntityNodeImpl*> written;
    const bool isComplete = AllEntityNodes(FirstNode(), [&](const CWzGsEntityNodeImpl& node) {
        // Noted before the write, so that the node whose write fails is in the list too.
        if (!node.IsSerialized())
            written.push_back(&node);
        // The address serves as a key that Deserialize compares with the node at the same place in
        // the list.
        stream << reinterpret_cast<quint64>(&node);
        return node.Serialize(stream) && stream.status() == QDataStream::Ok;
    });
    // Takes back only the marks set by this call; nodes already serialized before it keep theirs.
    if (!isComplete)
        std::ranges::for_each(written, &CWzGsEntityNodeImpl::ForgetSerialized);
    return isComplete;
}

void CWzGsModelImpl::CleanUpSerializedData()
{
    AllEntityNodes(FirstNode(), [](CWzGsEntityNodeImpl& node) {
        node.CleanUpSerializedData();
        return true;
    });
}

bool CWzGsModelImpl::Deserialize(QDataStream& stream)
{
    if (!stream.device())
        return false;
    const bool isComplete = AllEntityNodes(FirstNode(), [&](CWzGsEntityNodeImpl& node) {
        quint64 key = 0;
        stream >> key;
        // The key is compared before any data is read, so a node never takes in what another one
        // wrote. A stream that ends early yields the key 0, which matches no node.
        return key == reinterpret_cast<quint64>(&node) && node.Deserialize(stream) &&
               stream.status() == QDataStream::Ok;
    });
    // One failure discards the data of all entity nodes, including those already read back
    // successfully.
    if (!isComplete)
        DiscardSnapshot();
    return isComplete;
}

void CWzGsModelImpl::DiscardSnapshot()
{
    AllEntityNodes(FirstNode(), [](CWzGsEntityNodeImpl& node) {
        node.ForgetSnapshot();
        // Its records would stay behind, empty, beside those that the next pass makes.
        node.ResetGraphics(true, nullptr);
        return true;
    });
    Regen(nullptr, true);
}

void CWzGsModelImpl::CalculateMemoryData(CWzMemoryReport& report) const
{
    // An estimate: with three cached text styles it counts four map nodes and three caches, and
    // with none it still counts one map node.
    std::size_t bytes = numNodes() * sizeof(void*) + kWzMapNodeBytes * (m_textStyles.size() + 1) +
                        sizeof(CWzTextStyleCache) * m_textStyles.size();
    for (const Registry* registry :
         {&m_blockNodes, &m_hostNodes, &m_viewportDrawNodes, &m_regenDrawNodes, &m_foreignLayerNodes})
        bytes += registry->GetExtraBytes();
    wzReportInstance(report, "CWzGsModelImpl", sizeof(*this), bytes);
    wzReportInstance(report, "TraitsManager", sizeof(m_traitsManager), m_traitsManager.GetExtraBytes());
    for (const CWzGsNodeImpl* node = FirstNode(); node; node = node->Next())
        node->CalculateMemoryData(report);
}
