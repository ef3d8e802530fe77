/*
 * Keeps the state of a view: its camera and field, drawables, lineweights, frozen layers and
 * legacy display modes. `setView` stores the camera and refreshes both cached eye matrices. Pixel
 * widths come from a table while it has entries, and from a scale otherwise.
 */
#include "sdk/gs/OdGsViewImpl.h"

#include "sdk/gs/OdGsLineweights.h"

#include <algorithm>

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsView, OdRxObject)
ODRX_DEFINE_ABSTRACT_MEMBERS(OdGsViewImpl, OdGsView)

namespace
{
constexpr double kHundredthsPerMillimetre = 100.0;
}

void OdGsViewImpl::init(OdGsDevice* device, const OdGsClientViewInfo* info, bool /*layerVisibilityPerView*/)
{
    m_device = device;
    m_clientInfo = info ? *info : OdGsClientViewInfo();
    m_plotsTransparency = false;
    m_isLegacyWireframe = false;
    m_isLegacyHidden = false;
}

// A drawable is listed once; adding it again changes nothing and returns false. The model argument
// is not used here.
bool OdGsViewImpl::add(OdGiDrawable* drawable, OdGsModel*)
{
    if (m_drawables.contains(drawable))
        return false;
    m_drawables.append(drawable);
    return true;
}

void OdGsViewImpl::setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
    m_camera.viewport = {lowerLeft, upperRight};
}

void OdGsViewImpl::getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    lowerLeft = m_camera.viewport.m_min;
    upperRight = m_camera.viewport.m_max;
}

void OdGsViewImpl::setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                           double fieldWidth, double fieldHeight, Projection projection)
{
    m_camera.position = position;
    m_camera.target = target;
    m_camera.upVector = upVector;
    m_camera.isPerspective = projection == kPerspective;
    m_field = {fieldWidth, fieldHeight};
    // Both matrices derive from the camera fields assigned above, so they are recomputed after
    // them and stay each other's inverse.
    m_eyeToWorld = m_camera.eyeToWorldMatrix();
    m_worldToEye = m_eyeToWorld.inverse();
}

void OdGsViewImpl::getNumPixelsInUnitSquare(const OdGePoint3d& worldPoint, OdGePoint2d& pixels, bool inWorld) const
{
    pixels = m_camera.pixelsInUnitSquare(m_field, worldPoint, inWorld);
}

void OdGsViewImpl::setLineweightToDcScale(double pixelsPerHundredthOfMillimetre)
{
    // Emptying the table is what brings the scale into effect, as `lineweightToPixels` prefers a
    // table that has entries.
    m_lineweightPixels.clear();
    m_lineweightScale = pixelsPerHundredthOfMillimetre;
}

void OdGsViewImpl::setLineweightEnum(std::int32_t count, const std::uint8_t* pixelWidths)
{
    // A negative count is taken as 0, which empties the table and returns the view to its scale.
    m_lineweightPixels.assign(pixelWidths, pixelWidths + std::max(count, 0));
}

void OdGsViewImpl::reduceLineweights(double divisor)
{
    m_lineweightScale /= divisor;
    // Entries are rounded to whole pixels: 5 divided by 2 becomes 3, and 1 divided by 4 becomes 0,
    // which `lineweightToPixels` still reports as 1.
    for (std::uint8_t& width : m_lineweightPixels)
        width = std::uint8_t(odgsRoundToPixel(width / divisor));
}

int OdGsViewImpl::lineweightToPixels(OdDb::LineWeight lineweight) const
{
    return odgsRoundToPixel(lineweightToPixels(int(lineweight) / kHundredthsPerMillimetre));
}

double OdGsViewImpl::lineweightToPixels(double millimetres) const
{
    const double hundredths = millimetres * kHundredthsPerMillimetre;
    if (m_lineweightPixels.empty())
        return std::max(1.0, hundredths * m_lineweightScale);

    // Picks the first standard weight that is not thinner: 0.22 mm gives 22, which lands on 25 at
    // index 7. Rounding first keeps a tiny floating-point excess from selecting the next weight.
    // Weights beyond 211, or beyond a short table, use the last entry.
    const auto index = std::size_t(std::ranges::lower_bound(kOdGsStandardLineweights, odgsRoundToPixel(hundredths)) -
                                   kOdGsStandardLineweights.begin());
    return std::max<double>(1.0, m_lineweightPixels[std::min(index, m_lineweightPixels.size() - 1)]);
}

void OdGsViewImpl::freezeLayer(OdDbStub* layerId)
{
    // The list stays sorted and free of duplicates and null, which the binary search in
    // `isLayerVisible` relies on.
    const auto place = std::ranges::lower_bound(m_frozenLayers, layerId);
    if (layerId && (place == m_frozenLayers.end() || *place != layerId))
        m_frozenLayers.insert(place, layerId);
}

void OdGsViewImpl::thawLayer(OdDbStub* layerId)
{
    std::erase(m_frozenLayers, layerId);
}

bool OdGsViewImpl::isLayerVisible(OdDbStub* layerId) const
{
    return !std::ranges::binary_search(m_frozenLayers, layerId);
}

void OdGsViewImpl::setLegacyWireframeMode(bool on)
{
    // At most one legacy mode is on: enabling either clears the other, while disabling one leaves
    // the other alone.
    m_isLegacyWireframe = on;
    if (on)
        m_isLegacyHidden = false;
}

void OdGsViewImpl::setLegacyHiddenMode(bool on)
{
    m_isLegacyHidden = on;
    if (on)
        m_isLegacyWireframe = false;
}
