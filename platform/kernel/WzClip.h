#pragma once

class CWzView;
class OdGePoint2d;

/// Clipping in device pixels.
struct CWzClip
{
    /// Cuts a segment down to the visible part of a view's rectangle; false when nothing remains.
    static bool GetClippedLine(const CWzView& view, OdGePoint2d& from, OdGePoint2d& to);
};
