#pragma once

#include "groupedgeometry/items/WzGsSimpleItem.h"
#include "gsmodel/WzGsNodeModifier.h"

/// A cached xline or ray. It has no box, and is cut to the view anew in each pass.
class WZRENDER_EXPORT CWzGsInfiniteItem final : public CWzGsSimpleItem
{
public:
    CWzGsInfiniteItem() = default;
    /// The modifier takes the two points into the cache's coordinates, and clips the line.
    CWzGsInfiniteItem(const OdGePoint3d& first, const OdGePoint3d& second, bool isXline,
                      const CWzGsNodeModifier& modifier)
        : m_first(first), m_second(second), m_isXline(isXline), m_modifier(modifier)
    {
    }

    /// Moves the points, not the modifier.
    void TransformBy(const OdGeMatrix3d& matrix) override;
    bool GetExtents(OdGeExtents3d&, const CWzView* = nullptr, const CWzGsNodeModifier* = nullptr) override
    {
        return false;
    }
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) override;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    int GetKind() const override { return kInfinite; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    OdGePoint3d m_first;
    OdGePoint3d m_second;
    bool m_isXline = false;
    CWzGsNodeModifier m_modifier;
};

/// The memory that a modifier's clip occupies; 0 without one.
std::size_t wzGetClipBytes(const CWzGsNodeModifier& modifier);
