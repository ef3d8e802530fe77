#pragma once

#include "gsmodel/WzGsNodeImpl.h"

#include <vector>

class CWzGiSubEntityTraitsData;
class CWzGsData;
class CWzGsGroupedGeometry;
class CWzGsMetafileContext;
class CWzModifierTransformations;
class OdDbEntity;
class QDataStream;

/// The node of one entity, and the base of every node that draws.
/// An entity's geometry lies in the cache of the block that owns it; the node's data record says where.
class WZRENDER_EXPORT CWzGsEntityNodeImpl : public CWzGsNodeImpl
{
public:
    CWzGsEntityNodeImpl(CWzGsModelImpl* model, const OdDbEntity* entity, bool makeData);
    CWzGsEntityNodeImpl(CWzGsModelImpl* model, const OdGiDrawable* drawable, bool makeData);
    ~CWzGsEntityNodeImpl() override;

    static bool IsAnnotative(const OdDbObject* object, bool& paperOrientated);
    /// Reads the two annotation flags from the entity or, for a block reference, from its attributes.
    void UpdateAnnotativeFlags(const OdDbEntity* entity);

    /// Null for a block. While a node works on a cache of its own, this is its record in that cache.
    CWzGsData* GetGsData() const { return m_data; }
    /// A record of the model's pool; null until UpdateLayerNode, and again after InvalidateLayer.
    const CWzGiSubEntityTraitsData* GetTraits() const { return m_traits; }
    virtual void UpdateLayerNode(CWzGsMetafileContext* context);
    bool HasLayer() const override { return m_traits; }
    void InvalidateLayer() override { m_traits = nullptr; }

    // What kind of node this is.
    bool IsEntityNode() const final { return true; }
    virtual bool IsUnderlay() const { return false; }
    virtual bool IsContainer() const { return false; }
    bool CanBeGrouped() const override;
    bool UseOwnerCache() const override { return true; }
    bool HasCommonCacheItem() const override;
    /// Whether the node is to be drawn from its cache even in a pass that does not use the model.
    virtual bool UseSimplifiedDraw(const CWzGsMetafileContext* context = nullptr) const { return false; }

    // Drawing.
    /// Draws from the cache, or vectorises the entity when it is in none.
    virtual bool Draw(CWzGsMetafileContext* context, bool worldDraw, bool viewportDraw,
                      CWzModifierTransformations* modifiers);
    /// Draws what the node keeps for itself, on behalf of the child item that refers to it.
    virtual bool DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers = nullptr,
                        bool viewportDraw = true)
    {
        return false;
    }

    // The cache that a block owns.
    virtual CWzGsGroupedGeometry* GetGroupedGeometry() const { return nullptr; }
    virtual void CreateGraphics(CWzGsMetafileContext* context, double deviationFactor) {}
    virtual void AddChildNode(CWzGsEntityNodeImpl* child);
    virtual void SetModelMatrix(const OdGeMatrix3d& matrix) {}

    // Staleness.
    /// Takes the entity's geometry out of its cache and queues the entity to be recorded again.
    void Invalidate(const CWzView* view) override;
    void MarkErased(bool erased) override;
    virtual void ResetGraphics(bool all, const CWzView* view);

    // Size.
    const OdGeExtents3d& GetExtents(const CWzView* view) override;
    /// The size in the data record: -1 while it is unknown.
    virtual const double& GetItemExtents() const;
    bool HasSize() const override { return GetItemExtents() >= 0; }
    bool IsZeroSize() const override { return GetItemExtents() == 0; }
    bool IsSizeCalculated() const override;
    bool HasGraphics() const override;
    /// Whether all that is cached is one segment or point, whose box is then given.
    virtual bool IsSingleSegment(OdGeExtents3d* extents) const;

    // Draw modes and draw order.
    std::uint32_t GetDrawModes(const CWzView* view = nullptr) const final;
    void SetDrawModes(std::uint32_t add, std::uint32_t remove) final;
    std::uint64_t GetDrawOrder() const final;
    void SetDrawOrder(int order) final;
    /// Moves the recorded geometry to the object's draw order.
    virtual void UpdateDrawOrder();
    /// The same, after filing the geometry anew in its spatial index.
    virtual void SyncDrawOrder();

    // The node's record in the model's snapshot. Each of the three acts once, until Deserialize starts afresh.
    bool Serialize(QDataStream& stream) const;
    bool Deserialize(QDataStream& stream);
    void CleanUpSerializedData();
    /// Lets the node be written again, after a snapshot that failed.
    void ForgetSerialized() const { m_isSerialized = false; }
    /// Lets the node be written and cleaned up again, after a read that failed: its data is made anew instead.
    void ForgetSnapshot()
    {
        m_isSerialized = false;
        m_isCleanedUp = false;
    }
    bool IsSerialized() const { return m_isSerialized; }

    /// Whether the recorder filed the entity's geometry under more than one item that vectorises it again for its
    /// dashes. Each such item would draw all of the entity, so only one of them may while its cache is drawn. Stays set
    /// once set.
    bool IsVectorizedFromSeveralItems() const { return m_isVectorizedFromSeveralItems; }
    void SetVectorizedFromSeveralItems() { m_isVectorizedFromSeveralItems = true; }

    void CalculateMemoryData(CWzMemoryReport& report) const override;

