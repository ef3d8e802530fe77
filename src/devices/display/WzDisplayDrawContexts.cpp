/*
 * Makes the drawing contexts of a display device and runs their passes, with QPainter or with
 * OpenGL. A view's pass ends in the view's stored picture: the painter version paints straight
 * into that picture's image, while the GL version draws into the window's paint buffer and copies
 * from it in EndUpdate. A tracker pass draws over what is already there and stores nothing.
 * BeginUpdate changes its own copy of the draw info, and EndUpdate must follow it to let go of the
 * painter or the buffer.
 */
#include "devices/display/WzDisplayDrawContexts.h"

#include "devices/WzDisplayDeviceImpl.h"
#include "gl/api/layers/WzGLImplCommon.h"
#include "gl/resources/WzGLPlatformContextImpl.h"
#include "gl/resources/caches/WzGLCacheImpl.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzGLBuffer.h"
#include "kernel/WzSettings.h"
#include "painter/WzQtPainterUtils.h"

#include <QPainter>

#include <algorithm>

namespace
{
/// Transparent, and a grey that tells an untouched pixel from an erased one.
constexpr QRgb kUntouchedPixel = 0x00CDCDCD;

/// Narrows the pass to the part of the view that is on the screen. In perspective the rectangle bounds only what lies
/// in the plane of the target, and what lies behind it shows through a wider one: the area that the pass took from its
/// view already allows for that, over all depths.
void SetActiveAreaToVisibleRect(CWzViewDrawInfo& info)
{
    if (info.IsPerspective())
        return;
    constexpr double kDepth = CWzViewDrawInfo::kUnboundedDepth;
    const OdGsDCRectDouble rect = info.GetWzView()->visibleScreenRectInViewCoordinates();
    // The depth limits are unbounded, so the area cuts only sideways.
    info.SetInitialActiveAreaInViewCoordinates({{rect.m_min, -kDepth}, {rect.m_max, kDepth}});
}
} // namespace

// The kind decides what `argument` points to: a window or null for the two display GL kinds, a
// cache that must not be null for kGLCacheContext, and a painter for all others. A window without
// a GL platform context gives null, because the constructor of CWzGLDisplayContext dereferences
// it.
CWzViewDrawContext* CWzDisplayDeviceImpl::CreateDrawContext(int kind, void* argument, int) const
{
    if (kind == kGLContext || kind == kGLTrackerContext)
    {
        CWzDisplayContext* window = argument ? static_cast<CWzDisplayContext*>(argument) : m_displayContext;
        const bool hasOpenGL = window && window->GetGLPlatformContext();
        return hasOpenGL ? new CWzGLDisplayContext(kind == kGLTrackerContext, window) : nullptr;
    }
    if (kind == kGLCacheContext)
    {
        auto* cache = static_cast<CWzGLCacheCommon*>(argument);
        return new CWzGLContext(*cache->GetPlatformContext(), cache);
    }

    CWzGDIContext* context =
        kind == kPlainPainterContext ? new CWzGDIContext : new CWzGDIDisplayContext(kind == kPainterTrackerContext);
    context->SetPainter(static_cast<QPainter*>(argument));
    return context;
}

CWzGDIDisplayContext::CWzGDIDisplayContext(bool forTrackers)
{
    m_forTrackers = forTrackers;
}

CWzGDIDisplayContext::~CWzGDIDisplayContext() = default;

void CWzGDIDisplayContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    CWzViewDrawInfo pass = info;
    GetViewDrawInfo()->SetUseTransparency(WzSettings().transparencyDisplay);
    // Both change `pass`, so they must run before the base class gets it. StartPicture also sets
    // the painter for the pass.
    IsForTrackers() ? PlaceOnScreen(pass) : StartPicture(pass);
    CWzGDIContext::BeginUpdate(pass);
}

void CWzGDIDisplayContext::PlaceOnScreen(CWzViewDrawInfo& info)
{
    const CWzView& view = *info.GetWzView();
    OdGeMatrix3d eyeToScreen = view.getEyeToScreenMatrix();
    if (view.IsPaperSpaceOverall())
        WzQtPainterUtils::SetOsCorrections(GetPainter(), eyeToScreen);
    info.SetEyeToOutput(eyeToScreen);
    SetActiveAreaToVisibleRect(info);
}

