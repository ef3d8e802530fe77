/// Camera changes and their history. Each change is: snapshot, change, ask the kernel, then commit or roll back.
#include "kernel/WzDatabase.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzGsModel.h"
#include "kernel/WzSystemServices.h"
#include "sdk/db/views/OdDbViewTableRecord.h"
#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/gi/OdGiDeviation.h"
#include "sdk/gs/OdAbstractViewPE.h"
#include "views/WzViewImpl.h"
#include "views/view/WzWorldExtentsScope.h"

#include <QScopeGuard>

#include <algorithm>

namespace
{
constexpr std::size_t kHistoryLength = 10;
/// Nearer than this share of the film's diagonal for each millimetre of lens, zooming in walks the camera forward.
constexpr double kCloseUpShare = 0.2;
/// Cached curves look right until the scale has changed by this factor.
constexpr double kLargestScaleChange = 200.0;

bool SuitsSameTessellation(double deviation, double otherDeviation)
{
    const auto [finer, coarser] = std::minmax(deviation, otherDeviation);
    return OdNonZero(finer) && OdNonZero(coarser) && coarser / finer <= kLargestScaleChange;
}

/// Runs an edit that moves no geometry. Any edit of the database expires the measured extents, and a 3D view would
/// measure its whole drawing again after every zoom.
void KeepExtentsAcross(CWzStaticSceneData& cache, const CWzView& view, const auto& edit)
{
    constexpr auto kKind = CWzStaticSceneData::kWorldDisplay;
    CWzStaticSceneData::Stamp stamp;
    OdGeExtents3d extents;
    const bool wereKnown = cache.HasCachedExtents(kKind, view, stamp, extents);
    edit();
    if (wereKnown && !cache.HasCachedExtents(kKind, view, stamp, extents))
        cache.UpdateExtents(kKind, stamp, extents);
}
} // namespace

void CWzViewImpl::RestoreCamera(const CWzViewportSnapShot& snapshot)
{
    m_camera.position = snapshot.GetPosition();
    m_camera.target = snapshot.GetTarget();
    m_camera.upVector = snapshot.GetUpVector();
    m_camera.lensLength = snapshot.GetLensLength();
    m_camera.isPerspective = snapshot.IsPerspective();
    m_referenceField = snapshot.GetReferenceField();
    InvalidateViewportRegion();
}

bool CWzViewImpl::CommitCameraChange()
{
    if (!CWzViewportSnapShot::IsViewSettingsValid(this))
    {
        m_previousSettings.ApplyToView(this);
        return false;
    }
    AnnounceCameraChange();
    return true;
}

void CWzViewImpl::AnnounceCameraChange()
{
    InvalidateViewportRegion(); // the outlines are kept in world coordinates too
    invalidate();
    Fire_Event(Event::WorldToEyeChanged);
}

void CWzViewImpl::setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                          double fieldWidth, double fieldHeight, Projection projection)
{
    const bool perspective = projection == kPerspective;
    if (fieldWidth == m_referenceField.x && fieldHeight == m_referenceField.y &&
        position.isEqualTo(m_camera.position) && target.isEqualTo(m_camera.target) && upVector == m_camera.upVector &&
        perspective == isPerspective())
        return;

    const bool canRollBack =
        CWzViewportSnapShot::IsViewSettingsValid(this) && m_previousSettings.InitializeFromView(this);
    m_referenceField = {fieldWidth, fieldHeight};
    m_camera.position = position;
    m_camera.target = target;
    m_camera.upVector = upVector;
    m_camera.isPerspective = perspective;
    InvalidateViewportRegion();

    try
    {
        if (perspective && m_mode == k2DOptimized)
            setMode(kWireframe); // the 2D mode cannot draw in perspective
        if (CWzViewportSnapShot::IsViewSettingsValid(this))
            return AnnounceCameraChange();
    }
    catch (const OdError&)
    {
        // A change that could not be announced is rolled back like one that was rejected.
    }
    if (canRollBack)
        m_previousSettings.ApplyToView(this);
}

void CWzViewImpl::zoom(double factor)
{
    m_previousSettings.InitializeFromView(this);
    if (factor > 0.0)
    {
        if (isPerspective())
            ZoomInPerspective(factor);
        else
            m_referenceField = m_referenceField / factor;
    }

    if (!CommitCameraChange())
        GetWzSystemServices()->PrintMessage(factor < 1.0 ? tr("Already zoomed out as far as possible.\n")
                                                         : tr("Already zoomed in as far as possible.\n"));
}