protected:
    /// One data record or one cache that the node owns.
    struct StreamPart
    {
        CWzGsData* data = nullptr;
        CWzGsGroupedGeometry* geometry = nullptr;
    };
    /// In the order of the stream.
    virtual std::vector<StreamPart> GetStreamParts() const;
    virtual void WriteOwnFields(QDataStream& stream) const {}
    virtual void ReadOwnFields(QDataStream& stream) {}
    /// After a read that failed halfway: empties the parts again, as the clean-up left them.
    void DropPartialRecord();
    void ReportParts(CWzMemoryReport& report) const;

    /// Vectorises the drawable there and then.
    bool DrawUncached(CWzGsMetafileContext* context, bool worldDraw, bool viewportDraw) const;

    /// Owned, except while a derived node presents another record here.
    CWzGsData* m_data = nullptr;

private:
    bool DrawCached(CWzGsMetafileContext* context, CWzGsGroupedGeometry& geometry,
                    CWzModifierTransformations* modifiers);
    CWzGsGroupedGeometry* FindCacheToRequeueIn(const CWzView* view);

    const CWzGiSubEntityTraitsData* m_traits = nullptr;
    mutable bool m_isSerialized = false;
    bool m_isCleanedUp = false;
    bool m_isVectorizedFromSeveralItems = false;
};

/// An attribute always counts as styled text, even while ATTMODE hides it.
class CWzGsAttributeNodeImpl final : public CWzGsEntityNodeImpl
{
public:
    CWzGsAttributeNodeImpl(CWzGsModelImpl* model, const OdDbEntity* attribute)
        : CWzGsEntityNodeImpl(model, attribute, true)
    {
        SetFlag(kGsNodeAttribute);
        SetFlag(kGsNodeGroupable, !HasFlag(kGsNodeAnnotative));
    }

    bool HasFlag12() const override { return true; }
};

class CWzGsWipeoutNodeImpl final : public CWzGsEntityNodeImpl
{
public:
    CWzGsWipeoutNodeImpl(CWzGsModelImpl* model, const OdDbEntity* wipeout) : CWzGsEntityNodeImpl(model, wipeout, true)
    {
        SetFlag(kGsNodeWipeout | kGsNodePlotDependent);
    }
};

class CWzGs3dSolidNodeImpl final : public CWzGsEntityNodeImpl
{
public:
    CWzGs3dSolidNodeImpl(CWzGsModelImpl* model, const OdDbEntity* solid) : CWzGsEntityNodeImpl(model, solid, true)
    {
        SetFlag(kGsNode3dSolid);
    }
};

/// Null for a null node and for a layer's.
inline CWzGsEntityNodeImpl* wzAsEntityNode(CWzGsNode* node)
{
    auto* impl = static_cast<CWzGsNodeImpl*>(node);
    return impl && impl->IsEntityNode() ? static_cast<CWzGsEntityNodeImpl*>(impl) : nullptr;
}
