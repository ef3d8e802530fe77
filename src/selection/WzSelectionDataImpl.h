#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "selection/WzEntityDataImpl.h"

#include <map>
#include <memory>
#include <vector>

class CWzView;

/// The record of one selection operation, owned by its set: the contour, if there was one, and the entities that the
/// operation added. The kinds of record differ in how they describe the contour.
class CWzSelectionDataImpl : public CWzSelectionData
{
public:
    using Entities = std::map<OdDbObjectId, CEntityData>;
    using Vertices = std::vector<CWzVertexData>;

    /// Throws OdError_InvalidIndex for a pick without a point.
    static std::unique_ptr<CWzSelectionDataImpl> Create(SelectionMethod method, const OdGePoint3dArray& points,
                                                        const CWzView* view, bool nested,
                                                        NonGraphicalMethod nonGraphicalMethod);
    /// The same method and contour, and nothing else. Null gives a record without a contour.
    static std::unique_ptr<CWzSelectionDataImpl> Copy(const CWzSelectionData* source, bool nested);

    SelectionMethod GetSelectionMethod() const final { return m_method; }
    int GetPolygonId() const override { return 0; }
    std::uint64_t GetVertexCount() const final { return m_vertices.size(); }
    const CWzVertexData* GetVertices() const final { return m_vertices.empty() ? nullptr : m_vertices.data(); }
    bool IsNestedEntSelect() const final { return m_isNested; }
    const OdDbObjectId& GetSpaceId() const final { return m_spaceId; }
    NonGraphicalMethod GetNonGraphicalMethod() const override { return kNoMethod; }
    void SetNonGraphicalMethod(NonGraphicalMethod) override {}
    void SetTransform(const OdGeMatrix3d& transform) final;
    const OdGeMatrix3d& GetTransform() const final { return m_transform ? *m_transform : OdGeMatrix3d::kIdentity; }

    std::uint64_t GetEntityCount() const final { return m_entities.size(); }
    std::unique_ptr<Iterator> CreateIterator() const final;
    const Entities& GetEntities() const { return m_entities; }
    /// Keeps the record that it has of the same entity. Constant time while ids ascend.
    CEntityData& AddEntity(CEntityData entity);
    /// Takes over a record with the node that holds it, from a map of the same kind.
    CEntityData& AdoptEntity(Entities::node_type entity);
    void RemoveEntity(const OdDbObjectId& id) { m_entities.erase(id); }

protected:
    void AppendVertices(CWzResbufList& list) const;

private:
    static std::unique_ptr<CWzSelectionDataImpl> Make(SelectionMethod method, Vertices vertices, bool nested);

    SelectionMethod m_method = kNonGraphic;
    bool m_isNested = false;
    Vertices m_vertices;
    Entities m_entities;
    OdDbObjectId m_spaceId;
    /// Null stands for the identity. Only an operation in a view has a transform, and a set built id by id holds a
    /// record for each id, so most records keep none.
    std::unique_ptr<OdGeMatrix3d> m_transform;
};
