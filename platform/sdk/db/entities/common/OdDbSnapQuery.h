#pragma once

#include "sdk/db/OdDbEnums.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGePoint3d.h"

class OdGeCurve3d;

/// One request for object snap points, in the coordinates of the entity that is asked.
struct OdDbSnapQuery
{
    OdDb::OsnapMode mode = OdDb::kOsModeEnd;
    /// The drawn piece under the cursor; 0 asks the whole entity.
    OdGsMarker marker = 0;
    OdGePoint3d pickPoint;
    /// Where the perpendicular or the tangent comes from.
    OdGePoint3d lastPoint;
    /// The nearest point is the one that looks nearest through this matrix, and a perpendicular is square as seen
    /// through it.
    OdGeMatrix3d worldToEye;

    bool includes(OdGsMarker piece) const { return marker == 0 || marker == piece; }

    /// Append the points that a piece of geometry offers in this mode.
    void snapToCurve(const OdGeCurve3d& curve, OdGePoint3dArray& points) const;
    void snapToPath(const OdGePoint3dArray& vertices, bool closed, OdGePoint3dArray& points) const;
};
