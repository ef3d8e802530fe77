#pragma once

#include "sdk/db/entities/curves/OdDbXline.h"

/// A construction line that starts at its base point.
class OdDbRay : public OdDbInfiniteCurve
{
public:
    ODRX_DECLARE_MEMBERS(OdDbRay);

    std::unique_ptr<OdGeCurve3d> segmentAt(unsigned index) const override;

protected:
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
};
using OdDbRayPtr = OdSmartPtr<OdDbRay>;
