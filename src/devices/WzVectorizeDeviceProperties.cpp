/*
 * Answers look-ups in a device's dictionary, building a fresh raster image whenever that key is
 * asked for and storing it before the ordinary look-up returns it.
 */
#include "devices/WzVectorizeDeviceProperties.h"

#include "kernel/WzBitmapDevice.h"
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "sdk/rx/OdRxVariant.h"

namespace
{
constexpr OdUInt32 kDefaultBitsPerPixel = 32;
}

OdRxObjectPtr CWzVectorizeDeviceProperties::getAt(const OdString& key) const
{
    // The image is a computed entry: storing it changes nothing that the dictionary's owner could notice.
    if (key.iCompare(kRasterImage) == 0)
        const_cast<CWzVectorizeDeviceProperties*>(this)->putAt(kRasterImage, MakeRasterImage());
    return OdRxDictionary::getAt(key);
}

OdRxObjectPtr CWzVectorizeDeviceProperties::MakeRasterImage() const
{
    const CWzRasterImagePtr image = GetWzSystemServices()->CreateRasterImage();
    const OdSmartPtr<CWzBitmapDevice> bitmapDevice = CWzBitmapDevice::cast(m_device);
    if (bitmapDevice && bitmapDevice->GetImage())
    {
        image->SetQImage(*bitmapDevice->GetImage());
        return image;
    }

    // Reached only when the device has no bitmap picture to hand over. This nested look-up asks
    // for another key, so it makes no image itself. Without a stored depth the image gets 32 bits
    // per pixel.
    const OdRxVariantPtr depth = OdRxVariant::cast(getAt(kBitPerPixel));
    image->Create(odgsRoundToPixel(m_device->GetDeviceWidth()), odgsRoundToPixel(m_device->GetDeviceHeight()),
                  int(depth ? depth->getUInt32() : kDefaultBitsPerPixel), m_device->GetPalette());
    return image;
}
