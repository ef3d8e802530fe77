#pragma once

#include "kernel/WzString.h"

class CWzOsnapPoint;
class OdGeVector3d;
class QPoint;

/// The one tip that is shown beside the cursor while a point is being picked. GUI thread only.
class CWzToolTip
{
public:
    enum Type : int
    {
        kNone = 0,
        kOsnap = 1,
        kOrtho = 5,
        kPolar = 6,
    };

    /// Replaces whatever tip is shown; an empty text hides it.
    static void ShowToolTip(Type type, const QPoint& globalPosition, const CWzString& text);
    /// Hides a tip of this type that no longer says the right thing, and leaves any other alone.
    static void UpdateToolTip(Type type, const CWzString& text);
    // The same for the tip that names the mode of a snap point, which may be null.
    static void ShowToolTip(const QPoint& globalPosition, const CWzOsnapPoint* point);
    static void UpdateToolTip(const CWzOsnapPoint* point);

    static Type GetType();
    static CWzString GetText();

    /// Distance and direction of a point from its base, given the vector from the point back to the base:
    /// "12.5000 < 90 deg".
    static CWzString getCalculatedPointTooltip(const OdGeVector3d& pointToBase);
};
