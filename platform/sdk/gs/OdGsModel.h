/*
 * Declares the interface between drawables, the views that show them and a store of their
 * graphics. Change notices come in through the `on...` methods, while `invalidate` discards stored
 * graphics by view or by kind.
 */
#pragma once

#include "sdk/gs/OdGsView.h"

class OdGiPathNode;

/// Keeps the graphics of drawables between passes, and hears when the drawables change.
class OdGsModel : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGsModel);

    enum InvalidationHint
    {
        kInvalidateIsolines,
        kInvalidateViewportCache,
        kInvalidateAll
    };

    // Each notice has two forms, since the parent may be known by its id or as a drawable at hand.
    virtual void onAdded(OdGiDrawable* drawable, OdDbStub* parentId) = 0;
    virtual void onAdded(OdGiDrawable* drawable, OdGiDrawable* parent) = 0;
    virtual void onModified(OdGiDrawable* drawable, OdDbStub* parentId) = 0;
    virtual void onModified(OdGiDrawable* drawable, OdGiDrawable* parent) = 0;
    virtual void onErased(OdGiDrawable* drawable, OdDbStub* parentId) = 0;
    virtual void onErased(OdGiDrawable* drawable, OdGiDrawable* parent) = 0;
    virtual void invalidate(OdGsView* view) = 0;
    virtual void invalidate(InvalidationHint hint) = 0;

    virtual void setTransform(const OdGeMatrix3d& transform) = 0;
    virtual OdGeMatrix3d transform() const = 0;
    virtual void highlight(const OdGiPathNode& path, bool on = true, const OdGsView* view = nullptr) = 0;

    /// `OdGsView::kNone` leaves the render mode to each view.
    virtual OdGsView::RenderMode renderModeOverride() const = 0;
    // Calling this without an argument lifts the override, because the default is `kNone`.
    virtual void setRenderModeOverride(OdGsView::RenderMode mode = OdGsView::kNone) = 0;
};

using OdGsModelPtr = OdSmartPtr<OdGsModel>;
