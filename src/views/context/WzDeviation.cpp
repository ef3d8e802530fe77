/*
 * Computes how far a curve's chords may stray from it, from the pixel size and VIEWRES. Update
 * stores the context and, outside perspective, the one tolerance that deviation then returns for
 * every point; in perspective each query is computed anew. GetDeviation reads the context
 * unchecked, so Update must come first.
 */
#include "views/context/WzDeviation.h"

#include "views/context/WzGsViewGate.h"
#include "views/context/WzViewDrawContextImpl.h"

#include <cmath>

namespace
{
// Just under 1, so that a size of one pixel that rounding left slightly short still counts.
constexpr double kOnePixel = 0.9999999999;
constexpr double kUnlimited = 1e100;
constexpr double kHalfPixel = 0.5;
/// The VIEWRES at which the tolerance is half a pixel.
constexpr double kNominalViewres = 100.0;
} // namespace

void CWzDeviation::Update(const CWzViewDrawContextImpl* context, const OdGeMatrix3d& spaceToEye, double pixelSize)
{
    m_context = context;
    m_spaceToEye = spaceToEye;
    m_pixelSize = pixelSize;

    const CWzViewDrawInfo& info = *context->GetViewDrawInfo();
    if (!info.IsPerspective())
        m_parallelDeviation = GetDeviation(kOdGiMaxDevForCircle, OdGePoint3d::kOrigin, info.GetVIEWRES());
}

double CWzDeviation::deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
    if (!m_context)
        return m_parallelDeviation;
    const CWzViewDrawInfo& info = *m_context->GetViewDrawInfo();
    const double tolerance = info.IsPerspective() ? GetDeviation(type, point, info.GetVIEWRES()) : m_parallelDeviation;
    if (!info.IsExtentsCalculationActive())
        return tolerance;
    // An unbounded area says nothing of the drawing's size, and would reduce every curve to a few chords.
    const double ratio = m_context->GetActiveAreaToFieldRatio().value_or(1.0);
    return ratio < kUnlimited ? tolerance * ratio : tolerance;
}

double CWzDeviation::GetDeviation(OdGiDeviationType, const OdGePoint3d& point, std::uint16_t viewres) const
{
    const CWzViewDrawInfo& info = *m_context->GetViewDrawInfo();
    if (info.GetPixelWidth() < kOnePixel || info.GetPixelHeight() < kOnePixel)
        return kUnlimited;

    const double refinement = viewres != 0 ? viewres / kNominalViewres : 1.0;
    // A pixel size of 0.2 at VIEWRES 1000 gives 0.5 * 0.2 / 10 = 0.01. A VIEWRES of 0 counts as
    // 100, which also avoids a division by zero.
    const double tolerance = kHalfPixel * std::abs(m_pixelSize) / refinement;
    if (!info.IsPerspective())
        return tolerance;
    // The factor is 1 at eye z 0 and 2 at one focal length behind it, so farther points get a
    // coarser tolerance.
    return std::abs(tolerance * (1.0 - (m_spaceToEye * point).z / m_context->GetWzViewGate()->focalLength()));
}
