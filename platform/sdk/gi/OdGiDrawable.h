/// Anything that can describe its own look: entities, blocks, layers, linetypes and transient graphics.
#pragma once

#include "sdk/rx/OdRxObject.h"

class OdDbStub;
class OdGiDrawableTraits;
class OdGiViewportDraw;
class OdGiWorldDraw;
class OdGsCache;

/// A vectorizer asks for `setAttributes`, then `worldDraw`, and, when that answers false, `viewportDraw`.
/// Derived classes override the protected `sub` forms.
class OdGiDrawable : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGiDrawable);

    enum SetAttributesFlags : OdUInt32
    {
        kDrawableNone = 0,
        kDrawableIsAnEntity = 0x1,
        kDrawableUsesNesting = 0x2,
        /// Its traits are the by-block traits of whatever it draws.
        kDrawableIsCompoundObject = 0x4,
        kDrawableViewIndependentViewportDraw = 0x8,
        kDrawableIsInvisible = 0x10,
        kDrawableHasAttributes = 0x20,
        kDrawableRegenTypeDependantGeometry = 0x40,
        kDrawableIsDimension = 0x80 | kDrawableIsAnEntity | kDrawableIsCompoundObject,
        kDrawableRegenDraw = 0x100,
    };

    OdGiDrawable() = default;
    /// A copy is another drawable, which has no node yet.
    OdGiDrawable(const OdGiDrawable&) : OdRxObject() {}
    OdGiDrawable& operator=(const OdGiDrawable&) { return *this; }
    ~OdGiDrawable() override;

    /// Writes the traits, which may be null, and answers SetAttributesFlags. An entity sets its colour, layer,
    /// linetype, linetype scale, lineweight, plot style, material and transparency every time: what it leaves
    /// alone it inherits from the drawable that encloses it.
    OdUInt32 setAttributes(OdGiDrawableTraits* traits) const { return subSetAttributes(traits); }
    /// Draws what looks the same in every view, and answers whether that was all.
    bool worldDraw(OdGiWorldDraw* draw) const;
    void viewportDraw(OdGiViewportDraw* draw) const { subViewportDraw(draw); }

    /// Whether it lives in a database.
    virtual bool isPersistent() const { return false; }
    virtual OdDbStub* id() const { return nullptr; }

    /// What a graphics model keeps about this drawable. The model owns it, and is told when the drawable dies.
    OdGsCache* gsNode() const { return m_gsNode; }
    void setGsNode(OdGsCache* node) const { m_gsNode = node; }

protected:
    virtual OdUInt32 subSetAttributes(OdGiDrawableTraits*) const { return kDrawableNone; }
    virtual bool subWorldDraw(OdGiWorldDraw*) const { return true; }
    virtual void subViewportDraw(OdGiViewportDraw*) const {}

private:
    friend class OdGiDrawableOverrule;

    mutable OdGsCache* m_gsNode = nullptr;
};

using OdGiDrawablePtr = OdSmartPtr<OdGiDrawable>;

/// One link in the chain of drawables being drawn, from the innermost outwards. Valid only while they draw.
class OdGiPathNode
{
public:
    OdGiPathNode(const OdGiPathNode* parent, const OdGiDrawable* drawable) : m_parent(parent), m_drawable(drawable) {}

    const OdGiPathNode* parent() const { return m_parent; }
    const OdGiDrawable* transientDrawable() const { return m_drawable; }
    /// Null for a drawable outside any database.
    OdDbStub* persistentDrawableId() const { return m_drawable->id(); }

private:
    const OdGiPathNode* m_parent;
    const OdGiDrawable* m_drawable;
};

/// A path node together with what its drawable answered from `setAttributes`.
struct OdGiDrawableDesc : OdGiPathNode
{
    using OdGiPathNode::OdGiPathNode;
    OdUInt32 nDrawableAttributes = 0;
};
