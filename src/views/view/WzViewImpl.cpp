/*
 * Holds a view's drawables and display settings and ties the view to its device. Setters that
 * alter the drawing store the value and call invalidate, which marks the view, drops the cached
 * world-to-device matrix and passes the request on to the device. Persistent drawables are kept by
 * id and opened at each use, while others are kept directly. Cloning asks the device for a new
 * view and replays the settings on it through the ordinary setters, so the order of those calls
 * matters.
 */
#include "views/WzViewImpl.h"

#include "kernel/WzBitmapDevice.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzViewDrawInfo.h"
#include "kernel/WzViewReactor.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gs/OdGsBaseVectorizer.h"
#include "views/view/WzPictureImpl.h"

#include <algorithm>

ODRX_DEFINE_HOSTED_MEMBERS(CWzViewImpl, CWzView, CWzViewImpl)

namespace
{
// Uses the zero tolerance, so that rounding noise in a setting does not cause a redraw.
bool Differs(double a, double b)
{
    return !OdEqual(a, b, OdGeContext::gZeroTol.equalPoint());
}

/// Null unless the id names a viewport entity on a layout.
OdDbObjectId LayoutOfViewport(const OdDbObjectId& viewportId)
{
    const OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject());
    // A viewport entity is owned by the block of its layout, and that block knows the layout's id.
    const OdDbBlockTableRecordPtr block =
        viewport ? OdDbBlockTableRecord::cast(viewport->ownerId().openObject()) : nullptr;
    return block ? block->getLayoutId() : OdDbObjectId();
}
} // namespace

CWzViewImpl::DrawableEntry::DrawableEntry(OdGiDrawable* drawable)
{
    // The pointer is used unchecked, so it must not be null; add rejects null before it builds an
    // entry.
    if (drawable->isPersistent())
        m_id = drawable->id();
    else
        m_transient = drawable;
}

OdGiDrawablePtr CWzViewImpl::DrawableEntry::Open() const
{
    // Can be null when the id no longer opens, so users of the result have to test it.
    return m_transient ? m_transient : OdGiDrawablePtr(m_id.openObject());
}

CWzViewImpl::CWzViewImpl()
    : m_regenType(kOdGiStandardDisplay), m_picture(std::make_unique<CWzPictureImpl>()),
      m_lastCompletePicture(std::make_unique<CWzPictureImpl>())
{
}

CWzViewImpl::~CWzViewImpl()
{
    if (m_device)
        m_device->destroyView(this);
}

void CWzViewImpl::InitView(CWzVectorizeDevice* device, const OdGsClientViewInfo* info, bool overall)
{
    m_device = device;
    m_clientInfo = info ? *info : OdGsClientViewInfo{.viewportId = 0};
    m_isOverall = overall;
    // The first corner is the lower left one. Device y grows downwards, so the rectangle runs from
    // y = height to y = 0 and its height is negative; code that needs ordered corners calls
    // sorted, and code that needs a length takes the absolute value.
    if (device)
        m_camera.screenRect = {{0.0, device->GetDeviceHeight()}, {device->GetDeviceWidth(), 0.0}};
    InvalidateViewportRegion();
}

OdGsDevice* CWzViewImpl::device() const
{
    return m_device;
}

CWzDatabase* CWzViewImpl::Database() const
{
    return m_device ? m_device->GetWzDatabase() : nullptr;
}

std::int16_t CWzViewImpl::GetCadWindowId() const
{
    // Zero means not looked up yet. The answer is kept in the client info, so a viewport that
    // yields zero is asked again next time.
    if (m_clientInfo.acadWindowId == 0)
        m_clientInfo.acadWindowId = CWzViewDrawInfo::GetCadWindowId(viewportObjectId());
    return std::int16_t(m_clientInfo.acadWindowId);
}

bool CWzViewImpl::IsPaperSpaceOverall() const
{
    const OdDbObjectId viewportId = viewportObjectId();
    if (m_isOverall || viewportId.isNull())
        return false;
    // The device's layout wins; without a device the layout is found through the viewport's owner.
    const OdDbObjectId layoutId = m_device ? m_device->GetLayoutId() : LayoutOfViewport(viewportId);
    const OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
    return layout && layout->overallVportId() == viewportId;
}

bool CWzViewImpl::IsActive() const
{
    const CWzDatabase* database = Database();
    // Two null ids would compare equal, so a view without a viewport is ruled out before the
    // comparison.
    return database && !viewportObjectId().isNull() && database->GetActiveViewportId() == viewportObjectId();
}

bool CWzViewImpl::IsRectangular() const
{
    const OdDbViewportPtr viewport = OdDbViewport::cast(viewportObjectId().openObject());
    // A view without a viewport entity counts as rectangular.
    return !viewport || !viewport->isNonRectClipOn();
}

void CWzViewImpl::Fire_Event(Event event)
{
    // Other events are not passed on to the reactors.
    if (event == Event::WorldToEyeChanged)
        m_reactors.notify(&CWzViewReactor::OnWorldToEyeChanged, this);
}

OdGsViewPtr CWzViewImpl::cloneView(bool cloneParameters, bool cloneGeometry)
{
    if (!m_device)
        return {};

    const OdGsViewPtr clone = m_device->createView(&m_clientInfo);
    if (cloneParameters)
        viewParameters(clone);
    if (cloneGeometry)
    {
        for (const DrawableEntry& entry : m_drawables)
            clone->add(entry.Open(), nullptr);
    }
    return clone;
}

