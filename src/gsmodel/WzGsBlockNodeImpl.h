#pragma once

#include "groupedgeometry/WzGsNodeSet.h"
#include "gsmodel/WzGsEntityNodeImpl.h"

#include <memory>

class OdDbBlockTableRecord;

/// The node of model space, of a paper space or of a block definition. Owns the cache that the block's entities are
/// recorded into, and knows which entities show the block.
class WZRENDER_EXPORT CWzGsBlockNodeImpl final : public CWzGsEntityNodeImpl
{
public:
    CWzGsBlockNodeImpl(CWzGsModelImpl* model, const OdDbBlockTableRecord* record);
    ~CWzGsBlockNodeImpl() override;

    // The children: the nodes whose recorded geometry shows this block. Not owned.
    void AddNode(CWzGsEntityNodeImpl* node);
    void RemoveNode(CWzGsEntityNodeImpl* node) { m_children.Erase(node); }
    /// Has the children recorded again, and forgets them until they are.
    void InvalidateChildren();

    bool IsContainer() const override { return true; }
    bool UseOwnerCache() const override;
    bool IsBlockMarked() const override { return m_isDrawing; }

    bool Draw(CWzGsMetafileContext* context, bool worldDraw, bool viewportDraw,
              CWzModifierTransformations* modifiers) override;
    bool DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers = nullptr,
                bool viewportDraw = true) override;
    CWzGsGroupedGeometry* GetGroupedGeometry() const override { return m_geometry.get(); }
    void CreateGraphics(CWzGsMetafileContext* context, double deviationFactor) override;
    void AddChildNode(CWzGsEntityNodeImpl* child) override;
    void SetModelMatrix(const OdGeMatrix3d& matrix) override;
    /// Numbers the block's entities from 1, bottom first, unless their numbers are current.
    void UpdateDrawOrder() override;

    bool IsGraphicsValid(const CWzView* view) const override;
    void SetGraphicsExist(const CWzView* view, bool exist) override;
    /// Keeps the cache: only the draw order is taken to have changed.
    void Invalidate(const CWzView* view) override;
    void MarkErased(bool erased) override;
    void CleanData(const CWzView* view, bool all) override;

    /// Fills the cache for the view first, when it must.
    const OdGeExtents3d& GetExtents(const CWzView* view) override;
    bool HasSize() const override;
    bool IsZeroSize() const override;
    bool IsSizeCalculated() const override { return HasSize() || IsZeroSize(); }
    bool HasGraphics() const override;

    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    const OdDbBlockTableRecord* GetRecord() const;
    bool IsCurrentSpace() const;
    void DrawAttributeDefinitions(CWzGsMetafileContext* context) const;
    void FillCache(const CWzView* view) const;

    bool m_isDrawing = false;
    std::unique_ptr<CWzGsGroupedGeometry> m_geometry;
    /// In the order of the calls, so that invalidating them queues them again in an order that memory does not decide.
    CWzGsNodeSet m_children;
};

/// Null unless the node is a block's.
inline CWzGsBlockNodeImpl* wzAsBlockNode(CWzGsNodeImpl* node)
{
    return node && node->HasFlag(kGsNodeBlock) ? static_cast<CWzGsBlockNodeImpl*>(node) : nullptr;
}
