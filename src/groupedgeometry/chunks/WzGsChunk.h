#pragma once

#include "common/WzExport.h"
#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsExtentsSize.h"
#include "groupedgeometry/WzGsOffset.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <cstdint>
#include <vector>

class CWzExtentsCalculatorData;
class CWzGsDrawOrderReplay;
class CWzGsGroupedGeometryItem;
class CWzGsMetafileContext;
class CWzGsModelImpl;
class CWzModifierTransformations;
class CWzView;
class QDataStream;

/// A store of primitives of one kind, from many entities, inside a grouped geometry item, which owns it.
/// Entities address their share by ranges, which stay valid when others are removed.
class WZRENDER_EXPORT CWzGsChunk
{
public:
    /// Where elements lie relative to a plane across an axis. The values are bits.
    enum Side : std::uint32_t
    {
        kNowhere = 0,
        kBelow = 1,
        kAbove = 2,
        kBothSides = 3
    };
    struct Segment
    {
        std::uint32_t side;
        CWzGsOffset range;
    };

    explicit CWzGsChunk(CWzGsGroupedGeometryItem* owner);
    virtual ~CWzGsChunk();
    CWzGsChunk(const CWzGsChunk&) = delete;
    CWzGsChunk& operator=(const CWzGsChunk&) = delete;

    /// The live chunk that a stream id names, or null.
    static CWzGsChunk* FromStreamId(std::uint64_t id);

    CWzGsGroupedGeometryItem* GetOwnerItem() const { return m_owner; }
    double GetSize() const { return m_size; }
    const OdGeExtents3d& GetExtents() const { return m_extents; }

    virtual bool IsChildData() const { return false; }
    virtual bool IsIndexed() const { return false; }
    virtual bool IsEmpty() const = 0;
    /// Whether a range holds xlines or rays, so that no box says where it shows.
    virtual bool IsInfinite(const CWzGsOffset&) const { return false; }
    /// Whether a range, listed in the draw list among those of other entities, draws as it does on its own: its
    /// primitives need nothing of their entity but the traits of their item.
    virtual bool DrawsListedAsAlone(const CWzGsOffset&) const { return false; }

    /// The draw list collects the ranges that a culled pass is to draw. `area` is the box of the record that lists
    /// the range, in the cache's 2D plane; invalid when not known.
    virtual void AddToDrawList(const CWzGsOffset& range, const OdGeExtents2d& area) = 0;
    virtual void ClearDrawList() = 0;
    virtual bool HasDrawList() const = 0;
    virtual bool Draw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly) = 0;
    virtual bool DrawElement(CWzGsMetafileContext* context, const CWzGsOffset& range) = 0;
    /// For a replay in draw order: lists what Draw would draw as steps of one draw order each, at positions of the
    /// chunk's own choosing; DrawPart then draws the positions of one piece.
    virtual void ListDrawOrder(CWzGsMetafileContext* context, CWzGsDrawOrderReplay& replay, bool drawListOnly) = 0;
    virtual bool DrawPart(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool drawListOnly,
                          const CWzGsOffset& part) = 0;

    /// True when something changed.
    virtual bool RemoveElements(const CWzGsOffset& range) = 0;
    /// False when the range has nothing to measure. `view` may be null.
    virtual bool AddElementExtents(const CWzView* view, CWzExtentsCalculatorData* out, const CWzGsOffset& range) = 0;
    /// Makes what was appended drawable.
    virtual void Assemble(const CWzView* view) = 0;
    /// Maps a freshly recorded range's part number to number * scale + offset.
    virtual void CorrectDrawOrder(const CWzGsOffset& range, double offset, double scale) = 0;
    /// Replaces the integer part of a range's draw-order values.
    virtual void SetDrawOrder(const CWzGsOffset& range, std::uint32_t order) = 0;
    /// Computes the size and the extents, and adds those to `out` when given.
    virtual void UpdateExtents(CWzExtentsCalculatorData* out, const CWzView* view) = 0;
    /// The sides of a plane that a range reaches. A kind that can cut its ranges also appends the pieces.
    virtual std::uint32_t Classify(const CWzGsOffset& range, int axis, double value,
                                   std::vector<Segment>& segments) const;
    /// Whether a range would show anything.
    virtual bool SelectElement(const CWzGsOffset& range, CWzGsMetafileContext* context);

    virtual bool Serialize(QDataStream& stream) const;
    virtual bool Deserialize(QDataStream& stream);
    virtual void Clear() = 0;
    virtual void CalculateMemoryData(CWzMemoryReport& report) const = 0;

protected:
    /// Null for a cache without a model.
    CWzGsModelImpl* GetModel() const;
    /// Also invalidates those of the item and of the cache.
    void InvalidateExtents();
    /// Takes a measured box, which is invalid when there was nothing to measure, and adds it to `out` when given.
    void SetExtents(const OdGeExtents3d& box, CWzExtentsCalculatorData* out);
    void NotifyAdded(const CWzGsOffset& vertices, const CWzGsOffset& elements);
    void NotifyRemoved(const CWzGsOffset& elements);

    double m_size = kWzSizeUnknown;
    OdGeExtents3d m_extents;

private:
    CWzGsGroupedGeometryItem* m_owner;
};
