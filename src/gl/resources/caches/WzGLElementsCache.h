#pragma once

#include "common/WzExport.h"
#include "groupedgeometry/WzGsOffset.h"

#include <map>
#include <memory>
#include <vector>

class CWzGsGroupedData;
class CWzGsMetafileContext;
class CWzGsModelImpl;
class CWzGsPrimitiveBuffer;
class OdGeExtents3d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiVertexData;
struct CWzVector3d;

/// A record that belongs to no entity. It is registered with the model, if there is one, and may outlive it.
std::unique_ptr<CWzGsGroupedData> wzAssembleGroupedData(CWzGsPrimitiveBuffer& buffer, const CWzGsModelImpl* model);

/// The faces of one shell as a grouped data record, so that they are drawn by the same road as a cached chunk.
/// Give it a draw context, vertices and elements, which are indices of those vertices; Build once; then Draw.
class WZRENDER_EXPORT CWzGLElementsCache
{
public:
    /// GL's numbers for these modes.
    static constexpr std::uint32_t kLines = 1;
    static constexpr std::uint32_t kTriangles = 4;

    virtual ~CWzGLElementsCache();

    /// Neither is owned, and both must be set again before a later pass draws.
    void SetDrawContext(CWzGsMetafileContext* context) { m_context = context; }
    void SetExtents(const OdGeExtents3d* extents) { m_extents = extents; }
    void SetPrimitiveKind(std::uint32_t kind) { m_kind = kind; }

    /// Gives every vertex the one normal.
    void FillVertexData(const OdGePoint3d* points, int count, const OdGiVertexData* vertexData,
                        const OdGeVector3d& normal);
    void FillVertexDataWithNormals(const OdGePoint3d* points, int count, const OdGiVertexData* vertexData);
    virtual void AddColoredElement(std::uint32_t element, std::uint16_t key) {}
    virtual void AddElement(std::uint32_t element) {}

    /// Uses the vertex data up.
    virtual void Build() = 0;
    bool IsBuilt() const { return m_data != nullptr; }
    virtual void Draw(bool useKeyColours) = 0;

protected:
    CWzGLElementsCache();

    void Assemble(const std::vector<std::uint32_t>& elements);
    void DrawRange(const CWzGsOffset& range);

    CWzGsMetafileContext* m_context = nullptr;

private:
    void Fill(const OdGePoint3d* points, int count, const OdGiVertexData* vertexData, const CWzVector3d* normals);

    std::unique_ptr<CWzGsGroupedData> m_data;
    std::unique_ptr<CWzGsPrimitiveBuffer> m_buffer;
    const OdGeExtents3d* m_extents = nullptr;
    std::uint32_t m_kind = kTriangles;
};

/// Draws all its elements as one range.
class WZRENDER_EXPORT CWzGLElementsCacheSimple : public CWzGLElementsCache
{
public:
    void AddElement(std::uint32_t element) override { m_elements.push_back(element); }
    void Build() override { Assemble(m_elements); }
    void Draw(bool) override { DrawRange({0, m_elements.size()}); }

private:
    std::vector<std::uint32_t> m_elements;
};

/// Draws one range for each colour index, in ascending order.
class WZRENDER_EXPORT CWzGLElementsCacheIndexed : public CWzGLElementsCache
{
public:
    void AddColoredElement(std::uint32_t element, std::uint16_t key) override { m_elements[key].push_back(element); }
    void Build() override;
    void Draw(bool useKeyColours) override;

private:
    std::map<std::uint16_t, std::vector<std::uint32_t>> m_elements;
    std::map<std::uint16_t, CWzGsOffset> m_ranges;
};
