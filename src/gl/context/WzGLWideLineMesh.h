#pragma once

#include "sdk/ge/OdGeMatrix3d.h"

#include <QVarLengthArray>

#include <vector>

class CWzGLContext;

/// Builds the triangles of discs and bands that face the viewer and measure a given number of pixels across, also in
/// perspective. All points are in output coordinates.
class CWzGLWideLineMesh
{
public:
    /// Empties `triangles`, which then receives three corners for each triangle.
    CWzGLWideLineMesh(const CWzGLContext& context, int discSides, std::vector<OdGePoint3d>& triangles);

    /// One side for each pixel of width, so that lines of a few pixels stay cheap.
    static int DiscSidesFor(double width);

    void AddDisc(const OdGePoint3d& center, double width);
    void AddBand(const OdGePoint3d& from, const OdGePoint3d& to, double width);

    /// Whether a joint of a dash lies farther than half the width from both of its ends. The disc that rounds a joint
    /// nearer to an end would reach past that end's flat cap, into the gap that the linetype leaves after the dash.
    bool IsClearOfEnds(const OdGePoint3d& joint, const OdGePoint3d& first, const OdGePoint3d& last, double width) const;

private:
    void fillLWPoints(int sides);
    double HalfWidthAt(const OdGePoint3d& point, double width) const;

    static constexpr int kUsualSides = 32;

    const OdGeMatrix3d m_outputToWindow;
    OdGeVector3d m_up;
    OdGeVector3d m_viewDirection;
    QVarLengthArray<OdGeVector3d, kUsualSides> m_unitRim;
    std::vector<OdGePoint3d>& m_triangles;
};