void CWzViewImpl::ZoomInPerspective(double factor)
{
    const OdGeVector3d lineOfSight = target() - position();
    if (factor > 1.0 && lineOfSight.length() < OdGsCamera::kFilmDiagonal * kCloseUpShare / lensLength())
    {
        m_camera.position += lineOfSight * (factor - 1.0);
        m_camera.target += lineOfSight * (factor - 1.0);
        return;
    }
    m_referenceField = m_referenceField / factor;
    m_camera.position = target() - lineOfSight / factor;
}

/// Turns the view direction about the eye's x axis and then about the up vector; `aim` places the camera along it.
template <class Aim>
void CWzViewImpl::TurnCamera(double x, double y, Aim aim)
{
    m_previousSettings.InitializeFromView(this);
    if (x != 0.0)
    {
        const OdGeVector3d xAxis = upVector().crossProduct(viewDir());
        m_camera.upVector.rotateBy(x, xAxis);
        aim(viewDir().rotateBy(x, xAxis));
    }
    if (y != 0.0)
        aim(viewDir().rotateBy(y, upVector()));
    CommitCameraChange();
}

void CWzViewImpl::pan(double x, double y)
{
    TurnCamera(x, y, [this](const OdGeVector3d& direction) { m_camera.target = position() - direction; });
}

void CWzViewImpl::orbit(double x, double y)
{
    TurnCamera(x, y, [this](const OdGeVector3d& direction) { m_camera.position = target() + direction; });
}

void CWzViewImpl::dolly(double x, double y, double z)
{
    m_previousSettings.InitializeFromView(this);
    const OdGeVector3d move = getEyeToWorldTransform() * OdGeVector3d(x, y, z);
    m_camera.position += move;
    m_camera.target += move;
    CommitCameraChange();
}

void CWzViewImpl::roll(double angle)
{
    m_previousSettings.InitializeFromView(this);
    m_camera.upVector.rotateBy(angle, viewDir());
    CommitCameraChange();
}

void CWzViewImpl::zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum)
{
    const OdGeBoundBlock3d extents(minimum, maximum);
    ZoomExtentsWCS(&extents);
}

bool CWzViewImpl::ZoomExtentsWCS(const OdGeBoundBlock3d* extents)
{
    const OdAbstractViewPEPtr protocol = OdAbstractViewPE::cast(this);
    if (!protocol)
        return false;

    const double regeneratedFor = GetDeviationFromSnapshot(m_lastRegenSettings, m_lastRegenSettings.GetPosition());
    const bool hasZoomed = [&] {
        const CWzWorldExtentsScope worldExtents;
        return protocol->zoomExtents(this, extents, OdAbstractViewPE::kDefaultExtentsMargin);
    }();

    auto* display = dynamic_cast<CWzDisplayDevice*>(m_device);
    if (display && extents &&
        !SuitsSameTessellation(regeneratedFor, GetDeviation(kOdGiMaxDevForCurve, extents->center())))
        display->Regen(this);
    return hasZoomed;
}

void CWzViewImpl::StartTransaction()
{
    CWzViewportSnapShot snapshot;
    if (snapshot.InitializeFromView(this))
    {
        if (m_history.size() == kHistoryLength)
            m_history.erase(m_history.begin());
        m_history.push_back(snapshot);
    }
    m_isInsideTransaction = true;
}

bool CWzViewImpl::SetPreviousData()
{
    if (m_history.empty())
        return false;
    m_history.back().ApplyToView(this);
    m_history.pop_back();
    return true;
}

void CWzViewImpl::EndTransaction()
{
    m_isInsideTransaction = false;

    // These views take their shape from the window; a viewport on the sheet has its frame's.
    if (OdDbViewportTableRecord::cast(viewportObjectId().openObject()) || IsPaperSpaceOverall())
        m_referenceField = Field();

    const auto restoreAspect =
        qScopeGuard([this, maintained = m_isFieldAspectMaintained] { SetFieldAspectMaintained(maintained); });
    SetFieldAspectMaintained(false);
    if (!WzSettings().suppressViewWriteBack)
        WriteCameraBack();
}

void CWzViewImpl::WriteCameraBack()
{
    OdDbObjectPtr viewport = viewportObjectId().openObject(OdDb::kForWrite);
    const OdAbstractViewPEPtr protocol = OdAbstractViewPE::cast(viewport);
    if (!protocol)
        return;

    const bool hasTurned = !protocol->direction(viewport).isParallelTo(target() - position());
    KeepExtentsAcross(m_sceneData, *this, [&] {
        protocol->setView(viewport, this);
        viewport.release();
    });

    // View-dependent geometry was made for the old direction.
    const CWzDatabase* database = Database();
    if (hasTurned && database && database->GetGsModel())
        database->GetGsModel()->ClearViewportCache(this, true, false);
}
