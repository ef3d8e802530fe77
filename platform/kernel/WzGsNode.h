#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/gi/OdGiDrawable.h"
#include "sdk/gs/OdGsNode.h"

class CWzView;

/// What the application may ask of the graphics kept for one drawable. Owned by its graphics model.
class CWzGsNode : public OdGsNode
{
public:
    using OdGsNode::OdGsNode;

    /// Both are null once the node is detached.
    OdGiDrawable* underlyingDrawable() const { return drawable(); }
    OdDbObjectId underlyingDrawableId() const { return drawableId(); }

    // The object's draw modes: bits that hide or highlight it without modifying it. The view is not used.
    virtual std::uint32_t GetDrawModes(const CWzView* view = nullptr) const = 0;
    virtual void AddDrawModes(std::uint32_t modes) = 0;
    virtual void RemoveDrawModes(std::uint32_t modes) = 0;
    /// Takes away "hidden" and "highlighted".
    virtual void ClearDrawModes() = 0;
    virtual void SetDrawModes(std::uint32_t add, std::uint32_t remove) = 0;

    /// In the coordinates of the drawable's owner; empty when it has none. The view may be null.
    virtual const OdGeExtents3d& GetExtents(const CWzView* view) = 0;
    virtual bool HasSize() const = 0;
    virtual bool IsZeroSize() const = 0;
    virtual bool IsSizeCalculated() const = 0;
    /// Whether the node holds xlines or rays, so that its extents say nothing about where it shows.
    virtual bool HasGraphics() const = 0;

    /// The neighbours in the model's list.
    CWzGsNode* Next() const { return static_cast<CWzGsNode*>(nextNode()); }
    CWzGsNode* Previous() const { return static_cast<CWzGsNode*>(previousNode()); }
};
