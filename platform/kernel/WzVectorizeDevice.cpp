/*
 * Supplies what devices share: class registration, the lineweight table and the default release of
 * a draw context. It also detaches a dying reactor from its devices.
 */
#include "kernel/WzVectorizeDevice.h"

#include "kernel/WzBitmapDevice.h"
#include "kernel/WzDeviceReactor.h"
#include "kernel/WzDisplayDevice.h"
#include "kernel/WzViewDrawContext.h"
#include "sdk/gs/OdGsLineweights.h"

#include <algorithm>
#include <utility>

ODRX_DEFINE_ABSTRACT_MEMBERS(CWzVectorizeDevice, OdGsDevice)
ODRX_DEFINE_ABSTRACT_MEMBERS(CWzBitmapDevice, CWzVectorizeDevice)
ODRX_DEFINE_ABSTRACT_MEMBERS(CWzDisplayDevice, CWzVectorizeDevice)

void CWzVectorizeDevice::GetModelLineWeights(OdArray<std::uint8_t>& pixelWidths, double displayScale)
{
    // At the usual display scale the default lineweight, 0.25 mm, is still one pixel wide.
    constexpr double kPixelsPerHundredthAtFullScale = 0.1;
    constexpr int kWidestLine = 255;

    pixelWidths.clear();
    // Entries follow the order of the standard table, so both share an index. A weight of 200 at
    // scale 0.5 gives 10 pixels; the clamp keeps thin lines visible and wide ones within a byte.
    for (const int lineweight : kOdGsStandardLineweights)
        pixelWidths.append(std::uint8_t(
            std::clamp(odgsRoundToPixel(lineweight * kPixelsPerHundredthAtFullScale * displayScale), 1, kWidestLine)));
}

void CWzVectorizeDevice::DestroyDrawContext(CWzViewDrawContext* context)
{
    delete context;
}

CWzDeviceReactor::~CWzDeviceReactor()
{
    // The list is emptied before the loop, so a device that changes it while removing the reactor
    // can't disturb the iteration.
    for (CWzVectorizeDevice* device : std::exchange(m_devices, {}))
        device->RemoveDeviceReactor(this);
}
