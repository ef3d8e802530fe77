#include "sdk/gs/OdGsNode.h"

#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/gs/WzGsExtension.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsCache, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsNode, OdGsCache)

OdGsNode::OdGsNode(OdGsBaseModel* model, const OdGiDrawable* drawable)
    : m_model(model), m_drawable(const_cast<OdGiDrawable*>(drawable))
{
    if (drawable && drawable->isPersistent())
        m_nodeFlags |= kPersistent;
    if (m_model)
        m_model->link(*this);
}

OdGsNode::~OdGsNode()
{
    unlinkDrawable();
    if (m_model)
        m_model->unlink(*this);
}

void OdGsNode::setToDrawable(const OdGiDrawable* drawable)
{
    // The link is no part of the object's state, so an object that is open for reading may take it.
    m_drawable = const_cast<OdGiDrawable*>(drawable);
    if (m_drawable)
        m_drawable->setGsNode(this);
}

void OdGsNode::setDrawableNull()
{
    m_drawable = nullptr;
}

OdDbStub* OdGsNode::drawableId() const
{
    return m_drawable ? m_drawable->id() : nullptr;
}

bool OdGsNode::extents(OdGeExtents3d& extents) const
{
    CWzGsExtension* hook = GetWzGsExtension();
    if (!hook)
        return false;
    // A node measures itself on first demand: its extents are asked first, and then whether it holds any.
    auto* node = const_cast<OdGsNode*>(this);
    const OdGeExtents3d& measured = hook->GetNodeExtents(node);
    if (!hook->NodeHasExtents(node))
        return false;
    extents = measured;
    return true;
}

void OdGsNode::highlight(bool on, bool wholeBranch)
{
    m_nodeFlags &= ~(kHighlighted | kBranchHighlighted);
    if (on)
        m_nodeFlags |= wholeBranch ? kHighlighted | kBranchHighlighted : kHighlighted;
}

void OdGsNode::unlinkDrawable()
{
    if (m_drawable && m_drawable->gsNode() == this)
        m_drawable->setGsNode(nullptr);
    m_drawable = nullptr;
}
