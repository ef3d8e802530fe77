// Model transforms and clips, and the pixel size and tolerances that follow from them.

#include "views/context/WzGsMetafileContext.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kZero = 1e-10;
/// The pixel size of a view whose scale has degenerated.
constexpr double kHugePixel = 1e10;
/// Rapid mode trades half the detail for speed.
constexpr double kRapidCoarsening = 2.0;
constexpr double kPlotAreaMargin = 0.001;

bool IsClose(double a, double b)
{
    return std::abs(a - b) <= kZero * std::max({1.0, std::abs(a), std::abs(b)});
}

/// Whether a pixel measured under one transform holds under the other. The measure rests on how the transform turns
/// and scales, and in perspective also on where it places the geometry, since the tolerances grow with the distance
/// from the eye. Two insertions of one scale that are turned otherwise see their pixels at other sizes.
bool MeasuresAlike(const OdGeMatrix3d& a, const OdGeMatrix3d& b, bool inPerspective)
{
    constexpr int kLinearPart = 3;
    const int columns = inPerspective ? kLinearPart + 1 : kLinearPart;
    for (int row = 0; row < kLinearPart; ++row)
        for (int column = 0; column < columns; ++column)
            if (!IsClose(a[row][column], b[row][column]))
                return false;
    return true;
}
} // namespace

void CWzGsMetafileContext::wz_pushModelTransform(const OdGeMatrix3d& transform)
{
    m_matrices.PushModelTransform(transform);
}

void CWzGsMetafileContext::wz_pushModelTransform(const OdGeVector3d& normal)
{
    m_matrices.PushModelTransform(normal);
}

void CWzGsMetafileContext::wz_popModelTransform()
{
    m_matrices.PopModelTransform();
}

bool CWzGsMetafileContext::IsLastTransformTranslation() const
{
    return m_transformDepth == 0 || m_transformLevels[m_transformDepth - 1].keepsPixel;
}

void CWzGsMetafileContext::OnModelTransformPushed(const OdGeMatrix3d& transform)
{
    const bool inPerspective = GetViewDrawInfo()->IsPerspective();
    const std::size_t index = m_transformDepth++;
    const bool measuresAsLast =
        index < m_transformLevels.size() && MeasuresAlike(transform, m_transformLevels[index].transform, inPerspective);
    if (!measuresAsLast)
    {
        // What was computed for the deeper levels rested on the transform that is replaced here.
        m_transformLevels.resize(index + 1);
        m_transformLevels[index].transform = transform;
        // Even a turn without a scale sees the pixels at another size.
        m_transformLevels[index].keepsPixel = MeasuresAlike(transform, OdGeMatrix3d::kIdentity, inPerspective);
    }
    if (IsLastTransformTranslation())
        return;

    TransformLevel& level = m_transformLevels[index];
    if (measuresAsLast)
    {
        m_resolution = level.inside;
        setDeviations();
        return;
    }
    level.outside = m_resolution;
    UpdatePixelSize();
    level.inside = m_resolution;
}

void CWzGsMetafileContext::OnModelTransformPoped()
{
    if (!IsLastTransformTranslation())
    {
        m_resolution = m_transformLevels[m_transformDepth - 1].outside;
        setDeviations();
    }
    if (m_transformDepth > 0)
        --m_transformDepth;
}

/// Measures on the screen the diagonal of a model-space unit cube that faces the viewer.
double CWzGsMetafileContext::MeasureModelPixelSize() const
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    const OdGeVector3d depth = (m_matrices.GetWorldToModelMatrix() * info.GetViewDir()).normal();
    const OdGeVector3d across = depth.perpVector().normal();
    const OdGeVector3d up = depth.crossProduct(across).normal();
    const OdGeVector3d diagonal = m_matrices.GetModelToEyeMatrix() * (depth + across + up);

    const double pixels = std::max(std::abs(diagonal.x * info.GetPixelWidth() / info.GetFieldWidth()),
                                   std::abs(diagonal.y * info.GetPixelHeight() / info.GetFieldHeight()));
    const double size = pixels > kZero ? 1.0 / pixels : kHugePixel;
    return info.IsRapidMode() ? size * kRapidCoarsening : size;
}

