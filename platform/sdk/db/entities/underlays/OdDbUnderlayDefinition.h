#pragma once

#include "sdk/db/OdDbObject.h"
#include "sdk/ge/OdGeExtents2d.h"

class OdDbUnderlayReference;
class OdGiViewportDraw;

/// The loaded content of an underlay, such as one page. It never changes, so it may be used from any thread and
/// may outlive its definition.
class OdDbUnderlayItem : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbUnderlayItem);

    /// In the coordinates of a reference.
    virtual OdGeExtents2d extents() const = 0;
    /// Draws the content there and then. The reference's transform and clip are already pushed.
    virtual void draw(OdGiViewportDraw& draw, const OdDbUnderlayReference& reference) const = 0;
};
using OdDbUnderlayItemPtr = OdSmartPtr<OdDbUnderlayItem>;

/// Outside content that underlay references share. They are among its persistent reactors.
class OdDbUnderlayDefinition : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbUnderlayDefinition);

    bool isLoaded() const { return !m_item.isNull(); }
    /// Null unless loaded.
    OdDbUnderlayItemPtr getUnderlayItem() const { return m_item; }
    void unload() { setItem(nullptr); }

protected:
    void setItem(const OdDbUnderlayItemPtr& item) { modify(m_item, item); }

private:
    OdDbUnderlayItemPtr m_item;
};
using OdDbUnderlayDefinitionPtr = OdSmartPtr<OdDbUnderlayDefinition>;
