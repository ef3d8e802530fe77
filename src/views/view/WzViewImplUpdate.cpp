/// The road of one drawing pass.
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayContext.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzGLPlatformContext.h"
#include "kernel/WzGsNode.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "kernel/WzSettings.h"
#include "kernel/WzViewDrawInfo.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/db/views/OdDbViewport.h"
#include "views/WzViewImpl.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/context/WzGsViewGate.h"
#include "views/extents/WzStoredExtents.h"
#include "views/view/WzPaintTarget.h"
#include "views/view/WzPictureImpl.h"
#include "views/view/WzPictureShift.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr std::uint32_t kOpaque = 0xFF000000;
/// A picture is reused for a view whose size is within this many pixels of its own.
constexpr double kPictureSizeTolerance = 1.0;
/// A shift in GL pixels counts as whole within this much: a density of 1.5 times 2 pixels is 3 up to rounding.
constexpr double kWholeGLPixelTolerance = 1e-6;
/// How far the active area of an uncovered strip reaches beyond it, in eye units.
constexpr OdGeVector3d kStripMarginBelow{1.0, 1.0, 0.0};
constexpr OdGeVector3d kStripMarginAbove{2.0, 2.0, 0.0};

/// A cached curve is tessellated to half a pixel, refined by VIEWRES (in percent). Zoomed in, its chords may stray
/// from it by this many pixels before it is tessellated again.
constexpr double kCachedChordStrayPixels = 1.0;
constexpr double kTessellatedToPixels = 0.5;
constexpr double kFullViewResolution = 100.0;
/// However coarse VIEWRES makes them, the curves are not tessellated again for a smaller zoom.
constexpr double kLeastZoomToRetessellate = 2.0;
/// Zoomed out this far, curves tessellated for the nearer view would cost many times the chords that they need.
constexpr double kLargestZoomOutOfFineCurves = 200.0;
/// Curves tessellated again for a zoomed-in view are those within this many of its fields of it on each side, so that
/// a short pan needs none tessellated again.
constexpr double kFieldsAroundRetessellated = 1.0;

bool HasArea(const OdGsDCRect& rect)
{
    return rect.m_min.x < rect.m_max.x && rect.m_min.y < rect.m_max.y;
}

/// Null unless the drawable is a block that has a node.
CWzGsNode* BlockNodeOf(const OdGiDrawable* drawable)
{
    return OdDbBlockTableRecord::cast(drawable) ? static_cast<CWzGsNode*>(drawable->gsNode()) : nullptr;
}

/// A window that draws with OpenGL can do so only while its context is current.
bool IsReadyToDraw(const CWzVectorizeDevice& device)
{
    const auto* display = dynamic_cast<const CWzDisplayDevice*>(&device);
    CWzDisplayContext* window = display ? display->GetDisplayContext() : nullptr;
    const CWzGLPlatformContext* platform = window ? window->GetGLPlatformContext() : nullptr;
    return !platform || platform->IsActive();
}
} // namespace

/// One pass of a view through a context that is borrowed from its device, in whichever variant suits the moment.
class CWzViewImpl::Pass
{
public:
    Pass(CWzViewImpl& view, CWzViewDrawInfo& info, CWzGsMetafileContext& context)
        : m_view(view), m_device(*view.m_device), m_info(info), m_context(context),
          m_target(dynamic_cast<CWzPaintTarget*>(&context))
    {
    }

    void Run()
    {
        if (m_context.UseOdaConveyour() && !m_context.IsGsModelRequested())
            m_info.SetUseGsModel(false);
        m_context.AdjustBeforeUpdate(m_device, m_info, m_view);

        if (m_view.m_tabletOperation.HasAction())
            DrawGesture();
        else if (UsesOpenGL() && IsPanning() && CanReuseLastPicture())
            DrawPanned();
        else if (UsesOpenGL() && m_view.IsOrbitMode())
            DrawOrbited();
        else
            DrawNormally();
    }

private:
    bool UsesOpenGL() const { return m_target && m_device.GetCurrentRenderEngine() == CWzVectorizeDevice::kGLContext; }

    bool IsPanning() const
    {
        const CWzView* sheet = m_device.GetPaperSpaceOverallView();
        return m_view.IsPanMode() || (sheet && sheet->IsPanMode());
    }