void CWzGsMetafileContext::UpdatePixelSize()
{
    m_resolution.modelPixelSize = MeasureModelPixelSize();
    m_resolution.model.Update(this, m_matrices.GetModelToEyeMatrix(), m_resolution.modelPixelSize);

    OdGeVector3d pixel = m_matrices.GetModelToWorldMatrix() * OdGeVector3d(m_resolution.modelPixelSize, 0.0, 0.0);
    m_resolution.world.Update(this, m_matrices.GetWorldToEyeMatrix(), pixel.length());

    pixel = m_matrices.GetWorldToEyeMatrix() * pixel;
    m_resolution.eye.Update(this, OdGeMatrix3d::kIdentity, pixel.length());

    m_resolution.outputPixelSize = (m_matrices.GetEyeToOutputMatrix() * pixel).length();
    m_resolution.output.Update(this, m_matrices.GetOutputToEyeMatrix(), m_resolution.outputPixelSize);

    setDeviations();
}

void CWzGsMetafileContext::setDeviations()
{
    m_gate.GetLinetyper()->setDeviation(&m_resolution.eye);
    m_gate.GetOrthoClipper()->setDeviation(&m_resolution.eye);
    m_gate.GetPersprPrepr()->setDeviation(&m_resolution.eye);
    m_gate.GetHLRemover()->setDeviation(&m_resolution.eye);
    m_gate.GetModelToEyeProc()->setDeviation(&m_resolution.model);
    setDeviation(&m_resolution.output);
}

double CWzGsMetafileContext::wz_deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
    return m_resolution.model.deviation(type, point);
}

void CWzGsMetafileContext::wz_pushClipBoundary(const OdGiClipBoundary* boundary)
{
    m_matrices.PushClipBoundary(CLIP_INFO(*boundary, m_matrices.GetModelToOutputMatrix()));
}

void CWzGsMetafileContext::wz_pushClipBoundary(const OdGiClipBoundary* boundary,
                                               const OdGiAbstractClipBoundary* contours)
{
    m_matrices.PushClipBoundary(CLIP_INFO(*boundary, m_matrices.GetModelToOutputMatrix(), contours), contours);
}

void CWzGsMetafileContext::wz_popClipBoundary()
{
    m_matrices.PopClipBoundary();
}

void CWzGsMetafileContext::PushClipBoundary(const OdGiClipBoundary* boundary)
{
    // The boundary is that of the innermost clip, which also holds the hole of an inverted one.
    const std::vector<CLIP_INFO>& clips = m_matrices.GetClippingStack();
    const auto contours = clips.empty() ? nullptr : clips.back().MakeAbstractBoundary();
    try
    {
        m_gate.Vectorizer::pushClipBoundary(boundary, contours.get());
        ++m_odaClipCount;
    }
    catch (const OdError&)
    {
        // A boundary that the vectorizer refuses leaves the geometry unclipped.
    }
}

void CWzGsMetafileContext::PopClipBoundary()
{
    try
    {
        m_gate.Vectorizer::popClipBoundary();
        --m_odaClipCount;
    }
    catch (const OdError&)
    {
        // The matching push was refused.
    }
}

void CWzGsMetafileContext::SetActiveArea(const OdGeExtents3d& box)
{
    OdGeExtents3d common;
    GetViewDrawInfo()->GetInitialActiveAreaInViewCoordinates().intersectWith(box, &common);
    m_activeArea = common.isValidExtents() ? common : OdGeExtents3d(OdGePoint3d::kOrigin, OdGePoint3d::kOrigin);
}

void CWzGsMetafileContext::AdjustPlotAreaTol(OdGePoint2d& min, OdGePoint2d& max)
{
    const double margin = kPlotAreaMargin * (max - min).length();
    min -= OdGeVector2d(margin, margin);
    max += OdGeVector2d(margin, margin);
}
