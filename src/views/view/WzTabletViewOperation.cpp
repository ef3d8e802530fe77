/*
 * Draws a view during a pan or pinch by compositing a stored picture in place of the drawables.
 * Start and Finish only switch flags and the view's transaction; the drawing happens in Process,
 * which gets the context of the current pass. While the gesture is active, the picture is placed
 * by the offset and scale that CWzPictureShift works out from the current draw info and the view
 * parameters kept in the picture. The frame after the gesture either keeps the picture and draws
 * the uncovered strips or draws everything, and then the picture is cleared.
 */
#include "views/view/WzTabletViewOperation.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzSettings.h"
#include "kernel/WzVectorizeDevice.h"
#include "views/WzViewImpl.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/view/WzPaintTarget.h"
#include "views/view/WzPictureImpl.h"
#include "views/view/WzPictureShift.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
/// A strip's scissor box is this many pixels wider on each side, so that no seam is left beside the picture.
constexpr double kStripOverlap = 1.0;

int Truncate(double pixels)
{
    return odgsRoundToPixel(std::trunc(pixels));
}

// Rectangles that do not meet give a minimum beyond the maximum, so the width or height turns
// negative. Callers have to test or clamp the size.
OdGsDCRectDouble Intersection(const OdGsDCRectDouble& a, const OdGsDCRectDouble& b)
{
    return {{std::max(a.m_min.x, b.m_min.x), std::max(a.m_min.y, b.m_min.y)},
            {std::min(a.m_max.x, b.m_max.x), std::min(a.m_max.y, b.m_max.y)}};
}

/// What lies within the bounds of two rectangles but outside their common part: left, right, above and below.
std::array<OdGsDCRectDouble, 4> StripsAround(const OdGsDCRectDouble& a, const OdGsDCRectDouble& b)
{
    // For (0,0)-(100,50) and (10,5)-(110,55) the common part is (10,5)-(100,50). The left strip is
    // (0,0)-(10,55) and the right one (100,0)-(110,55), both over the full height; the other two
    // span only x 10 to 100, so no corner is drawn twice.
    const auto [innerMin, innerMax] = Intersection(a, b);
    const OdGePoint2d outerMin(std::min(a.m_min.x, b.m_min.x), std::min(a.m_min.y, b.m_min.y));
    const OdGePoint2d outerMax(std::max(a.m_max.x, b.m_max.x), std::max(a.m_max.y, b.m_max.y));
    return {{{outerMin, {innerMin.x, outerMax.y}},
             {{innerMax.x, outerMin.y}, outerMax},
             {{innerMin.x, innerMax.y}, {innerMax.x, outerMax.y}},
             {{innerMin.x, outerMin.y}, {innerMax.x, innerMin.y}}}};
}

void SetScissorBox(CWzPaintTarget& target, const OdGsDCRectDouble& rect, double margin)
{
    // The origin moves by one margin and the size grows by two: x from 10 to 20 with margin 1
    // becomes 9 with width 12. Negative sizes are clamped to an empty box.
    target.SetScissorBox(Truncate(rect.m_min.x - margin), Truncate(rect.m_min.y - margin),
                         std::max(0, Truncate(rect.width() + 2.0 * margin)),
                         std::max(0, Truncate(rect.height() + 2.0 * margin)));
}

void DrawDrawables(const CWzView& view, CWzViewDrawContext& context)
{
    for (std::uint32_t index = 0; index < view.GetDrawableCount(); ++index)
    {
        if (const OdGiDrawablePtr drawable = view.GetDrawableAt(index))
            context.DrawObject(drawable);
    }
}
} // namespace

CWzTabletViewOperation::CWzTabletViewOperation(CWzViewImpl* view)
    : m_view(view), m_picture(std::make_unique<CWzPictureImpl>())
{
}

CWzTabletViewOperation::~CWzTabletViewOperation() = default;

void CWzTabletViewOperation::Start()
{
    // Only the outermost call begins a gesture; inner calls just raise the count that Finish
    // lowers again.
    if (m_nesting++ > 0)
        return;

    m_isActive = true;
    m_isStartPending = true;
    m_view->StartTransaction();
    CWzVectorizeDevice* device = m_view->GetWzVectorizeDevice();
    if (CWzDatabase* database = device ? device->GetWzDatabase() : nullptr)
        database->SetOperationName("GESTURE");
}