    /// True when the last complete picture differs from what is to be drawn by a shift only, and by one that whole
    /// pixels can tell.
    bool CanReuseLastPicture() const
    {
        const CWzViewportSnapShot& then = m_view.m_lastCompletePicture->GetViewParameters();
        return then.IsInitialized() && !m_view.isPerspective() &&
               OdEqual(m_view.screenWidth(), then.GetPixelWidth(), kPictureSizeTolerance) &&
               OdEqual(m_view.screenHeight(), then.GetPixelHeight(), kPictureSizeTolerance) &&
               m_view.viewDir() == then.GetViewDir() && m_view.upVector() == then.GetUpVector() &&
               OdEqual(m_view.fieldWidth(), then.GetFieldWidth()) &&
               OdEqual(m_view.fieldHeight(), then.GetFieldHeight()) &&
               ShiftsByWholeGLPixels(CWzPictureShift(m_info, then));
    }

    /// A shift of whole device pixels is one of whole GL pixels too only where the screen's density is a whole number,
    /// or where the shift happens to make one; any other would put the picture beside its place.
    bool ShiftsByWholeGLPixels(const CWzPictureShift& shift) const
    {
        if (!shift.HasOffset())
            return false;
        const OdGeVector2d scale = m_target->GetPixelScale();
        const OdGsDCPoint offset = shift.Offset();
        const auto isWhole = [](double pixels) { return OdEqual(pixels, std::round(pixels), kWholeGLPixelTolerance); };
        return isWhole(offset.x * scale.x) && isWhole(offset.y * scale.y);
    }

    /// A 3D viewport on a sheet hides what lies under it.
    std::uint32_t Background() const
    {
        const bool isOnSheet =
            !OdDbViewportTableRecord::cast(m_view.viewportObjectId().openObject()) && !m_view.IsPaperSpaceOverall();
        return m_device.GetBackground() | (isOnSheet && m_view.mode() != k2DOptimized ? kOpaque : 0);
    }

    void SetAbortPolicy(bool allow, unsigned int delay)
    {
        m_context.AllowRegenAbort(allow);
        m_context.ResetRegenAbort(false, delay);
    }

    /// Runs `draw` between the begin and the end of the context's pass, which is ended whatever happens.
    template <class Draw>
    void InsideUpdate(Draw draw)
    {
        // The draw info was made for this pass, and its making brought the layer nodes up to date.
        if (!std::exchange(m_hasBegun, true))
            m_context.SetLayerNodesCurrent();
        m_context.BeginUpdate(m_info);
        try
        {
            draw();
        }
        catch (...)
        {
            m_context.EndUpdate();
            throw;
        }
        m_context.EndUpdate();
    }

    void DrawDrawables()
    {
        try
        {
            for (std::size_t index = 0; index < m_view.m_drawables.size(); ++index)
            {
                if (const OdGiDrawablePtr drawable = m_view.m_drawables[index].Open())
                    m_context.DrawObject(drawable);
            }
        }
        catch (const OdError&)
        {
            // What has been drawn so far is better than no picture.
        }
    }

    void DrawNormally()
    {
        if (UsesOpenGL() && !m_device.IsRegeneration() && !m_device.IsInitialUpdate())
            m_target->ClearRecording(*m_view.m_picture);

        const bool isInterruptible = m_view.IsZoomMode() || WzSettings().regenOptions.Has(RegenOption::AllowRegenAbort);
        SetAbortPolicy(isInterruptible && !m_info.IsPlotGeneration(), WzSettings().regenAbortDelay);
        InsideUpdate([this] {
            m_context.ClearBackground(Background());
            DrawDrawables();
        });

        if (CWzDatabase* database = m_view.Database(); database && wzCanStoreExtents())
            StoreDrawnExtents(*database);
    }

    void StoreDrawnExtents(CWzDatabase& database)
    {
        const bool showsSheet = m_view.IsPaperSpaceOverall() || m_view.IsOverall();
        const OdDbObjectId blockId = showsSheet ? OdDbViewportPtr(m_view.viewportObjectId().safeOpenObject())->blockId()
                                                : database.getModelSpaceId();
        if (CWzGsNode* node = BlockNodeOf(blockId.openObject()))
            wzStoreExtents(m_view, node->GetExtents(&m_view));
    }

    void DrawOrbited()
    {
        InsideUpdate([this] {
            m_context.ClearBackground(Background());
            SetAbortPolicy(false, WzSettings().regenAbortDelay);
            DrawDrawables();
        });
    }

    void DrawGesture()
    {
        InsideUpdate([this] {
            m_context.ClearBackground(Background());
            if (m_view.m_tabletOperation.Process(&m_context))
                m_view.m_isInvalid = false;
        });
    }

