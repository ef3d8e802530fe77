#pragma once

#include "sdk/db/entities/underlays/OdDbUnderlayDefinition.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiRasterImage.h"

/// How the picture of an underlay is toned; see OdDbUnderlayReference.
struct OdDbUnderlayAdjustment
{
    OdUInt8 contrast = 100;
    OdUInt8 fade = 0;
    bool monochrome = false;
    bool adjustedForBackground = false;
};

/// Receives a rendered picture, placed as `rasterImageDc` wants it, in the coordinates of the reference.
struct OdDbUnderlayImageCallback
{
    void* context = nullptr;
    void (*function)(void* context, const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     OdGiRasterImagePtr image) = nullptr;
};

/// The protocol extension of underlay items whose content is shown as a picture.
class OdDbUnderlayItemPE : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbUnderlayItemPE);

    /// Renders the part of the item that lies in an area of eye space, as finely as the view shows it: at
    /// `pixelsPerUnit` (for a world unit) times `scale` (of the model-to-world transform). A fallback picture
    /// instead holds the whole item, coarsely, and so serves any view. The background is 0x00BBGGRR.
    /// Answers whether the callback was called. Safe on any thread.
    virtual bool renderItem(OdDbUnderlayItemPtr item, bool fallback, const OdGePoint2d& pixelsPerUnit, double scale,
                            const OdGeMatrix3d& modelToEye, const OdGeExtents2d& area, OdUInt32 background,
                            const OdDbUnderlayAdjustment* adjustment, OdUInt32 viewportNumber,
                            const OdDbUnderlayReference* reference, bool plot,
                            const OdDbUnderlayImageCallback& callback) const = 0;
};
using OdDbUnderlayItemPEPtr = OdSmartPtr<OdDbUnderlayItemPE>;
