#pragma once

#include "common/WzExport.h"
#include "gsmodel/WzGsNodeFlags.h"
#include "kernel/WzGsNode.h"
#include "kernel/WzMemInfo.h"
#include "sdk/db/OdDbObject.h"

class CWzGsModelImpl;

/// Binds one entity, block or layer to the cache. Made and owned by the graphics model.
/// A node that loses its drawable is detached but stays alive until the model is cleared, so caches may keep
/// pointers to nodes. Used on one thread, without locks. A null view stands for every view.
class WZRENDER_EXPORT CWzGsNodeImpl : public CWzGsNode
{
public:
    /// A new node of the class that suits the entity; null for one that its owner draws.
    static CWzGsNodeImpl* Create(CWzGsModelImpl* model, const OdGiDrawable* entity);

    CWzGsModelImpl* GetModelImpl() const;
    CWzGsNodeImpl* Next() const { return static_cast<CWzGsNodeImpl*>(nextNode()); }
    /// Null when the node is detached or its drawable is no database object.
    OdDbObject* GetDbObject() const { return m_object; }
    OdDbObjectId GetOwnerId() const { return m_ownerId; }
    /// The block whose node caches this one: the owner, or for an external drawing's model space the block that
    /// shows it.
    OdDbObjectId GetOwnerBlockId() const { return m_ownerBlockId; }

    std::uint32_t GetFlags() const { return m_flags; }
    /// Whether any of the bits is set.
    bool HasFlag(std::uint32_t flags) const { return (m_flags & flags) != 0; }
    void SetFlag(std::uint32_t flags, bool on = true) { m_flags = on ? m_flags | flags : m_flags & ~flags; }
    /// Whether the graphics depend on a text style.
    virtual bool HasFlag12() const { return HasFlag(kGsNodeStyledText); }

    // What kind of node this is.
    virtual bool IsEntityNode() const { return false; }
    virtual bool IsLayerNode() const { return false; }
    virtual bool CanBeGrouped() const { return false; }
    /// Whether the drawable is vectorised into the cache that meets it, rather than referred to from there.
    virtual bool UseOwnerCache() const { return false; }
    virtual bool HasCommonCacheItem() const { return false; }
    /// True for a block while it draws.
    virtual bool IsBlockMarked() const { return false; }

    // Staleness.
    virtual bool IsGraphicsValid(const CWzView* view) const { return !HasFlag(kGsNodeGraphicsInvalid); }
    virtual void SetGraphicsExist(const CWzView* view, bool exist) { SetFlag(kGsNodeGraphicsInvalid, !exist); }
    virtual void Invalidate(const CWzView* view) { SetGraphicsExist(nullptr, false); }
    /// Whether the node's record of its traits is current.
    virtual bool HasLayer() const { return false; }
    virtual void InvalidateLayer() {}
    virtual void MarkErased(bool erased) {}
    /// Drops the node's graphics. Every kind but a block is also detached.
    virtual void CleanData(const CWzView* view, bool all);
    virtual void CleanAllData() { CleanData(nullptr, false); }
    virtual void CleanXrefData() { CleanData(nullptr, HasFlag(kGsNodeXref)); }
    /// Sets the flag as given, and forgets the drawable in either case.
    void SetDetached(bool detached);
    void setDrawableNull() override;

    // Draw modes and draw order, which only entities and blocks have.
    std::uint32_t GetDrawModes(const CWzView* view = nullptr) const override { return 0; }
    void SetDrawModes(std::uint32_t add, std::uint32_t remove) override {}
    void AddDrawModes(std::uint32_t modes) final { SetDrawModes(modes, 0); }
    void RemoveDrawModes(std::uint32_t modes) final { SetDrawModes(0, modes); }
    void ClearDrawModes() final;
    /// Takes away "suppressed".
    void RemoveDrawModeBit3();
    virtual std::uint64_t GetDrawOrder() const { return 0; }
    virtual void SetDrawOrder(int order) {}

    // Size.
    virtual const OdGeExtents3d& GetCachedExtents() { return GetExtents(nullptr); }
    virtual bool HasCachedSize() const { return HasSize(); }
    /// The length of the diagonal: the point tolerance for a point, and -2 for an invalid or absurdly large box.
    static double CalculateSize(const OdGeExtents2d& extents);
    static double CalculateSize(const OdGeExtents3d& extents);

    virtual void CalculateMemoryData(CWzMemoryReport& report) const = 0;

protected:
    CWzGsNodeImpl(CWzGsModelImpl* model, const OdGiDrawable* drawable);

    /// Whether there is nothing left to draw or measure.
    bool IsGone() const { return HasFlag(kGsNodeErased | kGsNodeDetached) || !isPersistent(); }
    void ForgetOwnerBlock() { m_ownerBlockId.setNull(); }

private:
    void NoteOwner();

    std::uint32_t m_flags = kGsNodeGraphicsInvalid;
    OdDbObjectId m_ownerId;
    OdDbObjectId m_ownerBlockId;
    OdDbObject* m_object = nullptr;
};

/// The node of a drawable, erased or not, without opening it; null when there is none.
inline CWzGsNodeImpl* wzGsNodeFromObject(const OdGiDrawable* object)
{
    return object ? static_cast<CWzGsNodeImpl*>(object->gsNode()) : nullptr;
}

inline CWzGsNodeImpl* wzGsNodeFromStub(const OdDbStub* stub)
{
    return stub ? wzGsNodeFromObject(stub->object()) : nullptr;
}
