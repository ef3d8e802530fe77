#pragma once

#include "groupedgeometry/spatial/WzSpatialBucket.h"
#include "kernel/WzSpatialShape2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

class CWzView;

/// A rectangular query region, its border included.
class CWzSpatialBox2d final : public CWzSpatialShape2d
{
public:
    explicit CWzSpatialBox2d(const OdGeExtents2d& box) : CWzSpatialBox2d(box, box) {}
    /// Contains what lies in `box`, and meets what comes into `reach`, a box around it: so that a box a hair outside
    /// is still visited, though never taken to lie inside.
    CWzSpatialBox2d(const OdGeExtents2d& box, const OdGeExtents2d& reach)
        : m_min(box.minPoint()), m_max(box.maxPoint()), m_reachMin(reach.minPoint()), m_reachMax(reach.maxPoint())
    {
    }

    bool Contains(const OdGeExtents2d& box) const override
    {
        return box.minPoint().x >= m_min.x && box.minPoint().y >= m_min.y && box.maxPoint().x <= m_max.x &&
               box.maxPoint().y <= m_max.y;
    }
    bool Intersects(const OdGeExtents2d& box) const override
    {
        return box.minPoint().x <= m_reachMax.x && box.minPoint().y <= m_reachMax.y &&
               box.maxPoint().x >= m_reachMin.x && box.maxPoint().y >= m_reachMin.y;
    }

private:
    OdGePoint2d m_min;
    OdGePoint2d m_max;
    OdGePoint2d m_reachMin;
    OdGePoint2d m_reachMax;
};

/// Receives the records that a query finds.
template <class T>
class CWzSpatialContext2d
{
public:
    static constexpr double kNoLimit = -1.0;

    /// In a tree node smaller than a limit, the first record that the visitor accepts stands for all of them.
    explicit CWzSpatialContext2d(double firstLimit = kNoLimit, double secondLimit = kNoLimit)
        : m_firstLimit(firstLimit), m_secondLimit(secondLimit)
    {
    }
    virtual ~CWzSpatialContext2d() = default;

    /// `inside` promises that the whole record lies in the region. True accepts the record.
    virtual bool Visit(T* record, bool inside, bool belowFirstLimit, bool belowSecondLimit) = 0;
    virtual bool IsAborted() = 0;
    /// Something was found to lie outside the region.
    virtual void Outside() {}

    double GetFirstLimit() const { return m_firstLimit; }
    double GetSecondLimit() const { return m_secondLimit; }

private:
    double m_firstLimit;
    double m_secondLimit;
};

/// Finds the cached pieces that meet a region, so that a zoomed view or a pick visits only those.
///
/// A tree of boxes that halve along x and y in turn; a record lives in the smallest box that holds it. Added records
/// wait until the next query, which places them for its view. The index does not own its records.
/// T is a CWzSpatialRecord<T> with UpdateExtents, GetExtents2d, GetSize and Split, as CWzSubGsData has them.
template <class T>
class CWzSpatialIndex2d
{
public:
    using Visitor = CWzSpatialContext2d<T>;

    /// A leaf with this many records splits when another has to go down.
    static constexpr std::size_t kLeafCapacity = 20;

    CWzSpatialIndex2d() = default;
    virtual ~CWzSpatialIndex2d() = default;

    /// Queues a record, taking it from wherever it was placed.
    void Add(T* record) { m_pending.Insert({{}, record}); }
    /// False when the record was not held.
    bool Remove(T* record) { return record->LeaveSpatialIndex(); }
    bool IsEmpty() const { return !m_root && m_pending.IsEmpty(); }

    void Clear()
    {
        m_root.reset();
        m_axis = 0;
        m_pending.Take();
        m_zeroSize.Take();
        m_unbounded.Take();
    }

    /// Queues again the records that had nothing to show, for a view that may see more of them.
    void RequeueZeroSizeRecords()
    {
        for (const Entry& entry : m_zeroSize.Take())
            Add(entry.record);
    }

