#pragma once

#include "sdk/db/entities/common/OdDbFigure.h"
#include "sdk/gi/OdGiLightTraitsData.h"

/// A light of the drawing. One that has a position is marked there by a star, which is not plotted.
class OdDbLight : public OdDbFigureEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbLight);

    const OdGiLightTraitsData& light() const { return m_light; }
    void setLight(const OdGiLightTraitsData& light) { modify(m_light, light); }
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    OdDbFigure figure(double factor) const override;
    bool isPlotted() const override { return false; }

private:
    OdGiLightTraitsData m_light;
};
using OdDbLightPtr = OdSmartPtr<OdDbLight>;
