/*
 * Keeps the tie between a node and its drawable, from construction until the drawable is lost. The
 * constructor records the object and its owner; CleanData and setDrawableNull both end in
 * SetDetached, which forgets them while the node itself lives on. The size calculation is
 * independent of any node.
 */
#include "gsmodel/WzGsNodeImpl.h"

#include "groupedgeometry/WzGsExtentsSize.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "sdk/db/entities/curves/OdDbPoint.h"
#include "views/context/WzDrawModes.h"

CWzGsNodeImpl::CWzGsNodeImpl(CWzGsModelImpl* model, const OdGiDrawable* drawable) : CWzGsNode(model, drawable)
{
    model->IncrementNodeCounter();
    ++GetPerformanceData().createdNodes;
    if (!drawable || !drawable->isKindOf(OdDbObject::desc()))
        return;
    // Must be set before NoteOwner, which reads the owner from it.
    m_object = static_cast<OdDbObject*>(underlyingDrawable());
    NoteOwner();
    SetFlag(kGsNodePoint, drawable->isKindOf(OdDbPoint::desc()));
}

void CWzGsNodeImpl::NoteOwner()
{
    m_ownerId = m_ownerBlockId = m_object->ownerId();
    const OdDbDatabase* database = m_ownerId.database();
    if (m_ownerId.isErased() || database == GetModelImpl()->GetDatabase())
        return;
    SetFlag(kGsNodeXref);
    // An entity in the model space of an external drawing is cached under the block that shows
    // this drawing. One in any other block there keeps its direct owner.
    if (m_ownerId == database->getModelSpaceId())
        m_ownerBlockId = database->xrefBlockId();
}

CWzGsModelImpl* CWzGsNodeImpl::GetModelImpl() const
{
    return static_cast<CWzGsModelImpl*>(baseModel());
}

void CWzGsNodeImpl::CleanData(const CWzView*, bool all)
{
    // Forgotten first, so that the invalidation does not queue a node that is about to be detached.
    m_object = nullptr;
    if (all)
        SetGraphicsExist(nullptr, false);
    else
        Invalidate(nullptr);
    InvalidateLayer();
    SetDetached(true);
}

void CWzGsNodeImpl::SetDetached(bool detached)
{
    SetFlag(kGsNodeDetached, detached);
    unlinkDrawable();
    m_object = nullptr;
    m_ownerId = m_ownerBlockId = OdDbObjectId::kNull;
}

void CWzGsNodeImpl::setDrawableNull()
{
    m_object = nullptr;
    if (isPersistent())
        CleanData(nullptr, false);
    SetDetached(true);
    OdGsNode::setDrawableNull();
}

void CWzGsNodeImpl::ClearDrawModes()
{
    RemoveDrawModes(WzDrawMode::kHidden | WzDrawMode::kHighlighted);
}

void CWzGsNodeImpl::RemoveDrawModeBit3()
{
    RemoveDrawModes(WzDrawMode::kSuppressed);
}

double CWzGsNodeImpl::CalculateSize(const OdGeExtents2d& extents)
{
    // Lifted to z = 0, so that flat boxes follow the same limits.
    return CalculateSize(OdGeExtents3d({extents.minPoint(), 0}, {extents.maxPoint(), 0}));
}

double CWzGsNodeImpl::CalculateSize(const OdGeExtents3d& extents)
{
    constexpr double kLimit = 3e20;
    const auto isInRange = [](const OdGePoint3d& p) {
        return std::abs(p.x) < kLimit && std::abs(p.y) < kLimit && std::abs(p.z) < kLimit;
    };
    if (!extents.isValidExtents() || !isInRange(extents.minPoint()) || !isInRange(extents.maxPoint()))
        return kWzSizeUnbounded;
    const double length = extents.diagonal().length();
    // A box of no extent gets the point tolerance, so its size is not zero. A box of 3 by 4 by 0
    // gives 5.
    if (length == 0)
        return OdGeContext::gTol.equalPoint();
    // Corners within the limit can still be too far apart: from -2e20 to 2e20 in x the length is
    // 4e20, which counts as unbounded.
    return length > kLimit ? kWzSizeUnbounded : length;
}
