/*
 * Builds and keeps the records of selection operations, and describes their contours as resbuf
 * lists. Create and Copy both go through Make, which picks the kind of record from the selection
 * method and decides which vertices it keeps. Create then adds what depends on the view: the space
 * and the transform. Polygon records also share a static list of ids in use, which each one enters
 * when constructed and leaves when destroyed. Entities are held in a map ordered by id, which the
 * iterator walks in place.
 */
#include "selection/WzSelectionDataImpl.h"

#include "kernel/WzView.h"
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/OdDbObject.h"
#include "selection/WzIteratorImpl.h"

#include <algorithm>

namespace
{
using CWzVertexData = CWzSelectionData::CWzVertexData;

class CWzIteratorSelData final : public CWzIteratorImpl<CWzSelectionData::Iterator, CWzSelectionDataImpl::Entities>
{
public:
    using CWzIteratorImpl::CWzIteratorImpl;

    const CWzEntityData* Get() const override { return Done() ? nullptr : &m_position->second; }
    // A miss leaves the iterator at the end, so Done() becomes true and Get() returns null.
    bool Seek(const OdDbObjectId& id) override { return MoveTo(m_container.find(id)); }
};

// The one kind that stores a non-graphical method; the setter in the base class ignores it.
class CNonGraphicData final : public CWzSelectionDataImpl
{
public:
    std::unique_ptr<qrb_resbufW> GetResbufList() const override { return nullptr; }
    NonGraphicalMethod GetNonGraphicalMethod() const override { return m_nonGraphicalMethod; }
    void SetNonGraphicalMethod(NonGraphicalMethod method) override { m_nonGraphicalMethod = method; }

private:
    NonGraphicalMethod m_nonGraphicalMethod = kNoMethod;
};

class CFenceData final : public CWzSelectionDataImpl
{
public:
    std::unique_ptr<qrb_resbufW> GetResbufList() const override
    {
        CWzResbufList list;
        AppendVertices(list);
        return list.Release();
    }
};

/// A pick is described like a fence of one vertex.
using CPickPointData = CFenceData;

/// A window or a crossing. The programming interface refers to it by an id that no other living polygon has.
class CPolygonData final : public CWzSelectionDataImpl
{
public:
    CPolygonData() : m_id(GetAvailableId()) {}
    // A copy would hold the same id, and both destructors would try to remove it from the list.
    CPolygonData(const CPolygonData&) = delete;
    CPolygonData& operator=(const CPolygonData&) = delete;
    // The search needs the same descending order that GetAvailableId keeps. The id is in the list
    // for as long as the record lives, so the search finds it.
    ~CPolygonData() override { s_usedIds.erase(std::ranges::lower_bound(s_usedIds, m_id, std::greater())); }

    int GetPolygonId() const override { return m_id; }

    std::unique_ptr<qrb_resbufW> GetResbufList() const override
    {
        CWzResbufList list;
        list.Append(WzGroupCode::kListBegin);
        list.Append(WzGroupCode::kShort, static_cast<std::int16_t>(m_id));
        AppendVertices(list);
        list.Append(WzGroupCode::kListEnd);
        return list.Release();
    }

private:
    /// Takes the free id nearest to 0.
    static int GetAvailableId()
    {
        const auto idAt = [](std::ptrdiff_t position) { return static_cast<int>(-1 - position); };
        // The list is strictly descending, so ids match their positions up to the first gap and
        // nowhere after it. With -1, -2, -4 in use, position 2 should hold -3, so -3 is inserted
        // there; an empty list gives -1. The position is computed from the element's address, so
        // the lambda must take the id by reference.
        const auto firstGap =
            std::ranges::partition_point(s_usedIds, [&](const int& id) { return id == idAt(&id - s_usedIds.data()); });
        return *s_usedIds.insert(firstGap, idAt(firstGap - s_usedIds.begin()));
    }

    /// Descending from -1.
    static inline std::vector<int> s_usedIds;

    int m_id;
};

// The vertex stands for what lies under the point along the viewing direction. Clipping at both
// ends bounds it to a segment, even in perspective; one clip plane or a perspective view leaves a
// ray. The direction runs from the target towards the viewer.
CWzVertexData VertexOf(const OdGePoint3d& point, const CWzView* view)
{
    if (!view)
        return {CWzVertexData::kInfiniteLine, point, OdGeVector3d::kZAxis};

    CWzVertexData::Type type = CWzVertexData::kInfiniteLine;
    if (view->isFrontClipped() && view->isBackClipped())
        type = CWzVertexData::kSegment;
    else if (view->isFrontClipped() || view->isBackClipped() || view->isPerspective())
        type = CWzVertexData::kRay;
    return {type, point, view->position() - view->target()};
}

// Gives a null id when the viewport cannot be opened.
OdDbObjectId SpaceOf(const CWzView& view)
{
    const OdDbObjectPtr viewport = view.viewportObjectId().openObject(OdDb::kForRead, true);
    if (!viewport)
        return {};
    return view.IsPaperSpaceOverall() ? viewport->ownerId() : viewport->database()->getModelSpaceId();
}
} // namespace

