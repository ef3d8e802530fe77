#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/gi/OdGiClipBoundary.h"

class OdGiWorldDraw;

/// Small things that several kinds of entity do alike.
namespace OdDbDrawHelpers
{
/// Whether a frame variable such as XCLIPFRAME asks for the frame in this pass: 1 always, 2 except in plots.
bool isFrameShown(int frameMode, const OdGiWorldDraw& draw);
/// The colour of what the pass draws on.
OdCmEntityColor backgroundColor(const OdGiWorldDraw& draw);

/// Fills a flat polygon in every render mode, and leaves the traits as they were.
void fillPolygon(OdGiWorldDraw& draw, const OdGePoint3dArray& points, const OdCmEntityColor& color);
/// The same for a fill that hides what lies below it behind a flat colour, which lights leave as it is.
void fillMask(OdGiWorldDraw& draw, const OdGePoint3dArray& points, const OdCmEntityColor& color);
void outlinePolygon(OdGiWorldDraw& draw, OdGePoint3dArray points);

/// A contour as its corners, without a closing point. Two points stand for a rectangle.
OdGePoint2dArray contourCorners(const OdGePoint2dArray& contour);
OdGePoint3dArray placeContour(const OdGePoint2dArray& contour, const OdGeMatrix3d& toWorld);
/// What lies outside a contour and inside a box, as one polygon that reaches the hole through a slit.
OdGePoint2dArray invertContour(const OdGePoint2dArray& contour, OdGeExtents2d box);
OdGeExtents3d extentsOf(const OdGePoint3dArray& points);
} // namespace OdDbDrawHelpers

/// Clips what is drawn during a scope to a contour of the current model space; an empty contour clips nothing.
class OdDbClipScope
{
public:
    /// With an inverse (see invertContour) it keeps the outside of the contour instead.
    OdDbClipScope(OdGiWorldDraw& draw, const OdGePoint2dArray& contour, const OdGePoint2dArray& inverse);
    OdDbClipScope(const OdDbClipScope&) = delete;
    ~OdDbClipScope();

private:
    OdGiWorldDraw& m_draw;
    OdGiClipBoundary m_boundary;
    OdGiInvertedClipBoundary m_inverted;
};
