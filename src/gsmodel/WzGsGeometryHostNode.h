#pragma once

#include "gsmodel/WzGsEntityNodeImpl.h"

#include <QScopedValueRollback>
#include <memory>

/// The node of an entity that keeps its graphics in a cache of its own, to which the owning block only refers.
/// It knows its size without drawing, and skips itself while it is smaller than a pixel.
class WZRENDER_EXPORT CWzGsGeometryHostNode : public CWzGsEntityNodeImpl
{
public:
    CWzGsGeometryHostNode(CWzGsModelImpl* model, const OdDbEntity* entity);
    ~CWzGsGeometryHostNode() override;

    /// True only while the node records itself.
    bool UseOwnerCache() const override { return m_isRecording; }
    bool DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers = nullptr,
                bool viewportDraw = true) override;
    void SetModelMatrix(const OdGeMatrix3d& matrix) override;

    void Invalidate(const CWzView* view) override;
    void MarkErased(bool erased) override;
    void ResetGraphics(bool all, const CWzView* view) override;
    void CleanData(const CWzView* view, bool all) override;
    virtual void ClearHostGeometry(const CWzView* view);

    const OdGeExtents3d& GetExtents(const CWzView* view) override;
    virtual void RecalculateExtents();
    bool HasSize() const override { return m_size > 0; }
    bool IsZeroSize() const override { return m_size == 0; }
    bool IsSizeCalculated() const override { return m_size >= 0; }
    bool HasGraphics() const override;

    void CalculateMemoryData(CWzMemoryReport& report) const override;

protected:
    /// A cache of the node's own, and the node's record inside it.
    struct OwnCache
    {
        std::unique_ptr<CWzGsData> record;
        std::unique_ptr<CWzGsGroupedGeometry> geometry;
    };

    /// The first cache holds the entity as it draws itself; a derived node may add others.
    OwnCache& AddCache();
    /// Caches and the recorder address a node's data record, so the one that belongs to a cache stands in for it
    /// while the result lives.
    [[nodiscard]] QScopedValueRollback<CWzGsData*> Present(const OwnCache& cache)
    {
        return QScopedValueRollback(m_data, cache.record.get());
    }
    /// Vectorises the entity into a cache.
    void Record(CWzGsMetafileContext* context, const OwnCache& cache);
    /// Draws a cache. Over trackers, it is squeezed into the depth that one entity of `surrounding` has.
    bool DrawOwnCache(CWzGsMetafileContext* context, const OwnCache& cache, const CWzGsGroupedGeometry* surrounding);
    void SetZeroSize();
    std::vector<StreamPart> GetStreamParts() const override;

    std::vector<OwnCache> m_caches;
    OdGeExtents3d m_extents;

private:
    class RecordingScope;

    void EmptyCaches(const CWzView* view);

    double m_size;
    bool m_isRecording = false;
};
