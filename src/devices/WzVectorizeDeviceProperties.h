#pragma once

#include "common/WzExport.h"
#include "sdk/rx/OdRxDictionary.h"

class CWzVectorizeDevice;

/// A device's dictionary of named values; the device owns it. Callers may keep anything in it, but three keys
/// have a meaning, and asking for `kRasterImage` makes a new image of the device's picture each time.
class WZRENDER_EXPORT CWzVectorizeDeviceProperties : public OdStaticRxObject<OdRxDictionary>
{
public:
    static constexpr const char* kIsPlotGeneration = "IsPlotGeneration"; ///< a bool variant
    static constexpr const char* kBitPerPixel = "BitPerPixel"; ///< an unsigned variant: the depth of an empty image
    static constexpr const char* kRasterImage = "RasterImage"; ///< a `CWzRasterImage`

    explicit CWzVectorizeDeviceProperties(CWzVectorizeDevice* device) : m_device(device) {}

    OdRxObjectPtr getAt(const OdString& key) const override;

private:
    OdRxObjectPtr MakeRasterImage() const;

    CWzVectorizeDevice* m_device;
};
