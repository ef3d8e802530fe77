#pragma once

#include "sdk/gs/OdGsModel.h"

#include <cstddef>

class OdGsNode;

/// A model that owns its nodes. They sit in one list, in order of creation, which a new node joins by itself;
/// a node that has lost its drawable stays there until `detachAll`, so pointers to nodes stay good.
///
/// The change notifications do nothing here: a model may as well follow its database through a reactor.
class OdGsBaseModel : public OdGsModel
{
public:
    ODRX_DECLARE_MEMBERS(OdGsBaseModel);

    OdGsBaseModel() = default;
    OdGsBaseModel(const OdGsBaseModel&) = delete;
    OdGsBaseModel& operator=(const OdGsBaseModel&) = delete;
    ~OdGsBaseModel() override;

    /// The oldest node; walk on with `OdGsNode::nextNode`.
    OdGsNode* firstNode() const { return m_firstNode; }
    std::size_t numNodes() const { return m_nodeCount; }

    /// Takes every node off its drawable, then deletes them, oldest first.
    void detachAll();

    void onAdded(OdGiDrawable*, OdDbStub*) override {}
    void onAdded(OdGiDrawable*, OdGiDrawable*) override {}
    void onModified(OdGiDrawable*, OdDbStub*) override {}
    void onModified(OdGiDrawable*, OdGiDrawable*) override {}
    void onErased(OdGiDrawable*, OdDbStub*) override {}
    void onErased(OdGiDrawable*, OdGiDrawable*) override {}
    void invalidate(OdGsView*) override {}
    void invalidate(InvalidationHint) override {}
    void setTransform(const OdGeMatrix3d&) override {}
    OdGeMatrix3d transform() const override { return {}; }
    void highlight(const OdGiPathNode&, bool = true, const OdGsView* = nullptr) override {}
    OdGsView::RenderMode renderModeOverride() const override { return OdGsView::kNone; }
    void setRenderModeOverride(OdGsView::RenderMode = OdGsView::kNone) override {}

private:
    friend class OdGsNode;

    void link(OdGsNode& node);
    void unlink(OdGsNode& node);

    OdGsNode* m_firstNode = nullptr;
    OdGsNode* m_lastNode = nullptr;
    std::size_t m_nodeCount = 0;
};
