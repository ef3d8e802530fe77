#pragma once

#include "groupedgeometry/items/WzGsSimpleItem.h"

class CWzGsEntityNodeImpl;
class CWzGsNodeModifierList;

/// A reference to a nested node that has a cache of its own, such as a block. The child chunk keeps its instances.
class WZRENDER_EXPORT CWzGsChildItem final : public CWzGsSimpleItem
{
public:
    explicit CWzGsChildItem(CWzGsEntityNodeImpl* node = nullptr, float drawOrder = 0.0F)
        : CWzGsSimpleItem(drawOrder), m_node(node)
    {
    }

    /// Not owned; null once the last instance is removed.
    CWzGsEntityNodeImpl* GetNode() const { return m_node; }
    void ForgetNode() { m_node = nullptr; }
    /// Whether the node holds xlines or rays.
    bool HasInfiniteGeometry() const;
    void SetDrawOrderScale(double scale) { m_drawOrderScale = scale; }

    /// Takes the node's extents when they may have changed; false when it has nothing to show.
    bool RefreshExtents(const CWzView* view);
    /// The extents last taken, as one instance shows them. False when its clip leaves nothing.
    bool GetInstanceExtents(OdGeExtents3d& extents, const CWzGsNodeModifier* modifier) const;

    void TransformBy(const OdGeMatrix3d&) override {}
    /// An invalid box stands for a node without bounds.
    bool GetExtents(OdGeExtents3d& extents, const CWzView* view = nullptr,
                    const CWzGsNodeModifier* modifier = nullptr) override;
    void SetDrawOrder(float value, CWzGsNodeModifier* modifier = nullptr) override;
    float GetDrawOrder(const CWzGsNodeModifier* modifier = nullptr) const override;
    void CorrectDrawOrder(double offset, double scale, CWzGsNodeModifier* modifier = nullptr) override;
    void SetDrawOrderIndex(std::uint64_t order, CWzGsNodeModifier* modifier = nullptr) override;
    /// Draws the instances that `modifiers` lists, and leaves there those that were drawn in full.
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) override;
    /// Has the node note in the active node status whether, and in which colour, it would show.
    bool CheckVisibility(CWzGsMetafileContext* context) const;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    int GetKind() const override { return kChild; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    bool DrawInstances(CWzGsMetafileContext* context, CWzModifierTransformations& modifiers) const;
    bool CanDrawInstancesAtOnce(const CWzGsMetafileContext* context, std::size_t count) const;

    CWzGsEntityNodeImpl* m_node;
    double m_drawOrderScale = 1.0;
};