    /// Visits the records whose boxes meet `shape`, and all unbounded ones. True when the visitor accepted any.
    template <class Shape>
    bool Query(const CWzView* view, const Shape& shape, Visitor& visitor)
    {
        PlacePending(view);
        bool result = m_root && QueryNode(*m_root, shape, visitor, false);
        for (const Entry& entry : m_unbounded.GetEntries())
            result |= visitor.Visit(entry.record, false, false, false);
        return result;
    }

    std::size_t GetNodeCount() const
    {
        return SumOverTree(m_root.get(), [](const Node&) { return std::size_t(1); });
    }
    /// The memory of the three sets and of the tree.
    std::size_t GetExtraBytes() const
    {
        return m_pending.GetExtraBytes() + m_zeroSize.GetExtraBytes() + m_unbounded.GetExtraBytes() +
               SumOverTree(m_root.get(), [](const Node& node) { return sizeof(Node) + node.GetExtraBytes(); });
    }

private:
    using Entry = typename CWzSpatialBucket<T>::Entry;

    struct Node final : CWzSpatialBucket<T>
    {
        Node(Node* parentNode, const OdGeExtents2d& nodeBox)
            : parent(parentNode), box(nodeBox), size(nodeBox.diagonal().length())
        {
        }

        bool IsLeaf() const { return !lower; }
        bool IsEmptyLeaf() const { return IsLeaf() && this->IsEmpty(); }
        double Middle(int axis) const { return (box.minPoint()[axis] + box.maxPoint()[axis]) / 2; }
        /// False once the box is as thin as its coordinates allow.
        bool CanHalve(int axis) const
        {
            return box.minPoint()[axis] < Middle(axis) && Middle(axis) < box.maxPoint()[axis];
        }

        /// Frees pairs of empty leaves, this node among them, from here upwards.
        void OnEmptied() override
        {
            for (Node* node = parent; node && node->lower->IsEmptyLeaf() && node->upper->IsEmptyLeaf();
                 node = node->parent)
            {
                node->lower.reset();
                node->upper.reset();
            }
        }

        std::unique_ptr<Node> lower;
        std::unique_ptr<Node> upper;
        Node* parent;
        OdGeExtents2d box;
        double size;
    };

    enum class Side
    {
        Lower,
        Upper,
        Straddling
    };

    static int OtherAxis(int axis) { return 1 - axis; }

    static Side SideOf(const OdGeExtents2d& box, const Node& node, int axis)
    {
        const double middle = node.Middle(axis);
        const double tolerance = OdGeContext::gTol.equalPoint();
        if (box.minPoint()[axis] > middle + tolerance)
            return Side::Upper;
        return box.maxPoint()[axis] < middle - tolerance ? Side::Lower : Side::Straddling;
    }

    void PlacePending(const CWzView* view)
    {
        std::vector<Entry> bounded = m_pending.Take();
        OdGeExtents2d bounds;
        std::erase_if(bounded, [&](Entry& entry) {
            entry.record->UpdateExtents(view);
            entry.box = entry.record->GetExtents2d();
            const double size = entry.record->GetSize();
            if (size > 0.0)
                bounds.addExt(entry.box);
            else
                (size == 0.0 ? m_zeroSize : m_unbounded).Insert(entry);
            return !(size > 0.0);
        });
        if (bounded.empty())
            return;

        if (!m_root)
            m_root = std::make_unique<Node>(nullptr, MakeRootBox(bounds));
        while (!CWzSpatialBox2d(m_root->box).Contains(bounds))
            GrowRoot(bounds);
        for (const Entry& entry : bounded)
            Insert(m_root.get(), entry, m_axis, view);
    }

    static OdGeExtents2d MakeRootBox(OdGeExtents2d bounds)
    {
        // Far from the origin half a unit is lost in rounding, and a box without size could never grow.
        constexpr double kMargin = 0.5;
        constexpr double kRelativeMargin = 1e-12;
        const double margin = std::max(kMargin, kRelativeMargin * bounds.center().asVector().length());
        if (bounds.diagonal().length() < 2 * margin)
            bounds.set(bounds.minPoint() - OdGeVector2d(margin, margin),
                       bounds.maxPoint() + OdGeVector2d(margin, margin));
        return makeCube(makeDouble(bounds));
    }

