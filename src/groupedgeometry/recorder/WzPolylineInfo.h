#pragma once

/// Describes the curve that the vectorizer is tessellating, so that its pieces can be stored as one strip along which
/// a linetype runs on.
struct CWzPolylineInfo
{
    /// The pieces continue each other.
    bool isCurved = false;
    bool hasArcSegments = false;
    bool hasWidth = false;
    bool isClosed = false;
    /// The length of the pieces stored so far.
    double lengthSoFar = 0.0;
};
