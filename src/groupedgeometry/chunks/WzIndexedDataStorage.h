#pragma once

#include "groupedgeometry/WzGsGroupedData.h"
#include "groupedgeometry/chunks/WzGsChunk.h"
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"

#include <memory>
#include <optional>
#include <span>

/// The base of the chunks that keep vertices and indices; a range counts positions in the index array.
///
/// Appended primitives wait in one pending buffer, marked off by entity path, until Assemble merges them into the
/// grouped data: an entity's draw-order values can be worked out only when it is complete.
class WZRENDER_EXPORT CWzIndexedDataStorage : public CWzGsChunk
{
public:
    /// What the driver draws in one call, and never more than suits 16-bit indices.
    static std::size_t GetVertexLimit();
    static std::size_t GetIndexLimit();
    std::size_t GetVertexRoom() const;
    std::size_t GetIndexRoom() const;

    /// Appends primitives over the vertices of `source`, which are stored once for consecutive calls with one batch
    /// id. Returns null, storing nothing, when they do not fit but would fit an empty chunk.
    const CWzGsPrimitiveBuffer* AppendBatch(const CWzGsEntityPath& path, const CWzGsPrimitiveBuffer& source,
                                            WZ_PRIMITIVE_DATA_TYPE kind, std::span<const std::uint32_t> indices,
                                            std::int64_t marker);
    void AppendPoint(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, const OdGePoint3d& point,
                     const OdGeVector3d* normal, float orderValue, std::int64_t marker, const OdCmEntityColor* color);
    /// Appends a polyline as separate segments.
    void AppendStripe(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node, std::size_t count,
                      const OdGePoint3d* points, const OdGeVector3d* normals, float orderValue, std::int64_t marker,
                      const OdCmEntityColor* colors);
    void DropPendingBuffers(const CWzGsEntityNodeImpl* node);

    CWzGsGroupedData& GetGroupedData() { return m_data; }
    const CWzGsGroupedData& GetGroupedData() const { return m_data; }
    /// The box of the vertices that a range uses; invalid when it uses none.
    OdGeExtents3d MeasureRange(const CWzGsOffset& range) const;

    /// Grows extents that are known.
    virtual void AddExtents(const OdGeExtents3d& box);
    /// The number of indices per primitive.
    virtual int GetPrimitiveType() const = 0;

    bool IsIndexed() const override { return true; }
    bool DrawsListedAsAlone(const CWzGsOffset&) const override { return true; }
    bool IsEmpty() const override { return m_data.GetIndexCount() == 0 && !m_pending; }
    void AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area) override;
    void ClearDrawList() override;
    bool HasDrawList() const override { return m_data.HasDrawList(); }
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly) override;
    bool DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range) override;
    /// Positions in the index array, or in the draw list; a step holds whole primitives, or whole strips.
    void ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay, bool drawListOnly) override;
    bool DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly,
                  const CWzGsOffset& part) override;
    bool RemoveElements(const CWzGsOffset& range) override;
    bool AddElementExtents(const CWzView* view, CWzExtentsCalculatorData* out, const CWzGsOffset& range) override;
    void Assemble(const CWzView* view) override;
    /// Nothing to do: Assemble corrects the values.
    void CorrectDrawOrder(const CWzGsOffset&, double, double) override {}
    void SetDrawOrder(const CWzGsOffset& range, std::uint32_t order) override { m_data.SetDrawOrder(range, order); }
    void UpdateExtents(CWzExtentsCalculatorData* out, const CWzView* view) override;
    std::uint32_t Classify(const CWzGsOffset& range, int axis, double value,
                           std::vector<Segment>& segments) const override;
    /// Both fail while data is pending.
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    void Clear() override;
    void CalculateMemoryData(CWzMemoryReport& report) const override;

    /// Classify gives a segment of its own only to a run of at least this many primitives on one side.
    static constexpr std::uint64_t kMinRunLength = 50;

protected:
    struct Pending
    {
        CWzGsPrimitiveBuffer buffer;
        std::vector<CWzGsPendingRun> runs;
        /// The batch whose vertices the last run ends with.
        std::optional<std::uint32_t> batchId;
    };

    CWzIndexedDataStorage(CWzGsGroupedGeometryItem* owner, bool withColors, bool withNormals);

    virtual const wchar_t* GetDrawTimerLabel() const = 0;
    virtual void ReportMemory(CWzMemoryReport& report, std::size_t extraBytes) const = 0;

    /// Everything added to the buffer between these two calls belongs to `path`.
    Pending& BeginAppend(const CWzGsEntityPath& path, CWzGsEntityNodeImpl* node);
    void EndAppend(std::size_t vertexCount, std::size_t indexCount);
    std::uint32_t GetSideOfVertex(std::uint32_t slot, int axis, double value) const;

private:
    void DiscardPending();
    bool PrepareToDraw(CWzGsMetafileContext* context);
    /// Whether drawing the draw list draws the list's own copy of the indices rather than the chunk's.
    bool UsesListedCopy(bool drawListOnly);
    void DrawRange(CWzGsMetafileContext* context, const CWzGsOffset& range, bool useDrawList,
                   CWzModifierTransformations* modifiers);
    /// The part of the chunk's box that the listed records cover: a renderer decides by it how to transform what
    /// it draws, and one far entity in the chunk must not decide for the near ones that are listed without it.
    OdGeExtents3d GetListedExtents() const;

    std::unique_ptr<Pending> m_pending;
    std::uint64_t m_pendingVertexCount = 0;
    std::uint64_t m_pendingIndexCount = 0;
    CWzGsGroupedData m_data;
    /// The union of the listed records' boxes in the cache's 2D plane, which counts only while every listed record
    /// had a box.
    OdGeExtents2d m_listedArea;
    bool m_isListedAreaKnown = true;
    bool m_withColors;
    bool m_withNormals;
};