void CWzGDIDisplayContext::StartPicture(CWzViewDrawInfo& info)
{
    CWzView& view = *info.GetWzView();
    // Sorting makes m_min the corner with the least x and y. It becomes pixel (0, 0) of the
    // picture: with the corner at (100, 40), the screen point (130, 60) lands on pixel (30, 20).
    const OdGePoint2d corner = view.visibleScreenRect().sorted().m_min;
    SetOutputOrigin({corner.x, corner.y});
    info.SetEyeToOutput(OdGeMatrix3d::translation({-corner.x, -corner.y, 0.0}) * view.getEyeToScreenMatrix());

    // A painter cannot begin on an empty image.
    const QSize size(int(info.GetVisiblePixelWidth()), int(info.GetVisiblePixelHeight()));
    CWzPicture& picture = *view.GetWzPicture();
    picture.CreateFromQImage(QImage(size.expandedTo({1, 1}), QImage::Format_ARGB32));
    QImage* image = picture.GetImage();
    if (!image)
        throw OdError(eOutOfMemory);
    image->fill(kUntouchedPixel);

    m_picturePainter = std::make_unique<QPainter>(image);
    SetPainter(m_picturePainter.get());
}

void CWzGDIDisplayContext::EndUpdate()
{
    // The base class finishes while the painter still exists, and the pointer is cleared before
    // the painter is destroyed. A borrowed painter is dropped here too, so a tracker pass needs
    // SetPainter again before the next one.
    CWzGDIContext::EndUpdate();
    SetPainter(nullptr);
    m_picturePainter.reset();
}

void CWzGDIDisplayContext::SetClipPath(const OdGePoint2dArray& points)
{
    // An empty outline leaves the clip as it was.
    if (!points.empty())
        GetPainter()->setClipPath(WzQtPainterUtils::ClosedPath(points), Qt::ReplaceClip);
}

CWzGLDisplayContext::CWzGLDisplayContext(bool forTrackers, CWzDisplayContext* displayContext)
    : CWzGLContext(static_cast<CWzGLPlatformContextImpl&>(*displayContext->GetGLPlatformContext())),
      m_displayContext(displayContext)
{
    m_forTrackers = forTrackers;
}

void CWzGLDisplayContext::BeginUpdate(const CWzViewDrawInfo& info)
{
    CWzViewDrawInfo pass = info;
    pass.SetUseTransparency(WzSettings().transparencyDisplay);
    // A skipped pass does not touch the paint buffer; EndUpdate tests the same flag and stores
    // nothing.
    if (pass.IsDrawSkipped())
        return CWzGLContext::BeginUpdate(pass);

    if (IsForTrackers())
    {
        SetActiveAreaToVisibleRect(pass);
        CWzGLContext::BeginUpdate(pass);
        if (!pass.HasDecoration(CWzViewDrawInfo::kNegativeHighlight))
            EnableDrawOrderCorrections(false);
        ConfineToViewport(*GetWzViewImpl());
        return;
    }

    // The buffer must be current before the base class begins, so that the pass draws into it.
    // Without a buffer, StorePictures leaves the pictures unchanged.
    GetGLPlatformContext()->UpdatePaintBuffer(m_displayContext);
    if (CWzGLBuffer* buffer = GetGLPlatformContext()->GetPaintBuffer())
        buffer->MakeCurrent();
    CWzGLContext::BeginUpdate(pass);
}

void CWzGLDisplayContext::ConfineToViewport(const CWzViewImpl& view)
{
    const OdGsDCRect rect = view.GetGLScreenRect();
    GetGLAPI()->glViewport(rect.m_min.x, rect.m_min.y, view.GetGLScreenWidth(), view.GetGLScreenHeight());
    if (view.IsRectangular())
        return;

    const OdGeMatrix3d& worldToOutput = GetViewDrawInfo()->GetWorldToEyeMatrix();
    OdGePoint2dArray outline;
    for (const OdGePoint3d& point : view.GetViewportInternalRegionWCS())
        outline.push_back((worldToOutput * point).convert2d());
    SetClipPath(outline);
}

void CWzGLDisplayContext::EndUpdate()
{
    CWzGLContext::EndUpdate();
    if (!IsForTrackers() && !GetViewDrawInfo()->IsDrawSkipped())
        StorePictures(static_cast<CWzViewImpl&>(*GetViewDrawInfo()->GetWzView()));
}

void CWzGLDisplayContext::StorePictures(CWzViewImpl& view)
{
    CWzGLBuffer* buffer = GetGLPlatformContext()->GetPaintBuffer();
    if (!buffer)
        return;

    const auto store = [&](CWzPictureImpl& picture) {
        picture.GetViewParameters().InitializeFromView(&view);
        picture.CreateFromGLBuffer(*buffer, view.GetGLScreenWidth(), view.GetGLScreenHeight());
    };
    store(*view.GetWzPictureImpl());
    // An aborted regeneration skips this one, which so keeps the result of the last pass that was
    // not aborted.
    if (!CheckRegenAbort())
        store(*view.GetWzLastCompletePictureImpl());
    buffer->Release();
}