void CWzViewImpl::viewParameters(OdGsView* destination) const
{
    // The mode goes first, because setMode turns perspective off for k2DOptimized; setView then
    // passes on the projection of this view.
    destination->setMode(m_mode);
    destination->setView(position(), target(), upVector(), m_referenceField.x, m_referenceField.y,
                         isPerspective() ? kPerspective : kParallel);
    // The first overload takes fractions of the screen rectangle, the second the rectangle itself
    // in pixels. ScreenRectangle combines the two.
    destination->setViewport(m_camera.viewport.m_min, m_camera.viewport.m_max);
    destination->setViewport(m_camera.screenRect);
    destination->setEnableFrontClip(m_isFrontClipped);
    destination->setFrontClip(m_frontClip);
    destination->setEnableBackClip(m_isBackClipped);
    destination->setBackClip(m_backClip);
    destination->setViewportClipRegion(m_clipContourSizes.length(), m_clipContourSizes.getPtr(), m_clipPoints.getPtr());
    destination->setViewportBorderVisibility(m_isBorderVisible);
    destination->setLensLength(lensLength());
    destination->setViewportBorderProperties(m_borderColor, m_borderWidth);

    // freezeLayer only adds, so layers frozen earlier in the destination have to go first.
    destination->clearFrozenLayers();
    for (OdDbStub* layerId : m_frozenLayers)
        destination->freezeLayer(layerId);

    // An empty pixel table means that lineweights follow the scale. Only the one in force is
    // copied, since each setter replaces the other's choice.
    if (m_lineweightPixels.isEmpty())
        destination->setLineweightToDcScale(m_lineweightScale);
    else
        destination->setLineweightEnum(m_lineweightPixels.length(), m_lineweightPixels.getPtr());
    destination->setLinetypeScaleMultiplier(m_linetypeScale);

    if (m_isHidden)
        destination->hide();
    else
        destination->show();
}

bool CWzViewImpl::add(OdGiDrawable* drawable, OdGsModel*)
{
    // Null and duplicates are refused. Entries are compared by opened object, so each add may open
    // the whole list.
    if (!drawable || std::ranges::any_of(m_drawables, [drawable](const DrawableEntry& entry) {
            return entry.Open().get() == drawable;
        }))
        return false;
    m_drawables.emplace_back(drawable);
    return true;
}

bool CWzViewImpl::erase(OdGiDrawable* drawable)
{
    return std::erase_if(m_drawables,
                         [drawable](const DrawableEntry& entry) { return entry.Open().get() == drawable; }) > 0;
}

void CWzViewImpl::invalidate()
{
    m_isInvalid = true;
    m_isWorldToDeviceValid = false;
    if (m_device)
        m_device->invalidate();
}

void CWzViewImpl::Change(double& setting, double value)
{
    // The comparison is with the stored value, which a tiny change leaves as it is. Small steps in
    // one direction therefore take effect once their sum exceeds the tolerance.
    if (!Differs(setting, value))
        return;
    setting = value;
    invalidate();
}

void CWzViewImpl::Change(bool& setting, bool value)
{
    if (std::exchange(setting, value) != value)
        invalidate();
}

void CWzViewImpl::InitializeLastRegenSnapShot()
{
    m_lastRegenSettings.InitializeFromView(this);
}

CWzPicture* CWzViewImpl::GetWzPicture()
{
    return m_picture.get();
}

const CWzPicture* CWzViewImpl::GetWzPicture() const
{
    return m_picture.get();
}

void CWzViewImpl::getSnapShot(OdSmartPtr<OdGiRasterImage>& image, const OdGsDCRect& region)
{
    // Works only on a bitmap device; any other, or none, raises eNotImplementedYet.
    const OdSmartPtr<CWzBitmapDevice> bitmapDevice = CWzBitmapDevice::cast(m_device);
    if (!bitmapDevice)
        throw OdError(eNotImplementedYet);

    // The device itself takes on the region's size and is updated before its image is read. If it
    // has no image, the caller's pointer is left as it was.
    bitmapDevice->onSize(region);
    bitmapDevice->update();
    if (const QImage* picture = bitmapDevice->GetImage())
    {
        const CWzRasterImagePtr raster = GetWzSystemServices()->CreateRasterImage();
        raster->SetQImage(*picture);
        image = raster;
    }
}

void CWzViewImpl::setMode(RenderMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_regenType = odgsRegenTypeOf(mode);
    if (mode == k2DOptimized)
        m_camera.isPerspective = false;
    invalidate();
}

void CWzViewImpl::setLineweightToDcScale(double scale)
{
    // With a pixel table in force even an unchanged scale must go on, because clearing the table
    // is what switches back to scaling.
    if (m_lineweightPixels.isEmpty() && !Differs(scale, m_lineweightScale))
        return;
    m_lineweightPixels.clear();
    m_lineweightScale = scale;
    invalidate();
}

void CWzViewImpl::setLineweightEnum(std::int32_t count, const std::uint8_t* pixelWidths)
{
    // A count of zero or less empties the table, and the view falls back to the scale.
    m_lineweightPixels.assign(pixelWidths, pixelWidths + std::max(count, 0));
    invalidate();
}

void CWzViewImpl::setViewportBorderProperties(std::uint32_t color, std::int32_t width)
{
    m_borderColor = color;
    m_borderWidth = width;
}

void CWzViewImpl::getViewportBorderProperties(std::uint32_t& color, std::int32_t& width) const
{
    color = m_borderColor;
    width = m_borderWidth;
}

void CWzViewImpl::freezeLayer(OdDbStub* layerId)
{
    // The list stays sorted by pointer value, which the binary search relies on. Null and layers
    // already present are ignored.
    const auto place = std::ranges::lower_bound(m_frozenLayers, layerId);
    if (layerId && (place == m_frozenLayers.end() || *place != layerId))
        m_frozenLayers.insert(place, layerId);
}
