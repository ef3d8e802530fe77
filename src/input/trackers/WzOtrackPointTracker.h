#pragma once

#include "common/WzExport.h"
#include "kernel/WzTracker.h"
#include "kernel/WzViewReactor.h"

class CWzOtrackCurve;
class OdGeLine3d;
class OdGePoint3d;
class QLineF;
class QPoint;
class QRect;
template <class T>
class QList;

/// Shows object tracking: a cross on each acquired point, the curves that lead to the tracking point, and a diagonal
/// cross on that point. It has no state; all that it draws comes from the input point manager.
class WZRENDER_EXPORT CWzOtrackPointTracker : public CWzTracker, public CWzViewReactor
{
public:
    CWzOtrackPointTracker() : CWzTracker("CWzOtrackPointTracker") {}

    /// Has the tracking point computed, so that it exists before the trackers draw.
    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    void OnWorldToEyeChanged(const CWzView*) override {}

protected:
    void _DrawOtrackBasePoints(CWzTrackerContext& context) const;
    void _DrawOtrackPointAndLines(CWzTrackerContext& context) const;
    /// Answers `kWzError` for a line that is seen end on, else `kWzNormal`.
    int DrawCurve(CWzTrackerContext& context, const CWzOtrackCurve& curve, const OdGePoint3d& trackingPoint) const;
    // With the painter's pen.
    int DrawCross(CWzTrackerContext& context, const QPoint& center) const;
    int DrawIntersectionCross(CWzTrackerContext& context, const QPoint& center) const;

    // For derived trackers.
    /// The piece of a line that reaches so many pixels to either side of its origin, on the screen.
    QLineF GetLine(CWzTrackerContext& context, const OdGeLine3d& line, double length) const;
    /// Appends where a segment crosses the left, bottom, right and top edge of a rectangle.
    void GetLineExtents(QList<QPoint>& crossings, const QRect& rect, const QLineF& line) const;
};
