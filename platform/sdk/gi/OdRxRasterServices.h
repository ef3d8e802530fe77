#pragma once

#include "sdk/gi/OdGiRasterImage.h"
#include "sdk/rx/OdRxModule.h"

class QImage;

/// The module that reads image files. The application supplies it, since it decides the class of the images.
class OdRxRasterServices : public OdRxModule
{
public:
    ODRX_DECLARE_MEMBERS(OdRxRasterServices);

    static constexpr const char* kModuleName = "RxRasterServices";

    /// Null for a missing or damaged file.
    virtual OdGiRasterImagePtr loadRasterImage(const OdString& path) const = 0;
    /// An image of the same class for pixels that are already in memory.
    virtual OdGiRasterImagePtr createRasterImage(const QImage& pixels) const = 0;
};

using OdRxRasterServicesPtr = OdSmartPtr<OdRxRasterServices>;
