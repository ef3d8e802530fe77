#pragma once

#include "common/WzExport.h"
#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsExtentsSize.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <cstdint>

class CWzGsMetafileContext;
class CWzGsNodeModifier;
class CWzModifierTransformations;
class CWzSimpleDataStorage;
class CWzView;
class OdGeMatrix3d;
class QDataStream;

/// One primitive that the cache keeps whole rather than as vertices, so that it is drawn to suit the zoom.
/// The recorder builds a prototype and transforms it; a simple chunk owns the copy.
/// The view and modifier arguments serve only the child item, whose instances each have their own draw order.
class WZRENDER_EXPORT CWzGsSimpleItem
{
public:
    /// The numbers are those of the cache stream.
    enum Kind : std::int32_t
    {
        kText = 2,
        kArc = 3,
        kCircle = 4,
        kChild = 5,
        kImage = 6,
        kOLE = 7,
        kInfinite = 8
    };

    virtual ~CWzGsSimpleItem() = default;
    CWzGsSimpleItem& operator=(const CWzGsSimpleItem&) = delete;

    /// Moves the geometry but not the extents, so it is for prototypes.
    virtual void TransformBy(const OdGeMatrix3d& matrix) = 0;
    /// Measures the item when needed; false when it has no box.
    virtual bool GetExtents(OdGeExtents3d& extents, const CWzView* view = nullptr,
                            const CWzGsNodeModifier* modifier = nullptr) = 0;

    virtual void SetDrawOrder(float value, CWzGsNodeModifier* modifier = nullptr);
    virtual float GetDrawOrder(const CWzGsNodeModifier* modifier = nullptr) const;
    /// Maps the recorded part number to number * scale + offset; only the first call counts.
    virtual void CorrectDrawOrder(double offset, double scale, CWzGsNodeModifier* modifier = nullptr);
    /// Replaces the integer part of a corrected value.
    virtual void SetDrawOrderIndex(std::uint64_t order, CWzGsNodeModifier* modifier = nullptr);

    /// True when the item counts as drawn.
    virtual bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers) = 0;

    virtual void SetGsMarker(const std::int64_t& marker) { m_marker = marker; }
    virtual std::int64_t GetGsMarker() const { return m_marker; }

    virtual bool Serialize(QDataStream& stream) const;
    virtual bool Deserialize(QDataStream& stream);
    virtual int GetKind() const = 0;
    virtual void CalculateMemoryData(CWzMemoryReport& report) const = 0;

    /// As last measured.
    const OdGeExtents3d& GetStoredExtents() const { return m_extents; }
    double GetSize() const { return m_size; }

    CWzSimpleDataStorage* GetOwnerChunk() const { return m_owner; }
    void SetOwnerChunk(CWzSimpleDataStorage* owner) { m_owner = owner; }

protected:
    static constexpr std::int64_t kNoMarker = -1;

    explicit CWzGsSimpleItem(float drawOrder = 0.0F, std::int64_t marker = kNoMarker)
        : m_drawOrder(drawOrder), m_marker(marker)
    {
    }
    CWzGsSimpleItem(const CWzGsSimpleItem&) = default;

    /// Makes the extents and the size those of a parallelogram.
    void MeasureFrame(const OdGePoint3d& origin, const OdGeVector3d& width, const OdGeVector3d& height);

    double m_size = kWzSizeUnknown;
    OdGeExtents3d m_extents;
    bool m_isCorrected = false;
    float m_drawOrder;
    std::int64_t m_marker;

private:
    CWzSimpleDataStorage* m_owner = nullptr;
};
