#pragma once

#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gs/OdGsDefs.h"

class CWzViewDrawInfo;
class CWzViewportSnapShot;

/// Where a picture that was taken with an earlier camera lies in the running pass. Rectangles are sorted, and in
/// pixels from the lower left corner of what the pass shows.
class CWzPictureShift
{
public:
    CWzPictureShift(const CWzViewDrawInfo& info, const CWzViewportSnapShot& pictureCamera);

    const OdGsDCRectDouble& Current() const { return m_current; }
    const OdGsDCRectDouble& Previous() const { return m_previous; }
    OdGsDCPoint Offset() const;
    /// False when the picture lies so far away that no 32-bit pixel offset reaches it: nothing of it can be reused.
    bool HasOffset() const;
    double Scale() const { return m_previous.width() / m_current.width(); }

    /// The eye-space box, as deep as the pass, that holds whatever shows in a rectangle.
    OdGeExtents3d ActiveAreaOf(const OdGsDCRectDouble& pixels) const;

private:
    OdGeMatrix3d m_eyeToPixels;
    OdGeExtents3d m_passArea;
    OdGsDCRectDouble m_current;
    OdGsDCRectDouble m_previous;
};

/// Whether `wzRoundPixelOffset` can round the shift; false also for a shift that is not a number.
bool wzFitsPixelOffset(const OdGeVector2d& offset);
/// Rounds half away from zero. Throws `eNumberOutOfRange` for a shift that no 32-bit pixel count could hold.
OdGsDCPoint wzRoundPixelOffset(const OdGeVector2d& offset);
