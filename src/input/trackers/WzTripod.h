#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGePoint3d.h"

#include <array>

class CWzHitTestInfo;
class CWzTrackerContext;
class QColor;
class QPainter;
class QPainterPath;

/// Paints a view's UCS icon, at the UCS origin or near the view's lower left corner, in a size that follows the
/// view's. It has no state, and leaves its last pen on the painter.
class WZRENDER_EXPORT CWzTripod
{
public:
    virtual ~CWzTripod() = default;

    /// Three arrows with their letters; a square says that the UCS is the world's, a cross that the icon stands on
    /// the origin. With `checkBoundary` it keeps away from where its letters would leave the viewport.
    virtual void drawModelTripod(CWzTrackerContext* context, const CWzHitTestInfo*, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis, const OdGeVector3d& zAxis, const OdGePoint3d& origin,
                                 const QColor& xColor, const QColor& yColor, const QColor& zColor,
                                 const QColor& markColor, double penWidth, bool checkBoundary, double scale) const;
    /// A triangle, all in the last colour.
    virtual void drawPaperTripod(CWzTrackerContext* context, const CWzHitTestInfo*, const QColor&, const QColor&,
                                 const QColor&, const QColor& color, double) const;

private:
    /// X, Y and Z as the screen shows them, with y pointing down.
    using Axes = std::array<OdGeVector3d, 3>;

    struct Placement
    {
        OdGePoint3d point;
        bool isAtOrigin;
    };

    static int GetBoxSize(const CWzTrackerContext& context);
    static int GetAxisSize(const CWzTrackerContext& context, double percent);
    static OdGePoint3d GetLowerLeftPoint(const CWzTrackerContext& context, int offset);
    static void GetUCS(const CWzTrackerContext& context, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis);
    /// Whether the viewport wants its icon there.
    static bool IsTripodInUCSOrigin(const CWzTrackerContext& context);
    static bool isTripodOutOfBoundary(const CWzTrackerContext& context, const OdGePoint3d& corner,
                                      const QPainterPath& outline, const Axes& axes);
    static Placement Place(const CWzTrackerContext& context, const OdGePoint3d& origin, const Axes& axes,
                           bool checkBoundary);
    static bool LooksAtTheSameSide(const OdGeVector3d& a, const OdGeVector3d& b) { return a.dotProduct(b) > 0; }
    static void DrawArrow(QPainter& painter, const OdGePoint3d& tip, const OdGeVector3d& direction, int size);
    // The axis letters, in the painter's pen; only x and y of the centre count.
    static void DrawXLetter(QPainter& painter, const OdGePoint3d& center, int size);
    static void DrawYLetter(QPainter& painter, const OdGePoint3d& center, int size);
    static void DrawZLetter(QPainter& painter, const OdGePoint3d& center, int size);
};
