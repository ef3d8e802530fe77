#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiDeviation.h"

#include <cstdint>

class CWzViewDrawContextImpl;

/// The tessellation tolerance of one coordinate space: half a pixel, refined by VIEWRES.
/// A draw context keeps one for each space and hands them to the conveyor's nodes.
class WZRENDER_EXPORT CWzDeviation : public OdGiDeviation
{
public:
    /// The tolerance until a pass has measured its pixels.
    static constexpr double kFinest = 1e-10;

    /// The context is not owned. The pixel size is in units of this deviation's space.
    void Update(const CWzViewDrawContextImpl* context, const OdGeMatrix3d& spaceToEye, double pixelSize);

    double deviation(OdGiDeviationType type, const OdGePoint3d& point) const override;
    double GetDeviation(OdGiDeviationType type, const OdGePoint3d& point, std::uint16_t viewres) const;

private:
    const CWzViewDrawContextImpl* m_context = nullptr;
    OdGeMatrix3d m_spaceToEye;
    double m_pixelSize = 1.0;
    /// Outside perspective the tolerance is the same for every point and every deviation type.
    double m_parallelDeviation = kFinest;
};
