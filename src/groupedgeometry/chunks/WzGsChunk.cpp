/*
 * Holds what the kinds of chunk share: a registry of live chunks, the measured size and box, and
 * the change events sent to the model. A chunk enters the mutex-guarded registry when constructed
 * and leaves it when destroyed, and FromStreamId answers from it. The size and box go from
 * unknown, after InvalidateExtents, to measured, after SetExtents. Classify answers from them, and
 * a stream carries them behind the owner's id.
 */
#include "groupedgeometry/chunks/WzGsChunk.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/WzGsStream.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzGsChunkState.h"
#include "views/extents/WzExtentsCalculatorData.h"

#include <mutex>
#include <unordered_set>

namespace
{
/// The chunks of the process, so that a stream can never bring a dead one back.
struct LiveChunks
{
    static LiveChunks& Get()
    {
        // Never destroyed: a host's own static objects may hold caches until the very end.
        static LiveChunks& instance = *new LiveChunks;
        return instance;
    }

    std::mutex mutex;
    std::unordered_set<std::uint64_t> ids;
};
} // namespace

// GetModel goes through the owner, so `owner` must not be null and must already belong to a cache.
// The event fires before the derived part exists, so a listener must not call the chunk's pure
// virtual functions.
CWzGsChunk::CWzGsChunk(CWzGsGroupedGeometryItem* owner) : m_owner(owner)
{
    if (CWzGsModelImpl* model = GetModel())
        model->Fire_GsChunkCreated(this);
    LiveChunks& live = LiveChunks::Get();
    const std::scoped_lock lock(live.mutex);
    live.ids.insert(WzGsStream::IdOf(this));
}

CWzGsChunk::~CWzGsChunk()
{
    if (CWzGsModelImpl* model = GetModel())
        model->Fire_GsChunkDestroyed(this);
    LiveChunks& live = LiveChunks::Get();
    const std::scoped_lock lock(live.mutex);
    live.ids.erase(WzGsStream::IdOf(this));
}

// The id is looked up before it becomes a pointer. The lock ends on return, so the caller must
// keep the chunk alive while using it.
CWzGsChunk* CWzGsChunk::FromStreamId(std::uint64_t id)
{
    LiveChunks& live = LiveChunks::Get();
    const std::scoped_lock lock(live.mutex);
    return live.ids.contains(id) ? WzGsStream::FromId<CWzGsChunk>(id) : nullptr;
}

CWzGsModelImpl* CWzGsChunk::GetModel() const
{
    return m_owner->GetOwner()->GetGsModelImpl();
}

void CWzGsChunk::InvalidateExtents()
{
    m_size = kWzSizeUnknown;
    m_extents = {};
    m_owner->InvalidateExtents();
}

void CWzGsChunk::SetExtents(const OdGeExtents3d& box, CWzExtentsCalculatorData* out)
{
    m_extents = box;
    // A size of 0.0 means measured with nothing to show, which differs from kWzSizeUnknown:
    // Classify answers kNowhere for the first only.
    m_size = box.isValidExtents() ? wzExtentsSize(box) : 0.0;
    if (out && box.isValidExtents())
        out->AddExtents(box, false);
}

void CWzGsChunk::NotifyAdded(const CWzGsOffset& vertices, const CWzGsOffset& elements)
{
    // The state lives on the stack, so it is valid only while the event is being handled.
    const CWzGsChunkState state{.addedVertices = {vertices.first, vertices.count},
                                .addedElements = {elements.first, elements.count},
                                .chunk = this};
    if (CWzGsModelImpl* model = GetModel())
        model->Fire_GsChunkChanged(this, &state);
}

void CWzGsChunk::NotifyRemoved(const CWzGsOffset& elements)
{
    const CWzGsChunkState state{.removedElements = {elements.first, elements.count}, .chunk = this};
    // A null state tells listeners that nothing is left, so call this after the elements have gone
    // from the store.
    if (CWzGsModelImpl* model = GetModel())
        model->Fire_GsChunkChanged(this, IsEmpty() ? nullptr : &state);
}

// The range is ignored and the box of the whole chunk decides. For a box from 2 to 5 on the axis,
// a plane at 1 gives kAbove, one at 6 kBelow, and one at 5 kBothSides, since touching counts as
// reaching.
std::uint32_t CWzGsChunk::Classify(const CWzGsOffset&, int axis, double value, std::vector<Segment>&) const
{
    if (m_size == 0.0)
        return kNowhere;
    if (!m_extents.isValidExtents())
        return kBothSides;
    if (m_extents.minPoint()[axis] > value)
        return kAbove;
    return value > m_extents.maxPoint()[axis] ? kBelow : kBothSides;
}

bool CWzGsChunk::SelectElement(const CWzGsOffset&, CWzGsMetafileContext*)
{
    return true;
}

bool CWzGsChunk::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    return Write(stream, IdOf(m_owner), m_size) && WriteBox(stream, m_extents);
}

bool CWzGsChunk::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    double size = 0.0;
    // The order must match Serialize: owner, size, box. The size is kept only when all three
    // succeed.
    if (!Expect(stream, IdOf(m_owner)) || !Read(stream, size) || !ReadBox(stream, m_extents))
        return false;
    m_size = size;
    return true;
}
