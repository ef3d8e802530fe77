#pragma once

#include "groupedgeometry/items/WzGsSimpleItem.h"

/// What circles and arcs share: their plane, and the steps of drawing before the primitive is chosen.
class WZRENDER_EXPORT CWzGsCircularItem : public CWzGsSimpleItem
{
public:
    void TransformBy(const OdGeMatrix3d& matrix) override;
    /// Always true, but a degenerate item leaves `extents` alone.
    bool GetExtents(OdGeExtents3d& extents, const CWzView* view = nullptr,
                    const CWzGsNodeModifier* modifier = nullptr) override;

protected:
    CWzGsCircularItem() = default;
    CWzGsCircularItem(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, std::int64_t marker,
                      float drawOrder)
        : CWzGsSimpleItem(drawOrder, marker), m_center(center), m_radius(radius), m_normal(normal)
    {
    }

    bool DrawToSuitZoom(CWzGsMetafileContext* context);
    /// Of no radius: all there is of it is its center. Its size is 0, which for other items means nothing to draw.
    bool IsPoint() const { return m_radius == 0.0 && m_size == 0.0; }
    bool DrawAsPoint(CWzGsMetafileContext* context) const;

    /// Sets the extents and the size; may throw OdError.
    virtual void Measure() = 0;
    /// Draws a cheaper stand-in, when one will do.
    virtual bool DrawReduced(CWzGsMetafileContext* context) const = 0;
    virtual void DrawInFull(CWzGsMetafileContext* context) const = 0;

    OdGePoint3d m_center;
    double m_radius = 0.0;
    OdGeVector3d m_normal;
};

/// A cached circle, drawn as a point, a box, a precomputed polygon or in full as it grows on the screen.
class WZRENDER_EXPORT CWzGsCircleItem final : public CWzGsCircularItem
{
public:
    CWzGsCircleItem() = default;
    CWzGsCircleItem(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, std::int64_t marker,
                    float drawOrder)
        : CWzGsCircularItem(center, radius, normal, marker, drawOrder)
    {
    }

    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) override;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    int GetKind() const override { return kCircle; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    void Measure() override;
    bool DrawReduced(CWzGsMetafileContext* context) const override;
    void DrawInFull(CWzGsMetafileContext* context) const override;
};

/// A cached open arc, counter-clockwise about its normal from the start vector.
class WZRENDER_EXPORT CWzGsArcItem final : public CWzGsCircularItem
{
public:
    CWzGsArcItem() = default;
    CWzGsArcItem(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& startVector,
                 double sweepAngle, std::int64_t marker, float drawOrder)
        : CWzGsCircularItem(center, radius, normal, marker, drawOrder), m_startVector(startVector), m_sweep(sweepAngle)
    {
    }

    void TransformBy(const OdGeMatrix3d& matrix) override;
    bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) override;
    bool Serialize(QDataStream& stream) const override;
    bool Deserialize(QDataStream& stream) override;
    int GetKind() const override { return kArc; }
    void CalculateMemoryData(CWzMemoryReport& report) const override;

private:
    void Measure() override;
    bool DrawReduced(CWzGsMetafileContext* context) const override;
    void DrawInFull(CWzGsMetafileContext* context) const override;

    OdGeVector3d m_startVector;
    double m_sweep = 0.0;
};
