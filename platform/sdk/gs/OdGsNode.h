#pragma once

#include "sdk/gi/OdGiDrawable.h"
#include "sdk/gs/OdGsBaseModel.h"
#include "sdk/gs/OdGsCache.h"

#include <cstdint>

/// Binds one drawable to a model. Made with `new` and owned by that model, so references are not counted.
class OdGsNode : public OdGsCache
{
public:
    ODRX_DECLARE_MEMBERS(OdGsNode);

    enum Flags : std::uint32_t
    {
        kPersistent = 0x1, ///< the drawable is an object of a database
        kHighlighted = 0x4,
        kBranchHighlighted = 0x8
    };

    /// Joins the model's list. The drawable does not know of the node until `setToDrawable`.
    OdGsNode(OdGsBaseModel* model, const OdGiDrawable* drawable);
    OdGsNode(const OdGsNode&) = delete;
    OdGsNode& operator=(const OdGsNode&) = delete;
    ~OdGsNode() override;

    void addRef() override {}
    void release() override {}

    OdGsModel* model() const override { return m_model; }
    OdGsBaseModel* baseModel() const { return m_model; }
    OdGsNode* nextNode() const { return m_next; }
    OdGsNode* previousNode() const { return m_previous; }

    /// Makes this the node that the drawable's `gsNode` answers.
    void setToDrawable(const OdGiDrawable* drawable);
    void setDrawableNull() override;
    /// Null once the node is detached. An erased object is still returned.
    OdGiDrawable* drawable() const { return m_drawable; }
    OdDbStub* drawableId() const;

    /// Asks the Gs hook, which knows what the application's nodes have cached.
    bool extents(OdGeExtents3d& extents) const override;

    bool isPersistent() const { return m_nodeFlags & kPersistent; }
    bool isHighlighted() const { return m_nodeFlags & kHighlighted; }
    virtual void highlight(bool on, bool wholeBranch);

protected:
    /// Clears the drawable's link, if it leads here, and forgets the drawable.
    void unlinkDrawable();

private:
    friend class OdGsBaseModel;

    OdGsBaseModel* m_model;
    OdGiDrawable* m_drawable;
    OdGsNode* m_previous = nullptr;
    OdGsNode* m_next = nullptr;
    std::uint32_t m_nodeFlags = 0;
};
