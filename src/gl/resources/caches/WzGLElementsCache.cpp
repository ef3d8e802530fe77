/*
 * Turns vertices and index lists into one grouped data record and draws ranges of it. A fill
 * method puts the vertices into a primitive buffer, the derived class collects elements, and Build
 * hands these to Assemble, which consumes the buffer. Draw then goes through DrawRange to the draw
 * context. The indexed version lays its lists end to end by colour key and remembers where each
 * begins.
 */
#include "gl/resources/caches/WzGLElementsCache.h"

#include "groupedgeometry/WzGsGroupedData.h"
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"
#include "gsmodel/WzGsModelImpl.h"
#include "sdk/gi/OdGiShellData.h"
#include "views/context/WzGsMetafileContext.h"

std::unique_ptr<CWzGsGroupedData> wzAssembleGroupedData(CWzGsPrimitiveBuffer& buffer, const CWzGsModelImpl* model)
{
    auto data = std::make_unique<CWzGsGroupedData>(model ? model->GetGsGroupedDataManager() : nullptr);
    data->Assemble(CWzGsGroupedData::PendingMap{{OdDbObjectIdArray(), &buffer}}, nullptr, buffer.HasColors(),
                   buffer.HasNormals(), false);
    return data;
}

CWzGLElementsCache::CWzGLElementsCache() = default;

CWzGLElementsCache::~CWzGLElementsCache() = default;

void CWzGLElementsCache::FillVertexData(const OdGePoint3d* points, int count, const OdGiVertexData* vertexData,
                                        const OdGeVector3d& normal)
{
    Fill(points, count, vertexData, std::vector<CWzVector3d>(count, wzUnitNormal(normal)).data());
}

void CWzGLElementsCache::FillVertexDataWithNormals(const OdGePoint3d* points, int count,
                                                   const OdGiVertexData* vertexData)
{
    std::vector<CWzVector3d> normals;
    // Without given normals the vector stays empty and Fill gets null, so the vertices are added
    // without normals.
    if (const OdGeVector3d* given = vertexData ? vertexData->normals() : nullptr)
        std::transform(given, given + count, std::back_inserter(normals), wzUnitNormal);
    Fill(points, count, vertexData, normals.empty() ? nullptr : normals.data());
}

void CWzGLElementsCache::Fill(const OdGePoint3d* points, int count, const OdGiVertexData* vertexData,
                              const CWzVector3d* normals)
{
    const std::vector<std::uint32_t> colours = wzOpaqueColours(count, vertexData ? vertexData->trueColors() : nullptr);
    m_buffer = std::make_unique<CWzGsPrimitiveBuffer>();
    m_buffer->AddVertices(count, points, normals, 0.0f, colours.empty() ? nullptr : colours.data());
}

void CWzGLElementsCache::Assemble(const std::vector<std::uint32_t>& elements)
{
    // Dropped first, so that a Build without fresh vertices leaves IsBuilt false instead of
    // keeping the old record.
    m_data.reset();
    const std::unique_ptr<CWzGsPrimitiveBuffer> buffer = std::move(m_buffer);
    if (!buffer)
        return;
    buffer->AddIndices(elements.size(), elements.data(), CWzGsMetafileContext::kNoMarker, false);
    buffer->SetPrimitiveKind(m_kind == kLines ? kWzLines : kWzTriangles);
    // The draw context must be set before Build, because the model is read from it here.
    m_data = wzAssembleGroupedData(*buffer, m_context->GetWzGsModelImpl());
}

void CWzGLElementsCache::DrawRange(const CWzGsOffset& range)
{
    if (m_data && m_data->GetSlotCount() > 0)
        m_context->DrawGroupedData(*m_data, range, false, m_extents, nullptr);
}

void CWzGLElementsCacheIndexed::Build()
{
    std::vector<std::uint32_t> all;
    for (const auto& [key, elements] : m_elements)
    {
        // With 6 elements under key 1 and 3 under key 3, the ranges are {0, 6} and {6, 3}. The
        // start is read before the insert; after it, the range would begin behind its own
        // elements.
        m_ranges[key] = {all.size(), elements.size()};
        all.insert(all.end(), elements.begin(), elements.end());
    }
    Assemble(all);
}

void CWzGLElementsCacheIndexed::Draw(bool useKeyColours)
{
    for (const auto& [key, range] : m_ranges)
    {
        if (useKeyColours)
            m_context->GetWzGsTraitsCalculator().SA_setColor(key);
        DrawRange(range);
    }
}