    /// Doubles the root's box towards `bounds`; the old root becomes one half.
    void GrowRoot(const OdGeExtents2d& bounds)
    {
        m_axis = OtherAxis(m_axis);
        const bool up = bounds.maxPoint()[m_axis] > m_root->box.maxPoint()[m_axis];
        auto root = std::make_unique<Node>(nullptr, makeDouble(m_root->box, m_axis, up));
        (up ? root->upper : root->lower) = std::make_unique<Node>(root.get(), makeHalf(root->box, m_axis, !up));
        m_root->parent = root.get();
        (up ? root->lower : root->upper) = std::move(m_root);
        m_root = std::move(root);
    }

    static void Insert(Node* node, const Entry& entry, int axis, const CWzView* view)
    {
        while (!node->IsLeaf() || (node->GetEntries().size() >= kLeafCapacity && node->CanHalve(axis)))
        {
            const Side side = SideOf(entry.box, *node, axis);
            if (side == Side::Straddling)
            {
                if (InsertParts(node, entry.record, axis, view))
                    return;
                break;
            }
            if (node->IsLeaf())
                SplitLeaf(*node, axis, view);
            node = (side == Side::Upper ? node->upper : node->lower).get();
            axis = OtherAxis(axis);
        }
        node->Insert(entry);
    }

    /// Has a straddling record split itself, so that most of it can go down. False when it cannot.
    static bool InsertParts(Node* node, T* record, int axis, const CWzView* view)
    {
        std::vector<T*> parts;
        if (record->Split(node->box, axis, parts, view) == 0)
            return false;
        for (T* part : parts)
            if (part->GetExtents2d().isValidExtents())
                Insert(node, {part->GetExtents2d(), part}, axis, view);
        return true;
    }

    static void SplitLeaf(Node& node, int axis, const CWzView* view)
    {
        node.lower = std::make_unique<Node>(&node, makeHalf(node.box, axis, true));
        node.upper = std::make_unique<Node>(&node, makeHalf(node.box, axis, false));
        for (const Entry& entry : node.Take())
        {
            const Side side = SideOf(entry.box, node, axis);
            if (side == Side::Straddling)
                node.Insert(entry);
            else
                Insert((side == Side::Upper ? node.upper : node.lower).get(), entry, OtherAxis(axis), view);
        }
    }

    template <class Shape>
    static bool QueryNode(const Node& node, const Shape& shape, Visitor& visitor, bool inside)
    {
        if (node.IsEmptyLeaf())
            return false;
        inside = inside || shape.Contains(node.box);
        if (!inside && !shape.Intersects(node.box))
        {
            visitor.Outside();
            return false;
        }

        const bool belowFirstLimit = visitor.GetFirstLimit() > node.size;
        const bool belowSecondLimit = belowFirstLimit || visitor.GetSecondLimit() > node.size;
        bool result = false;
        bool isOutsideReported = false;
        for (const Entry& entry : node.GetEntries())
        {
            if (!inside && !shape.Intersects(entry.box))
            {
                if (!std::exchange(isOutsideReported, true))
                    visitor.Outside();
                continue;
            }
            if (visitor.IsAborted())
                return result;
            result |= visitor.Visit(entry.record, inside, belowFirstLimit, belowSecondLimit);
            if (result && belowSecondLimit)
                return true;
        }
        if (node.IsLeaf())
            return result;

        result |= QueryNode(*node.lower, shape, visitor, inside);
        if (result && belowSecondLimit)
            return true;
        return QueryNode(*node.upper, shape, visitor, inside) || result;
    }

    template <class Measure>
    static std::size_t SumOverTree(const Node* node, Measure measure)
    {
        return node ? measure(*node) + SumOverTree(node->lower.get(), measure) + SumOverTree(node->upper.get(), measure)
                    : 0;
    }

    std::unique_ptr<Node> m_root;
    /// The axis along which the root is halved.
    int m_axis = 0;
    CWzSpatialBucket<T> m_pending;
    CWzSpatialBucket<T> m_zeroSize;
    CWzSpatialBucket<T> m_unbounded;
};
