#pragma once

#include "groupedgeometry/items/WzGsSimpleItem.h"

class OdGiSelfGdiDrawable;

/// The cached frame of an object that draws itself. The drawable belongs to the entity, which outlives the item.
class WZRENDER_EXPORT CWzGsOLEItem final : public CWzGsSimpleItem
{
public:
    CWzGsOLEItem() = default;
    /// `u` and `v` span the whole frame.
    CWzGsOLEItem(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                 const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping, float drawOrder)
        : CWzGsSimpleItem(drawOrder), m_origin(origin), m_u(u), m_v(v), m_drawable(drawable), m_isDcAligned(dcAligned),
          m_allowsClipping(allowClipping)
    {
    }

    void TransformBy(const OdGeMatrix3d& matrix) override;
    /// Grows `extents`.
    bool GetExtents(OdGeExtents3d& extents, const CWzView* view = nullptr,
                    const CWzGsNodeModifier* modifier = nullptr) override;
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) override;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    int GetKind() const override { return kOLE; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_u;
    OdGeVector3d m_v;
    const OdGiSelfGdiDrawable* m_drawable = nullptr;
    bool m_isDcAligned = false;
    bool m_allowsClipping = false;
};
