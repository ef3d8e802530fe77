#pragma once

#include "sdk/db/OdDbObject.h"
#include "sdk/gi/OdGiRasterImage.h"

#include <mutex>

/// The picture that raster image entities share. The file is read, through the raster services, when the picture
/// is first asked for, on whichever thread that is.
class OdDbRasterImageDef : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbRasterImageDef);

    void setSourceFileName(const OdString& fileName);
    /// Uses a picture that is already in memory.
    void setImage(OdGiRasterImage* image);

    /// Null when the file is missing or damaged; it is not tried again until the name is set anew.
    OdGiRasterImagePtr image(bool load = true) const;

private:
    OdString m_fileName;
    mutable std::mutex m_mutex;
    mutable OdGiRasterImagePtr m_image;
    mutable bool m_needsLoading = false;
};
using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;

/// Stands among a definition's persistent reactors for the raster image that owns it.
class OdDbRasterImageDefReactor : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbRasterImageDefReactor);
};
using OdDbRasterImageDefReactorPtr = OdSmartPtr<OdDbRasterImageDefReactor>;
