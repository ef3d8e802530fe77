#pragma once

#include "sdk/db/entities/common/OdDbFigure.h"

/// Marks a viewpoint with a pyramid that opens towards its target. It is not plotted.
class OdDbCamera : public OdDbFigureEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbCamera);

    OdDbCamera() : OdDbFigureEntity(kPointCount) {}

    void setView(const OdGePoint3d& position, const OdGePoint3d& target)
    {
        modify(m_points, OdGePoint3dArray{position, target});
    }

protected:
    OdDbFigure figure(double factor) const override;
    bool isPlotted() const override { return false; }

private:
    enum Point
    {
        kPosition,
        kTarget,
        kPointCount
    };
};
using OdDbCameraPtr = OdSmartPtr<OdDbCamera>;
