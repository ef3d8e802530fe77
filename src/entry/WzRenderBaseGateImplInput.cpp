// The gate's services for trackers, snap points, selection sets and the input point manager.

#include "common/WzEditor.h"
#include "entry/WzRenderBaseGateImpl.h"
#include "input/context/WzTrackerContextImpl.h"
#include "input/manager/WzInputPointManagerImpl.h"
#include "input/trackers/WzTripod.h"
#include "selection/WzSelectionSetImplPrivate.h"

// The cast is unchecked, so `context` must be non-null and of the library's own type. The owner
// and the decoration are handed over here once, for the group of objects that `EndMultiObjectDraw`
// closes.
void CWzRenderBaseGateImpl::StartMultiObjectDraw(CWzTrackerContext* context, const OdDbObjectId& ownerId,
                                                 CWzViewDrawInfo::DrawDecoration decoration)
{
    static_cast<CWzTrackerContextImpl*>(context)->StartMultiObjectDraw(ownerId, decoration);
}

void CWzRenderBaseGateImpl::EndMultiObjectDraw(CWzTrackerContext* context)
{
    static_cast<CWzTrackerContextImpl*>(context)->EndMultiObjectDraw();
}

std::shared_ptr<CWzOsnapPoint> CWzRenderBaseGateImpl::GetOsnapPoint(CWzOsnapPoint::OsnapMode mode,
                                                                    const OdGePoint3d& point,
                                                                    const OdDbFullSubentPath& first,
                                                                    const OdDbFullSubentPath& second)
{
    // The result shares nothing with the gate; it lives for as long as a caller holds the pointer.
    return std::make_shared<CWzOsnapPointImpl>(mode, point, first, second);
}

// The copy is always of the library's own type, even when the source is another implementation of
// the interface, so `DrawOsnapPoint` will accept it.
std::shared_ptr<CWzOsnapPoint> CWzRenderBaseGateImpl::CopyOsnapPoint(const CWzOsnapPoint* point)
{
    return point ? std::make_shared<CWzOsnapPointImpl>(*point) : std::make_shared<CWzOsnapPointImpl>();
}

int CWzRenderBaseGateImpl::DrawOsnapPoint(const CWzOsnapPoint* point, CWzTrackerContext* context, std::uint32_t color)
{
    // The cast gives null both for a null point and for a foreign type, so one test covers the two
    // cases.
    const auto* ours = dynamic_cast<const CWzOsnapPointImpl*>(point);
    if (ours)
        ours->Draw(context, color);
    // The bool becomes 1 or 0. It tells that the point was of the right type, not what `Draw`
    // achieved.
    return ours != nullptr;
}

void CWzRenderBaseGateImpl::DrawModelTripod(CWzTrackerContext* context, const CWzHitTestInfo* hit,
                                            const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                            const OdGeVector3d& zAxis, const OdGePoint3d& origin, const QColor& xColor,
                                            const QColor& yColor, const QColor& zColor, const QColor& markColor,
                                            double penWidth, bool checkBoundary, double scale)
{
    // A temporary tripod serves this one call, so nothing carries over from one drawing to the
    // next and every setting has to be passed each time.
    CWzTripod().drawModelTripod(context, hit, xAxis, yAxis, zAxis, origin, xColor, yColor, zColor, markColor, penWidth,
                                checkBoundary, scale);
}

void CWzRenderBaseGateImpl::DrawPaperTripod(CWzTrackerContext* context, const CWzHitTestInfo* hit, const QColor& xColor,
                                            const QColor& yColor, const QColor& zColor, const QColor& markColor,
                                            double penWidth)
{
    CWzTripod().drawPaperTripod(context, hit, xColor, yColor, zColor, markColor, penWidth);
}

CWzSelectionSetImpl* CWzRenderBaseGateImpl::CreateSelectionSetImpl(CWzDocument* document, bool allowAbort, bool notify)
{
    // Held by a smart pointer until the end, so that the set is freed if the notification throws.
    auto set = std::make_unique<CWzSelectionSetImplPrivate>(document, allowAbort, notify);
    // The editor is looked up only when a notification is wanted, and a missing editor just means
    // that nobody is told. The editor sees the set before the caller does, while it is already
    // fully constructed.
    if (const CWzEditorPtr editor = notify ? odedEditor() : nullptr)
        editor->NotifySelectionSetCreated(set.get());
    // Ownership passes to the caller here.
    return set.release();
}

void CWzRenderBaseGateImpl::SetIPMRubberLinePoint(CWzInputPointManager* manager, const OdGePoint3d& point)
{
    // Only null is tested; any other manager is taken to be the library's own, since the static
    // cast cannot tell. The next two setters work in the same way.
    if (manager)
        static_cast<CWzInputPointManagerImpl*>(manager)->SetRubberLinePoint(point);
}

void CWzRenderBaseGateImpl::SetBasePoints(CWzInputPointManager* manager, const OdGePoint3dArray& points)
{
    if (manager)
        static_cast<CWzInputPointManagerImpl*>(manager)->SetBasePoints(points);
}

void CWzRenderBaseGateImpl::DisableLastPointAsOsnapBasePoint(CWzInputPointManager* manager, bool disable)
{
    if (manager)
        static_cast<CWzInputPointManagerImpl*>(manager)->DisableLastPointAsOsnapBasePoint(disable);
}

void CWzRenderBaseGateImpl::setOtrackZLineEnabled(CWzInputPointManager* manager, bool enable)
{
    // The checked cast also turns away a manager of a foreign type, which the setters above would
    // not notice.
    if (auto* ours = dynamic_cast<CWzInputPointManagerImpl*>(manager))
        ours->setOtrackZLineEnabled(enable);
}
