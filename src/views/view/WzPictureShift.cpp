/*
 * Places what the pass shows now and what an earlier picture showed in one pixel space, so that
 * the picture can be reused shifted and scaled. The constructor works out both rectangles once,
 * and the other methods derive their answers from these or from the stored matrix. An offset too
 * large for 32 bits is reported by HasOffset and makes Offset throw, so ask first.
 */
#include "views/view/WzPictureShift.h"

#include "kernel/WzViewDrawInfo.h"
#include "sdk/rx/OdError.h"

#include <cmath>
#include <limits>

namespace
{
OdGsDCRectDouble Transform(const OdGePoint2d& corner, const OdGePoint2d& opposite, const OdGeMatrix3d& matrix)
{
    const auto transform = [&](const OdGePoint2d& point) {
        return (matrix * OdGePoint3d(point.x, point.y, 0.0)).convert2d();
    };
    // Sorting restores the order when the matrix mirrors an axis: (0, 0) and (4, 3) with y negated
    // become (0, -3) and (4, 0).
    return OdGsDCRectDouble(transform(corner), transform(opposite)).sorted();
}

OdGsDCRectDouble Transform(const OdGeExtents2d& rect, const OdGeMatrix3d& matrix)
{
    return Transform(rect.minPoint(), rect.maxPoint(), matrix);
}
} // namespace

// The picture's rectangle goes from its own eye space to the world, then to the current eye space
// and to pixels. m_eyeToPixels must stay declared before the rectangles, which are built from it.
CWzPictureShift::CWzPictureShift(const CWzViewDrawInfo& info, const CWzViewportSnapShot& pictureCamera)
    : m_eyeToPixels(CWzViewDrawInfo::GetAdjustedViewportMatrix(&info) *
                    CWzViewDrawInfo::GetAdjustedProjectionMatrix(&info, 1.0, -1.0)),
      m_passArea(info.GetInitialActiveAreaInViewCoordinates()),
      m_current(Transform(info.GetVisibleScreenRectInViewCoordinates(), m_eyeToPixels)),
      m_previous(Transform(pictureCamera.GetVisibleRect(),
                           m_eyeToPixels * info.GetWorldToEyeMatrix() * pictureCamera.GetWorldToEyeMatrix().inverse()))
{
}

OdGsDCPoint CWzPictureShift::Offset() const
{
    return wzRoundPixelOffset(m_previous.m_min - m_current.m_min);
}

bool CWzPictureShift::HasOffset() const
{
    return wzFitsPixelOffset(m_previous.m_min - m_current.m_min);
}

OdGeExtents3d CWzPictureShift::ActiveAreaOf(const OdGsDCRectDouble& pixels) const
{
    const OdGsDCRectDouble area = Transform(pixels.m_min, pixels.m_max, m_eyeToPixels.inverse());
    return {{area.m_min.x, area.m_min.y, m_passArea.minPoint().z},
            {area.m_max.x, area.m_max.y, m_passArea.maxPoint().z}};
}

bool wzFitsPixelOffset(const OdGeVector2d& offset)
{
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    return std::abs(offset.x) <= kLargest && std::abs(offset.y) <= kLargest;
}

OdGsDCPoint wzRoundPixelOffset(const OdGeVector2d& offset)
{
    if (!wzFitsPixelOffset(offset))
        throw OdError(eNumberOutOfRange);
    return {odgsRoundToPixel(offset.x), odgsRoundToPixel(offset.y)};
}
