/*
 * Clips a segment to the visible screen rectangle by narrowing the range of fractions along it,
 * one axis at a time.
 */
#include "kernel/WzClip.h"

#include "kernel/WzView.h"

#include <algorithm>

bool CWzClip::GetClippedLine(const CWzView& view, OdGePoint2d& from, OdGePoint2d& to)
{
    const OdGsDCRectDouble rect = view.visibleScreenRect().sorted();
    const OdGeVector2d step = to - from;
    if (!std::isfinite(step.x) || !std::isfinite(step.y))
        return false;

    double enter = 0;
    double leave = 1;
    for (const unsigned axis : {0u, 1u})
    {
        const double low = rect.m_min[axis] - from[axis];
        const double high = rect.m_max[axis] - from[axis];
        if (step[axis] != 0)
        {
            // From x = -50 to 150 against 0 to 100, the fractions are 50/200 and 150/200, so 0.25
            // to 0.75 remains. Taking min and max also serves a negative step.
            enter = std::max(enter, std::min(low / step[axis], high / step[axis]));
            leave = std::min(leave, std::max(low / step[axis], high / step[axis]));
        }
        else if (low > 0 || high < 0)
            return false;
    }
    if (enter > leave)
        return false;
    // The end is set first, since both ends are measured from the original start.
    to = from + step * leave;
    from += step * enter;
    return true;
}
