#pragma once

#include "kernel/WzString.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gs/OdGsView.h"

#include <QImage>

class CWzView;
class OdDbEntity;
class OdDbObjectId;
class OdDbUnderlayReference;
class OdGeCurve3d;

/// Small services that belong to no class of their own.
class CWzUtils
{
public:
    // Boxes.
    /// Adds the transformed box to `result`; false, and nothing is added, for an empty one.
    static bool TransformExtents(const OdGeExtents3d& extents, OdGeExtents3d& result, const OdGeMatrix3d& matrix);
    /// The x and y range of a transformed box.
    static OdGeExtents2d GetBoxExtents(const OdGeExtents3d& box, const OdGeMatrix3d& matrix);

    // Transforms.
    /// The inverse of a transform. One that flattens, as a block inserted with a zero scale has, has none: each axis
    /// that it drops is first stood up again, one unit long and across the axes that it keeps, so that a point of the
    /// flattened picture comes back to a point that the transform takes there.
    static OdGeMatrix3d InvertTransform(const OdGeMatrix3d& transform);

    // Database objects.
    /// The render mode that comes nearest to a visual style; for a missing style, wireframe when plotting, else 2D.
    static OdGsView::RenderMode VisualStyleToRenderMode(const OdDbObjectId& visualStyleId, bool plotting);
    /// The clip boundary of an underlay, else its frame, closed and in the reference's own coordinates; may be empty.
    static OdGePoint2dArray GetUnderlayBoundary(const OdDbUnderlayReference* reference);
    /// Whether the entity is only a part of its owner, which draws it: a polyline's vertex.
    static bool IsAuxiliaryEntity(const OdDbEntity* entity);

    // Images.
    /// The Qt format of the rows of a raster image with so many bits a pixel; invalid when there is none.
    static QImage::Format convertFormat(OdUInt32 colorDepth);
    /// A quality (0 to 100) of 50 or more smooths. False when the result could not be made.
    static bool scaleQImage(const QImage& source, const QSize& size, QImage& result, int quality);

    // Apertures: whether something passes within so many pixels of a world point on the screen.
    /// A square aperture measures along the screen's axes, the other kind is round.
    static bool IsPointInsidePointViewAperture(const CWzView* view, const OdGePoint3d& center, const OdGePoint3d& point,
                                               double aperture, bool square);
    static bool IsLineInsidePointViewAperture(const CWzView* view, const OdGeCurve3d& line, const OdGePoint3d& center,
                                              double aperture);
    static bool IsArcInsidePointViewAperture(const CWzView* view, const OdGeCurve3d& arc, const OdGePoint3d& center,
                                             double aperture);
    /// Whether a world point shows in the view's rectangle, scaled about its middle by a factor.
    static bool IsPointInsideViewport(const CWzView* view, const OdGePoint3d& point, double factor);
    /// Raises a tolerance to the rounding noise of coordinates as large as those that the view shows.
    static OdGeTol GetViewportTolerance(const CWzView* view, const OdGeTol& tolerance = {});

    // Object snap modes, numbered from 1, as the bits of an OSMODE value.
    /// The bit that switches all modes off while remembering them.
    static constexpr std::int16_t kOsnapSuspended = 0x4000;
    /// 0 for a number that is no mode.
    static std::int16_t ConvertToOSMODE(int mode);
    static bool IsModeEnabled(std::int16_t osmode, int mode, bool obeySuspension = true);
    static bool HasAnyModeEnabled(std::int16_t osmode, bool obeySuspension = true);
    static bool isDynamicUcsEnabled();

    // The colours of keywords on the command line, as rich text names them.
    static CWzString getKwdOptionColor() { return "#0066cc"; }
    static CWzString getKwdDefaultColor() { return "#008000"; }
};
