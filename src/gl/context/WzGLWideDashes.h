#pragma once

#include "sdk/ge/OdGeMatrix3d.h"

#include <array>
#include <cstdint>
#include <vector>

/// Cuts a line into the dashes of a GL line stipple, for a line too wide for GL to stipple: such a line is built as an
/// area, or widened by a program, one dash at a time. The pattern is measured along the line's course in the window
/// from its first point on, and runs on across its vertices, as GL runs a stipple along a strip; its lowest bit comes
/// first, and each bit covers a given number of pixels. All points are in output coordinates.
class CWzGLWideDashes
{
public:
    /// `dash` is scratch space for the points of one dash.
    CWzGLWideDashes(const OdGeMatrix3d& outputToWindow, std::uint16_t pattern, double pixelsPerBit,
                    std::vector<OdGePoint3d>& dash);

    /// Calls `draw(points, count)` for each dash of the line through the points, with at least two points to a dash:
    /// its ends and the vertices of the line between them.
    template <class Draw>
    void Cut(int count, const OdGePoint3d* points, const Draw& draw);

private:
    /// Bits of one value in a row.
    struct Run
    {
        bool inked;
        double pixels;
    };

    static constexpr int kPatternBits = 16;

    double PixelsBetween(const OdGePoint3d& from, const OdGePoint3d& to) const;

    const OdGeMatrix3d m_outputToWindow;
    std::array<Run, kPatternBits> m_runs{};
    std::size_t m_runCount = 0;
    std::vector<OdGePoint3d>& m_dash;
};

template <class Draw>
void CWzGLWideDashes::Cut(int count, const OdGePoint3d* points, const Draw& draw)
{
    m_dash.clear();
    std::size_t run = 0;
    double pixelsLeftOfRun = m_runs[run].pixels;
    for (int i = 1; i < count; ++i)
    {
        const OdGePoint3d& from = points[i - 1];
        const OdGePoint3d& to = points[i];
        const double length = PixelsBetween(from, to);
        if (!(length > 0.0))
            continue;
        if (m_runs[run].inked && m_dash.empty())
            m_dash.push_back(from);
        double walked = 0.0;
        while (length - walked > pixelsLeftOfRun)
        {
            walked += pixelsLeftOfRun;
            const OdGePoint3d at = from + (to - from) * (walked / length);
            const bool wasInked = m_runs[run].inked;
            run = (run + 1) % m_runCount;
            pixelsLeftOfRun = m_runs[run].pixels;
            // The last run and the first may both be inked: the dash then goes on.
            if (wasInked && !m_runs[run].inked)
            {
                m_dash.push_back(at);
                draw(m_dash.data(), int(m_dash.size()));
                m_dash.clear();
            }
            else if (!wasInked && m_runs[run].inked)
            {
                m_dash.assign(1, at);
            }
        }
        pixelsLeftOfRun -= length - walked;
        if (m_runs[run].inked)
            m_dash.push_back(to);
    }
    if (m_runs[run].inked && m_dash.size() > 1)
        draw(m_dash.data(), int(m_dash.size()));
}