    void DrawPanned()
    {
        const CWzPictureShift shift(m_info, m_view.m_lastCompletePicture->GetViewParameters());
        OdGsDCPoint offset;
        OdGsDCRect common;
        OdArray<OdGsDCRect> exposed;
        CalculatePanRects(shift.Current(), shift.Previous(), offset, common, exposed);

        m_target->ClearPaintBuffer(Background());
        if (HasArea(common))
            ComposeLastPicture(common, offset);

        SetAbortPolicy(true, WzSettings().panRegenAbortDelay);
        InsideUpdate([&] {
            const CWzScissorScope scissor(*m_target);
            for (const OdGsDCRect& strip : exposed)
            {
                if (HasArea(strip))
                    DrawStrip(strip, shift.ActiveAreaOf(OdGsDCRectDouble(strip)));
            }
        });
    }

    QPoint ToGLPixels(const OdGsDCPoint& point) const
    {
        const OdGeVector2d scale = m_target->GetPixelScale();
        return {odgsRoundToPixel(std::trunc(point.x * scale.x)), odgsRoundToPixel(std::trunc(point.y * scale.y))};
    }

    void SetScissorBox(const OdGsDCRect& rect)
    {
        const QPoint corner = ToGLPixels(rect.m_min);
        const QPoint size = ToGLPixels(rect.m_max) - corner;
        m_target->SetScissorBox(corner.x(), corner.y(), size.x(), size.y());
    }

    void ComposeLastPicture(const OdGsDCRect& common, const OdGsDCPoint& offset)
    {
        const CWzScissorScope scissor(*m_target);
        SetScissorBox(common);
        const QRect whole(QPoint(0, 0), QPoint(m_view.GetGLScreenWidth(), m_view.GetGLScreenHeight()));
        m_target->ComposePicture(*m_view.m_lastCompletePicture, whole, ToGLPixels(offset), 1.0);
    }

    void DrawStrip(const OdGsDCRect& strip, const OdGeExtents3d& area)
    {
        SetScissorBox(strip);
        m_context.SetActiveArea({area.minPoint() - kStripMarginBelow, area.maxPoint() + kStripMarginAbove});
        DrawDrawables();
        m_context.FlushAggregators(); // while this strip's scissor box is still set
    }

    CWzViewImpl& m_view;
    CWzVectorizeDevice& m_device;
    CWzViewDrawInfo& m_info;
    CWzGsMetafileContext& m_context;
    CWzPaintTarget* m_target; ///< null unless the context draws with OpenGL
    bool m_hasBegun = false;
};

void CWzViewImpl::update()
{
    if (!m_device || isValid() || !CWzViewportSnapShot::IsViewSettingsValid(this))
        return;

    const CWzIncrementalTimerHelper timer(L"CWzViewImpl::update");
    try
    {
        CWzViewDrawInfo info = MakeDrawInfo();
        if (!info.IsDrawSkipped() && !IsReadyToDraw(*m_device))
            throw OdError(eContextNotCurrent);

        CWzVectorizeDevice& lender = *m_device;
        CWzViewDrawContext* borrowed =
            lender.CreateDrawContext(lender.GetCurrentRenderEngine(), nullptr, info.GetRenderMode());
        if (!borrowed)
            return;
        const auto giveBack = qScopeGuard([&] { lender.DestroyDrawContext(borrowed); });

        auto& context = dynamic_cast<CWzGsMetafileContext&>(*borrowed);
        Pass(*this, info, context).Run();

        m_wasAborted = context.CheckRegenAbort();
        // These two kinds of update fill the caches; the picture is left to the next.
        const bool wasPreparatory = lender.IsRegeneration() || lender.IsInitialUpdate();
        if (!m_tabletOperation.HasAction() && !m_wasAborted && !wasPreparatory)
            m_isInvalid = false;
    }
    catch (const OdError&)
    {
        m_isInvalid = true; // so that the next update tries again
    }
}

