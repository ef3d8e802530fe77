/*
 * Folds a stipple pattern into runs of equal bits with their lengths in pixels, and measures
 * segments in window pixels, so that Cut can walk both together.
 */
#include "gl/context/WzGLWideDashes.h"

#include <cmath>

CWzGLWideDashes::CWzGLWideDashes(const OdGeMatrix3d& outputToWindow, std::uint16_t pattern, double pixelsPerBit,
                                 std::vector<OdGePoint3d>& dash)
    : m_outputToWindow(outputToWindow), m_dash(dash)
{
    for (int bit = 0; bit < kPatternBits; ++bit)
    {
        const bool inked = (pattern >> bit) & 1;
        // Pattern 0x00FF at 2 pixels a bit becomes an inked run and a gap of 16 pixels each.
        if (m_runCount == 0 || m_runs[m_runCount - 1].inked != inked)
            m_runs[m_runCount++] = {inked, 0.0};
        m_runs[m_runCount - 1].pixels += pixelsPerBit;
    }
}

double CWzGLWideDashes::PixelsBetween(const OdGePoint3d& from, const OdGePoint3d& to) const
{
    const OdGeMatrix3d& m = m_outputToWindow;
    const auto inWindow = [&m](const OdGePoint3d& p) {
        const double divisor = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
        const auto row = [&](int i) { return (m(i, 0) * p.x + m(i, 1) * p.y + m(i, 2) * p.z + m(i, 3)) / divisor; };
        return OdGePoint2d(row(0), row(1));
    };
    // Each end has its own divisor, so perspective shortens the length as on screen.
    return inWindow(from).distanceTo(inWindow(to));
}
