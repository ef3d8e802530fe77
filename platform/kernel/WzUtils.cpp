/*
 * Implements the box, transform, render mode and image helpers that need no view. They keep no
 * state between calls; bad input is answered with false, an invalid format or a fallback value.
 */
#include "kernel/WzUtils.h"

#include "sdk/db/views/OdDbVisualStyle.h"

bool CWzUtils::TransformExtents(const OdGeExtents3d& extents, OdGeExtents3d& result, const OdGeMatrix3d& matrix)
{
    OdGeExtents3d transformed = extents;
    transformed.transformBy(matrix);
    result.addExt(transformed);
    return transformed.isValidExtents();
}

OdGeExtents2d CWzUtils::GetBoxExtents(const OdGeExtents3d& box, const OdGeMatrix3d& matrix)
{
    OdGeExtents3d transformed = box;
    transformed.transformBy(matrix);
    return transformed.convert2d();
}

// The columns of the matrix are its axes, so a dropped axis shows up as one of zero length. With x
// and y kept and z scaled to 0, the cross product of x and y gives z back.
OdGeMatrix3d CWzUtils::InvertTransform(const OdGeMatrix3d& transform)
{
    if (!transform.isSingular())
        return transform.inverse();
    constexpr int kAxes = 3;
    const OdGeVector3d units[kAxes] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};
    OdGeVector3d axes[kAxes] = {transform.getCsXAxis(), transform.getCsYAxis(), transform.getCsZAxis()};
    for (int i = 0; i < kAxes; ++i)
    {
        if (!axes[i].isZeroLength())
            continue;
        // Taking the other two in cyclic order keeps the rebuilt system right-handed.
        const OdGeVector3d& next = axes[(i + 1) % kAxes];
        const OdGeVector3d& last = axes[(i + 2) % kAxes];
        OdGeVector3d across = next.crossProduct(last);
        if (across.isZeroLength())
            across = !next.isZeroLength() ? next.perpVector() : !last.isZeroLength() ? last.perpVector() : units[i];
        // Stored in place, so that a second dropped axis is built on this one; with all three
        // gone, the first falls back to its unit axis.
        axes[i] = across.normal();
    }
    return OdGeMatrix3d().setCoordSystem(transform.getCsOrigin(), axes[0], axes[1], axes[2]).inverse();
}

OdGsView::RenderMode CWzUtils::VisualStyleToRenderMode(const OdDbObjectId& visualStyleId, bool plotting)
{
    // An id that doesn't open as a visual style gives a null pointer here and falls through to the
    // default.
    if (const OdDbVisualStylePtr style = OdDbVisualStyle::cast(visualStyleId.openObject()))
        return OdGsView::RenderMode(style->renderMode());
    return plotting ? OdGsView::kWireframe : OdGsView::k2DOptimized;
}

QImage::Format CWzUtils::convertFormat(OdUInt32 colorDepth)
{
    switch (colorDepth)
    {
    case 1:
        return QImage::Format_Mono;
    case 8:
        return QImage::Format_Indexed8;
    case 24:
        return QImage::Format_RGB888;
    case 32:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_Invalid;
    }
}

bool CWzUtils::scaleQImage(const QImage& source, const QSize& size, QImage& result, int quality)
{
    constexpr int kSmoothingQuality = 50;
    // A size is empty as soon as either side is zero or negative.
    if (source.isNull() || size.isEmpty())
        return false;
    // Smoothing would turn a one-bit image into a grey one, which could no longer take its entity's colour.
    const bool smooth = quality >= kSmoothingQuality && source.depth() > 1;
    result = source.scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    // Smooth scaling may hand back premultiplied colours; they are converted so that the caller
    // gets plain ARGB, unless the source was premultiplied itself.
    if (result.format() == QImage::Format_ARGB32_Premultiplied && source.format() != result.format())
        result.convertTo(QImage::Format_ARGB32);
    return !result.isNull();
}
