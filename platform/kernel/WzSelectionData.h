#pragma once

#include "kernel/WzResbuf.h"
#include "sdk/db/OdDbFullSubentPath.h"
#include "sdk/ge/OdGeVector3d.h"

#include <cstdint>
#include <memory>

class OdGeMatrix3d;
class OdRxClass;

/// Walks a part of a selection set. A new one stands on the first item. It is good until that part changes.
template <class Item, class Key = Item>
class TWzSelectionIterator
{
public:
    virtual ~TWzSelectionIterator() = default;

    virtual void Start() = 0;
    virtual void Next() = 0;
    virtual bool Done() const = 0;
    /// Null when done.
    virtual const Item* Get() const = 0;
    /// Ends up done when there is no such item.
    virtual bool Seek(const Key& key) = 0;
};

/// One member of a selection set: a top-level entity, and the paths of what is selected in it. An entity that is
/// selected as a whole has one path, without a subentity.
class CWzEntityData
{
public:
    using Iterator = TWzSelectionIterator<OdDbFullSubentPath>;

    /// Why the entity is in the set.
    enum Flags : std::uint32_t
    {
        kNoFlags = 0,
        kPicked = 0x1,
        kGroupMember = 0x2,
        kHatchBoundary = 0x4,
        kClippedViewport = 0x8, ///< Its clip boundary was picked.
    };

    virtual ~CWzEntityData() = default;

    virtual const OdDbObjectId& GetId() const = 0;
    // These three are as they were when the entity was selected.
    virtual const OdDbObjectId& GetLayerId() const = 0;
    virtual std::uint64_t GetDrawOrder() const = 0;
    virtual OdRxClass* GetClass() const = 0;
    virtual Flags GetFlags() const = 0;
    /// Counts the set's additions; -1 outside a set.
    virtual int GetIndex() const = 0;

    virtual std::uint64_t SubentGetLength() const = 0;
    /// Refuses a path that is there already, or that a longer one extends.
    virtual bool SubentAdd(const OdDbFullSubentPath& path) = 0;
    virtual bool SubentRemove(const OdDbFullSubentPath& path) = 0;
    virtual std::unique_ptr<Iterator> CreateIterator() const = 0;

    // With the paths of another record; false when one of them was refused.
    virtual bool MergeSubent(const CWzEntityData& other) = 0;
    virtual bool SubentRemove(const CWzEntityData& other) = 0;
    virtual bool SubentToggle(const CWzEntityData& other) = 0;
};

/// One selection operation: how it was made, and the entities that it added to the set.
class CWzSelectionData
{
public:
    using Iterator = TWzSelectionIterator<CWzEntityData, OdDbObjectId>;

    enum SelectionMethod : std::int32_t
    {
        kNonGraphic = 0,
        kPickPoint = 1,
        kWindowPolygon = 2,
        kCrossingPolygon = 3,
        kFence = 4,
        kNonGraphicSubentity = 5,
    };

    enum NonGraphicalMethod : std::int32_t
    {
        kNoMethod = 0,
        kAll = 1,
        kLast = 2,
        kGroup = 3,
        kPrevious = 4,
        kById = 5,
    };

    /// A point of the contour, and how far the line of sight through it reaches.
    struct CWzVertexData
    {
        enum Type : std::int16_t
        {
            kInfiniteLine = 0,
            kRay = 1,
            kSegment = 2,
        };

        Type type = kInfiniteLine;
        OdGePoint3d point;
        OdGeVector3d viewDirection;
    };

    virtual ~CWzSelectionData() = default;

    virtual SelectionMethod GetSelectionMethod() const = 0;
    /// The contour as the programming interface describes it; null when there is none.
    virtual std::unique_ptr<qrb_resbufW> GetResbufList() const = 0;
    /// Negative for a window or a crossing, else 0.
    virtual int GetPolygonId() const = 0;
    virtual std::uint64_t GetVertexCount() const = 0;
    /// Null when there are none.
    virtual const CWzVertexData* GetVertices() const = 0;
    virtual std::uint64_t GetEntityCount() const = 0;
    virtual bool IsNestedEntSelect() const = 0;
    /// The block in which the selection was made; null when no view took part.
    virtual const OdDbObjectId& GetSpaceId() const = 0;
    /// In ascending order of ids.
    virtual std::unique_ptr<Iterator> CreateIterator() const = 0;
    virtual NonGraphicalMethod GetNonGraphicalMethod() const = 0;
    virtual void SetNonGraphicalMethod(NonGraphicalMethod method) = 0;
    /// From the world to the eye of the view.
    virtual void SetTransform(const OdGeMatrix3d& transform) = 0;
    virtual const OdGeMatrix3d& GetTransform() const = 0;
};
