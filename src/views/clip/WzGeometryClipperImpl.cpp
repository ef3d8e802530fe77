/*
 * Clips geometry by sending it through a transform into clip space, an orthogonal clipper and a
 * transform back out. The constructor links the nodes once; the setters change only their
 * settings, and GetClipper attaches the receiver at the far end.
 */
#include "views/clip/WzGeometryClipperImpl.h"

#include "kernel/WzView.h"
#include "sdk/gi/OdGiClipBoundary.h"

ODRX_DEFINE_HOSTED_MEMBERS(CWzGeometryClipperImpl, CWzGeometryClipper, CWzGeometryClipperImpl)

CWzGeometryClipperImpl::CWzGeometryClipperImpl()
{
    m_toClipSpace->input().addSourceNode(m_entry);
    m_clipper->input().addSourceNode(m_toClipSpace->output());
    m_fromClipSpace->input().addSourceNode(m_clipper->output());
}

void CWzGeometryClipperImpl::SetClipBoundary(const OdGiClipBoundary* boundary)
{
    // The boundary must not be null. Its points are handed over as they are, in clip space.
    m_clipper->set(boundary->m_Points, boundary->m_bClippingBack, boundary->m_dBackClipZ, boundary->m_bClippingFront,
                   boundary->m_dFrontClipZ);
}

void CWzGeometryClipperImpl::SetClipBoundary(const CWzView* view)
{
    const OdGePoint2d center = view->position().convert2d();
    const OdGeVector2d halfField(view->fieldWidth() / 2, view->fieldHeight() / 2);
    const OdGePoint2d corners[] = {center - halfField, center + halfField};
    const double distance = view->position().distanceTo(view->target());
    // Subtracting the distance moves the origin of the depths from the target to the view's
    // position: a back clip of 2 at distance 10 becomes -8.
    m_clipper->set(std::size(corners), corners, view->isBackClipped(), view->backClip() - distance,
                   view->isFrontClipped(), view->frontClip() - distance);
}

void CWzGeometryClipperImpl::SetTransform(const OdGeMatrix3d& toClipSpace, const OdGeMatrix3d& fromClipSpace)
{
    m_toClipSpace->setTransform(toClipSpace);
    m_fromClipSpace->setTransform(fromClipSpace);
}

OdGiConveyorGeometry& CWzGeometryClipperImpl::GetClipper(OdGiConveyorGeometry& destination)
{
    // What is fed into the returned entry comes out in `destination`, which takes the place of the
    // one set before.
    m_fromClipSpace->output().setDestGeometry(destination);
    return m_entry.geometry();
}