void CWzTabletViewOperation::Finish()
{
    if (--m_nesting > 0)
        return;

    // An unmatched Finish would leave -1 here and upset the count of the next nested calls.
    m_nesting = 0;
    m_isActive = false;
    // Stays set until Process has drawn the closing frame, so HasAction remains true in between.
    m_isFinishing = true;
    m_view->EndTransaction();
}

bool CWzTabletViewOperation::Process(CWzViewDrawContext* context)
{
    // Taken once, on the first frame after Start, and before ProcessOnTarget, which measures the
    // shift against these parameters.
    if (std::exchange(m_isStartPending, false))
        m_picture->GetViewParameters().InitializeFromView(m_view);

    // Only OpenGL can reuse the picture; any other context draws every frame anew.
    if (auto* target = dynamic_cast<CWzPaintTarget*>(context))
        ProcessOnTarget(*context, *target);
    else
        DrawDrawables(*m_view, *context);

    if (m_isActive)
        return false;
    // Must follow the drawing, because FinishPan still reads the picture.
    if (std::exchange(m_isFinishing, false))
        m_picture->Clear();
    return true;
}

void CWzTabletViewOperation::ProcessOnTarget(CWzViewDrawContext& context, CWzPaintTarget& target)
{
    const CWzPictureShift shift(*context.GetViewDrawInfo(), m_picture->GetViewParameters());
    if (m_isActive)
        ComposePicture(target, shift, shift.Scale());
    else if (m_isFinishing && CanFinishByShifting(shift))
        FinishPan(context, target, shift);
    else if (m_isFinishing)
        DrawDrawables(*m_view, context);
}

/// A gesture that only panned keeps what its picture still covers. One that ended too far away for any pixel offset
/// must still draw the view, or the gesture could never end.
bool CWzTabletViewOperation::CanFinishByShifting(const CWzPictureShift& shift) const
{
    return m_picture->GetViewParameters().IsInitialized() && OdEqual(shift.Scale(), 1.0) && shift.HasOffset();
}

void CWzTabletViewOperation::ComposePicture(CWzPaintTarget& target, const CWzPictureShift& shift, double scale)
{
    const OdGsDCPoint offset = shift.Offset();
    // Where the view's far corner lands: 800 by 600 at scale 1.5 with offset (-100, 20) gives
    // (1100, 920).
    const QPoint farCorner(Truncate(m_view->visibleWidth() * scale + offset.x),
                           Truncate(m_view->visibleHeight() * scale + offset.y));
    target.ComposePicture(*m_picture, QRect(QPoint(0, 0), farCorner), QPoint(offset.x, offset.y), scale);
}

void CWzTabletViewOperation::FinishPan(CWzViewDrawContext& context, CWzPaintTarget& target,
                                       const CWzPictureShift& shift)
{
    // The reference cast throws if the context is not a metafile context as well as a paint
    // target.
    auto& renderer = dynamic_cast<CWzGsMetafileContext&>(context);
    renderer.AllowRegenAbort(true);
    renderer.ResetRegenAbort(false, WzSettings().panRegenAbortDelay);

    const CWzScissorScope scissor(target);
    const OdGsDCRectDouble visible({0.0, 0.0}, OdGePoint2d(m_view->visibleWidth(), m_view->visibleHeight()));
    for (const OdGsDCRectDouble& wholeStrip : StripsAround(shift.Current(), shift.Previous()))
    {
        const OdGsDCRectDouble strip = Intersection(wholeStrip, visible);
        // Also drops empty and inverted strips, such as those above and below after a purely
        // horizontal pan.
        if (strip.width() <= 1.0 || strip.height() <= 1.0)
            continue;
        SetScissorBox(target, strip, kStripOverlap);
        renderer.SetActiveArea(shift.ActiveAreaOf(strip));
        DrawDrawables(*m_view, context);
        renderer.FlushAggregators(); // while this strip's scissor box is still set
    }

    // No margin here: the picture is laid last, over the pixel by which the strips reached into
    // the common part.
    SetScissorBox(target, Intersection(shift.Current(), shift.Previous()), 0.0);
    ComposePicture(target, shift, 1.0);
}
