/*
 * Registers a raster service that answers each request with a new `CWzRasterImage`, so that images
 * obtained through it also report themselves to the raster image cache.
 */
#include "kernel/WzRasterImage.h"
#include "kernel/WzSystemServices.h"
#include "sdk/gi/OdRxRasterServices.h"

namespace
{
/// Reads whatever Qt can, looking in the application's search folders too.
class CWzRasterServices : public OdRxRasterServices
{
public:
    OdGiRasterImagePtr loadRasterImage(const OdString& path) const override
    {
        const CWzRasterImagePtr image = CWzRasterImage::createObject();
        // A file that cannot be read gives null, and the image made for it is released on return.
        return image->Load(GetWzSystemServices()->FindFile(path)) ? image : nullptr;
    }

    OdGiRasterImagePtr createRasterImage(const QImage& pixels) const override
    {
        const CWzRasterImagePtr image = CWzRasterImage::createObject();
        image->SetQImage(pixels);
        return image;
    }
};
} // namespace

ODRX_REGISTER_MODULE(OdRxRasterServices::kModuleName, CWzRasterServices)