std::unique_ptr<CWzSelectionDataImpl> CWzSelectionDataImpl::Make(SelectionMethod method, Vertices vertices, bool nested)
{
    std::unique_ptr<CWzSelectionDataImpl> record;
    switch (method)
    {
    case kPickPoint:
        // Keeps the first point only. OdArray::first() throws for an empty array, where
        // std::vector::front() would be undefined.
        vertices = {OdArray<CWzVertexData>(std::move(vertices)).first()};
        record = std::make_unique<CPickPointData>();
        break;
    case kWindowPolygon:
    case kCrossingPolygon:
        record = std::make_unique<CPolygonData>();
        break;
    case kFence:
        record = std::make_unique<CFenceData>();
        break;
    default:
        // Points passed along with any other method are dropped, so such a record reports no
        // vertices.
        vertices.clear();
        record = std::make_unique<CNonGraphicData>();
    }
    record->m_method = method;
    record->m_vertices = std::move(vertices);
    record->m_isNested = nested;
    return record;
}

std::unique_ptr<CWzSelectionDataImpl> CWzSelectionDataImpl::Create(SelectionMethod method,
                                                                   const OdGePoint3dArray& points, const CWzView* view,
                                                                   bool nested, NonGraphicalMethod nonGraphicalMethod)
{
    Vertices vertices;
    vertices.reserve(points.size());
    for (const OdGePoint3d& point : points)
        vertices.push_back(VertexOf(point, view));

    auto record = Make(method, std::move(vertices), nested);
    // Takes effect only if Make chose CNonGraphicData.
    record->SetNonGraphicalMethod(nonGraphicalMethod);
    if (view)
    {
        // Without a view, the space id stays null and the transform reads as the identity.
        record->m_spaceId = SpaceOf(*view);
        record->SetTransform(view->getWorldToEyeTransform());
    }
    return record;
}

std::unique_ptr<CWzSelectionDataImpl> CWzSelectionDataImpl::Copy(const CWzSelectionData* source, bool nested)
{
    // `nested` is ignored here: a record made from nothing is never nested.
    if (!source)
        return Make(kNonGraphic, {}, false);
    const CWzVertexData* vertices = source->GetVertices();
    // A source without vertices gives null and a count of 0, which makes an empty range. A copied
    // polygon gets an id of its own.
    return Make(source->GetSelectionMethod(), Vertices(vertices, vertices + source->GetVertexCount()), nested);
}

void CWzSelectionDataImpl::SetTransform(const OdGeMatrix3d& transform)
{
    // Assigning in place keeps references from an earlier GetTransform() valid once a transform is
    // stored; they then see the new value.
    if (m_transform)
        *m_transform = transform;
    else
        m_transform = std::make_unique<OdGeMatrix3d>(transform);
}

std::unique_ptr<CWzSelectionData::Iterator> CWzSelectionDataImpl::CreateIterator() const
{
    return std::make_unique<CWzIteratorSelData>(m_entities);
}

CEntityData& CWzSelectionDataImpl::AddEntity(CEntityData entity)
{
    // Taken before the entity is handed over, so that the key does not depend on an object that
    // may have been moved from.
    const OdDbObjectId id = entity.GetId();
    // The hint at the end gives constant time for ascending ids. If the id is already present,
    // try_emplace changes nothing and returns the existing element.
    return m_entities.try_emplace(m_entities.end(), id, std::move(entity))->second;
}

// If the id is already present, the existing record is returned and the node is destroyed with the
// parameter. The node must not be empty, since insert would then return end(), which is
// dereferenced here.
CEntityData& CWzSelectionDataImpl::AdoptEntity(Entities::node_type entity)
{
    return m_entities.insert(m_entities.end(), std::move(entity))->second;
}

void CWzSelectionDataImpl::AppendVertices(CWzResbufList& list) const
{
    for (const CWzVertexData& vertex : m_vertices)
    {
        list.Append(WzGroupCode::kListBegin);
        list.Append(WzGroupCode::kShort, std::int32_t(vertex.type));
        list.Append(WzGroupCode::kPoint3d, vertex.point);
        // The direction is left out when it points along +Z, whatever its length: (0,0,5) is
        // omitted, (0,0,-1) is written. The zero check comes first because a zero vector has no
        // direction to compare.
        if (vertex.viewDirection.isZeroLength() || !vertex.viewDirection.isCodirectionalTo(OdGeVector3d::kZAxis))
            list.Append(WzGroupCode::kPoint3d, OdGePoint3d::kOrigin + vertex.viewDirection);
        list.Append(WzGroupCode::kListEnd);
    }
}