void CWzViewImpl::RetessellateCurvesForScale(const CWzViewDrawInfo& info)
{
    const double deviation = GetDeviation(kOdGiMaxDevForCurve, target());
    CWzGsModelImpl* model = CWzGsModelImpl::Of(info.GetWzDatabase());
    if (!model || !(deviation > 0.0 && std::isfinite(deviation)))
        return;
    CurveTessellation& last = m_curveTessellation;
    const OdGeMatrix3d worldToEye = viewingMatrix();
    const OdGeVector2d field = Field();
    if (last.deviation == 0.0)
    {
        last = {deviation, deviation, std::nullopt, worldToEye};
        return;
    }

    const double refinement = info.GetVIEWRES() != 0 ? info.GetVIEWRES() / kFullViewResolution : 1.0;
    const double largestZoomIn =
        std::max(kCachedChordStrayPixels / kTessellatedToPixels * refinement, kLeastZoomToRetessellate);
    const bool isZoomedIn = last.deviation / deviation > largestZoomIn;
    const bool isZoomedOut = deviation / last.deviation > kLargestZoomOutOfFineCurves;
    // Away from the area, a curve may have been tessellated for a view much farther out than this one; or, zoomed out
    // from the area, the curves in it cost many more chords than they now need.
    const bool mayShowCoarseCurves = last.coarsest / deviation > largestZoomIn;
    const bool hasFinerArea = last.eyeArea && deviation / last.deviation > largestZoomIn;
    last.coarsest = std::max(last.coarsest, deviation);
    const auto showsOnlyLastArea = [&] {
        // The corners of the view, as the eye saw them when the area was tessellated, in a plane square to the same
        // direction of view.
        const OdGeMatrix3d toLastEye = last.worldToEye * worldToEye.inverse();
        if (!(toLastEye * OdGeVector3d::kZAxis).isParallelTo(OdGeVector3d::kZAxis))
            return false;
        for (const double x : {-field.x / 2, field.x / 2})
            for (const double y : {-field.y / 2, field.y / 2})
                if (!last.eyeArea->contains((toLastEye * OdGePoint3d(x, y, 0.0)).convert2d()))
                    return false;
        return true;
    };
    const bool needsNoneAway = !mayShowCoarseCurves && !hasFinerArea;
    if (!isZoomedIn && !isZoomedOut && (needsNoneAway || (last.eyeArea && showsOnlyLastArea())))
        return;

    // Zoomed far out, much of the drawing may show. Otherwise the finer chords are needed only near the view, and the
    // rest keep what they have until the view comes near them; a view in perspective sees too far to tell.
    std::optional<OdGeExtents2d> nearby;
    if (!isZoomedOut && !isPerspective())
    {
        const OdGeVector2d reach = field * (0.5 + kFieldsAroundRetessellated);
        nearby = OdGeExtents2d(OdGePoint2d() - reach, OdGePoint2d() + reach);
    }
    model->InvalidateTessellatedNodes(this, worldToEye, nearby ? &*nearby : nullptr);
    last = {deviation, nearby ? last.coarsest : deviation, nearby, worldToEye};
}

CWzViewDrawInfo CWzViewImpl::MakeDrawInfo()
{
    GetViewportInternalRegionWCS(); // the contexts clip to the outlines

    CWzDatabase* database = Database();
    CWzViewDrawInfo info;
    info.InitializeDatabase(database);
    info.InitializeFromWzView(this);
    if (info.IsPlotGeneration())
        info.SetRenderMode(wzGetPlotRenderMode(info));
    info.AllowHardwareTransformations(true);
    PrepareDataForUpdate(info);
    info.SetInitialActiveAreaByViewport(this);
    info.SetUseLineWeights(info.IsPlotGeneration() || (database && database->getLWDISPLAY()));
    return info;
}

void CWzViewImpl::PrepareDataForUpdate(const CWzViewDrawInfo& info)
{
    CWzGsModelImpl::UpdateLayerNodes(info);
    RetessellateCurvesForScale(info);
    for (const DrawableEntry& entry : m_drawables)
    {
        if (CWzGsNode* node = BlockNodeOf(entry.Open()))
            node->GetExtents(this);
    }
}

void CWzViewImpl::CalculatePanRects(const OdGsDCRectDouble& current, const OdGsDCRectDouble& previous,
                                    OdGsDCPoint& offset, OdGsDCRect& common, OdArray<OdGsDCRect>& exposed)
{
    const auto toPixel = [&](double x, double y) { return wzRoundPixelOffset(OdGePoint2d(x, y) - current.m_min); };
    offset = toPixel(previous.m_min.x, previous.m_min.y);
    common = {toPixel(std::max(current.m_min.x, previous.m_min.x), std::max(current.m_min.y, previous.m_min.y)),
              toPixel(std::min(current.m_max.x, previous.m_max.x), std::min(current.m_max.y, previous.m_max.y))};
    const OdGsDCPoint size = toPixel(current.m_max.x, current.m_max.y);

    // One band across the whole width, and one beside what the picture still covers.
    if (common.m_min.y != 0)
        exposed.push_back({{0, 0}, {size.x, common.m_min.y}});
    else if (common.m_max.y != size.y)
        exposed.push_back({{0, common.m_max.y}, size});

    if (common.m_min.x != 0)
        exposed.push_back({{0, common.m_min.y}, {common.m_min.x, common.m_max.y}});
    else if (common.m_max.x != size.x)
        exposed.push_back({{common.m_max.x, common.m_min.y}, {size.x, common.m_max.y}});
}
