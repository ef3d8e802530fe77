// The projection, the choice between GL and the CPU for transforming vertices, and draw order as depth.

#include "gl/context/WzGLContextScopes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Beyond these, single precision visibly moves vertices.
constexpr double kLargestTranslation = 1e6;
constexpr double kLargestProjectedExtents = 1000.0;
constexpr double kLargestDepthOffset = 1e6;

// A depth range is widened to at least this much, and to this share of its distance.
constexpr double kThinnestDepth = 0.0001;
constexpr double kThinnestDepthShare = 1e-6;

// Just outside the depths from 0 to 1 that a 2D view keeps.
constexpr double kBehindBackClip = -0.001;
constexpr double kBeyondFrontClip = 1.001;

/// Where draw order lifts what is drawn later, the pixels of depth, at the view's target, by which one unit of order
/// depth lifts it towards the eye. The entities of a cache share 0.4 of a unit, so that in a small drawing each one
/// lies some pixels of depth over the one before it: enough for a fill to cover a line of its plane seen aslant. Two
/// planes that lie further apart than the whole lift keep their places by depth; nearer ones follow draw order.
constexpr double kLiftPixelsPerOrderDepth = 64.0;
/// The order depth of what is drawn last: a highlight at the top of the draw order.
constexpr double kDeepestOrderDepth = 1.0;

struct DepthRange
{
    double high = 1.0;
    double low = 0.0;
};

DepthRange DepthRangeOf(const CWzViewDrawInfo& info)
{
    const OdGeExtents3d& area = info.GetInitialActiveAreaInViewCoordinates();
    if (!area.isValidExtents())
        return {CWzViewDrawInfo::kUnboundedDepth, -CWzViewDrawInfo::kUnboundedDepth};

    // Programs ignore the layer's clip planes, but not the ends of the depth range.
    DepthRange range{std::min(area.maxPoint().z, info.GetFrontClip()), std::max(area.minPoint().z, info.GetBackClip())};
    if (range.high < range.low) // Everything is clipped away, so any range within the clips serves.
        range.high = range.low = std::min(range.low, info.GetFrontClip());
    if (range.high - range.low <= kThinnestDepth)
        range = {range.high + kThinnestDepth, range.high - kThinnestDepth};
    const double sum = range.high + range.low;
    if (const double least = std::abs(sum) * kThinnestDepthShare; range.high - range.low < least)
        range = {(sum + least) / 2, (sum - least) / 2};
    return range;
}

double SumOfMagnitudes(const OdGePoint3d& point)
{
    return std::abs(point.x) + std::abs(point.y) + std::abs(point.z);
}

template <class T>
T* Room(std::vector<T>& scratch, std::size_t count)
{
    if (scratch.size() < count)
        scratch.resize(count);
    return scratch.data();
}

/// The size of a pixel at the view's target, in eye units.
double PixelAtTarget(const CWzViewDrawInfo& info)
{
    const int pixels = info.GetVisiblePixelWidth();
    return pixels > 0 ? info.GetVisibleScreenRectInViewCoordinates().diagonal().x / pixels : 0.0;
}

/// How clip w changes with eye z: 0 in a parallel view, minus the reciprocal of the eye's distance in perspective.
/// No depth range changes it.
double ClipWPerEyeZ(const CWzViewDrawInfo& info)
{
    return CWzViewDrawInfo::GetAdjustedProjectionMatrix(&info, 1.0, 0.0)(3, 2);
}
} // namespace

CWzGLContext::Magnitudes CWzGLContext::Magnitudes::Of(const OdGeMatrix3d& m)
{
    constexpr double kLeast = std::numeric_limits<double>::min();
    using std::abs;
    return {std::max({kLeast, abs(m(0, 0)), abs(m(0, 1)), abs(m(1, 0)), abs(m(1, 1))}),
            std::max({kLeast, abs(m(0, 3)), abs(m(1, 3)), abs(m(2, 3)), abs(m(3, 0)), abs(m(3, 1)), abs(m(3, 2))})};
}

OdGeMatrix3d CWzGLContext::GetGlProjectionMatrix(const CWzViewDrawInfo* info, bool drawOrder2d, bool allowDepthSplit)
{
    const bool depthIsOrder = drawOrder2d && info->GetRenderMode() == OdGsView::k2DOptimized;
    DepthRange range = depthIsOrder ? DepthRange{} : DepthRangeOf(*info);
    if (m_liftsByDrawOrder && !depthIsOrder)
        range.high += RoomForTheLift(*info, range.high);
    OdGeMatrix3d projection = CWzViewDrawInfo::GetAdjustedProjectionMatrix(info, range.high, range.low);
    if (allowDepthSplit)
        SplitDepth(projection, *info);
    return projection;
}

void CWzGLContext::SplitDepth(OdGeMatrix3d& projection, const CWzViewDrawInfo& info)
{
    m_depthMatrix.setToIdentity();
    // A perspective projection divides by the eye depth, which must therefore reach it unchanged.
    if (info.GetRenderMode() <= OdGsView::kHiddenLine || info.IsPerspective())
        return;

    m_isDepthSplit |= std::abs(projection(2, 3) / projection(2, 2)) > kLargestDepthOffset;
    if (!m_isDepthSplit)
        return;
    m_depthMatrix(2, 2) = std::exchange(projection(2, 2), 1.0);
    m_depthMatrix(2, 3) = std::exchange(projection(2, 3), 0.0);
    DisableHardwareTransformations();
}

OdGeMatrix3d CWzGLContext::GetGlViewportMatrix(const CWzViewDrawInfo* info) const
{
    return CWzViewDrawInfo::GetAdjustedViewportMatrix(info);
}

OdGeMatrix3d CWzGLContext::GetOutputToWindowMatrix() const
{
    return CWzViewDrawInfo::GetAdjustedViewportMatrix(GetViewDrawInfo()) * m_projection;
}

void CWzGLContext::LoadProjection(const OdGeMatrix3d& projection)
{
    m_projection = projection;
    m_projectionMagnitudes = Magnitudes::Of(projection);
    m_api->LoadProjectionMatrix(wzToGLOrder(projection).data());
}

void CWzGLContext::EnableDrawOrderCorrections(bool enable)
{
    if (enable == m_useDrawOrderCorrector)
        return;
    // What is batched has the depths of the old projection.
    FlushAggregators();
    m_useDrawOrderCorrector = enable;
    if (!m_api)
        return;
    m_api->GetShaderManager()->DisableDrawOrder();
    LoadProjection(GetGlProjectionMatrix(GetViewDrawInfo(), enable, true));
}

OdGeMatrix3d CWzGLContext::GetModelToOutputTransform(const OdGeMatrix3d* model, OdGeMatrix3d* normalMatrix) const
{
    const OdGeMatrix3d& toOutput = model ? *model : GetWzGsMatrixCalculator().GetModelToOutputMatrix();
    if (normalMatrix)
        *normalMatrix = OdGeMatrix3d(toOutput).setTranslation({}).inverse().transpose();
    return m_isDepthSplit ? m_depthMatrix * toOutput : toOutput;
}

void CWzGLContext::OnModelTransformPushed(const OdGeMatrix3d& transform)
{
    CWzGsMetafileContext::OnModelTransformPushed(transform);
    m_modelMagnitudes.reset();
}

void CWzGLContext::OnModelTransformPoped()
{
    CWzGsMetafileContext::OnModelTransformPoped();
    m_modelMagnitudes.reset();
}

const CWzGLContext::Magnitudes& CWzGLContext::ModelMagnitudes()
{
    if (!m_modelMagnitudes)
        m_modelMagnitudes = Magnitudes::Of(CurrentModelToOutput());
    return *m_modelMagnitudes;
}

bool CWzGLContext::IsTranslationTooLarge(const Magnitudes& model, double limit) const
{
    return model.translation + m_projectionMagnitudes.translation > limit ||
           model.translation * m_projectionMagnitudes.scale > limit;
}

void CWzGLContext::UpdateUseHardwareTransformations(const OdGeExtents3d* extents,
                                                    const CWzModifierTransformations* modifiers, bool identityModel)
{
    if (!extents || !m_useHardwareTransformations)
        return;

    const double reach = SumOfMagnitudes(extents->minPoint()) + SumOfMagnitudes(extents->maxPoint());
    const auto losesPrecision = [&](const Magnitudes& model) {
        return IsTranslationTooLarge(model, kLargestTranslation) ||
               reach * model.scale * m_projectionMagnitudes.scale > kLargestProjectedExtents;
    };
    const auto instanceLosesPrecision = [&](const CWzGsNodeModifierList::Entry& instance) {
        return instance && losesPrecision(Magnitudes::Of(modifiers->GetInstanceTransform(*instance)));
    };
    if (modifiers ? std::ranges::any_of(modifiers->GetModifiers(), instanceLosesPrecision)
                  : losesPrecision(identityModel ? Magnitudes{} : ModelMagnitudes()))
        DisableHardwareTransformations();
}

void CWzGLContext::DisableHardwareTransformations()
{
    m_useHardwareTransformations = false;
    if (m_api)
        m_api->GetShaderManager()->DisableDrawOrder();
}

/// Hands GL the matrix, or points the caller at transformed copies.
void CWzGLContext::ApplyModelToOutputTransform(const OdGePoint3d*& points, std::uint32_t count,
                                               const CWzVector3d*& normals, std::uint32_t normalCount,
                                               const CWzModifierTransformations* modifiers, std::size_t index)
{
    if (m_useHardwareTransformations)
    {
        m_api->ApplyModifierTransform(modifiers, index);
        return;
    }
    m_api->LoadModelViewMatrix(nullptr);
    const OdGeMatrix3d model = wzInstanceToOutput(*this, modifiers, index);
    TransformGeometry(points, count, normals, normalCount, &model);
}

void CWzGLContext::TransformGeometry(const OdGePoint3d*& points, std::uint32_t count, const CWzVector3d*& normals,
                                     std::uint32_t normalCount, const OdGeMatrix3d* model)
{
    if (!points || count == 0)
        return;
    OdGeMatrix3d normalMatrix;
    const OdGeMatrix3d matrix = GetModelToOutputTransform(model, normals ? &normalMatrix : nullptr);
    // The depth split turns z round, but not the way in which a face winds on the screen.
    m_api->SetFrontFaceByDeterminant((model ? *model : CurrentModelToOutput()).det());
    if (matrix.isEqualTo(OdGeMatrix3d::kIdentity))
        return;

    std::transform(points, points + count, Room(m_pointScratch, count),
                   [&](const OdGePoint3d& point) { return matrix * point; });
    points = m_pointScratch.data();
    if (!normals)
        return;
    std::transform(normals, normals + normalCount, Room(m_normalScratch, normalCount), [&](const CWzVector3d& normal) {
        return wzToFloats((normalMatrix * OdGeVector3d(normal.x, normal.y, normal.z)).normal());
    });
    normals = m_normalScratch.data();
}

/// Readies the layer for points that are in output coordinates already, and answers those to hand it.
const OdGePoint3d* CWzGLContext::PrepareOutputPoints(const OdGePoint3d* points, std::uint32_t count)
{
    m_api->LoadModelViewMatrix(nullptr);
    m_api->SetFrontFaceByDeterminant(1.0);
    if (const CWzVector3d* noNormals = nullptr; m_isDepthSplit)
        TransformGeometry(points, count, noNormals, 0, &OdGeMatrix3d::kIdentity);
    return points;
}

/// Does on the CPU all that is left to GL for other vertices. Without a matrix the points are in output coordinates.
void CWzGLContext::PlaceForBatch(OdGePoint3d* points, std::uint32_t count, const OdGeMatrix3d* toOutput) const
{
    for (OdGePoint3d& point : std::span(points, count))
    {
        if (toOutput)
            point.transformBy(*toOutput);
        if (m_isDepthSplit)
            point.transformBy(m_depthMatrix);
    }
    if (OrdersVertices())
        CorrectDrawOrderInPlace(count, points, nullptr);
}

CWzGLDrawOrder CWzGLContext::CurrentDrawOrder() const
{
    return {OrdersVertices(), GetCurrentDrawOrder(), GetBaseDrawOrder(), GetDrawOrderDenominator(),
            m_useDrawOrderCorrector ? std::array<double, 4>{} : m_drawOrderLift};
}

double CWzGLContext::RoomForTheLift(const CWzViewDrawInfo& info, double nearest)
{
    // A pixel, and so the lift, shrinks towards the eye in perspective.
    const double shrink = std::max(0.0, 1.0 + ClipWPerEyeZ(info) * nearest);
    return kDeepestOrderDepth * kLiftPixelsPerOrderDepth * PixelAtTarget(info) * shrink;
}

std::array<double, 4> CWzGLContext::DrawOrderLift(const CWzViewDrawInfo& info)
{
    // Along the eye's ray through the vertex, so that clip x, y and w stay, and clip z falls by the same amount at
    // every depth: in perspective, as many pixels of depth wherever the vertex lies.
    const double lift = kLiftPixelsPerOrderDepth * PixelAtTarget(info);
    return {0.0, 0.0, lift, -ClipWPerEyeZ(info) * lift};
}

void CWzGLContext::CorrectDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues)
{
    if (points && points != m_pointScratch.data())
    {
        std::copy_n(points, count, Room(m_pointScratch, count));
        points = m_pointScratch.data();
    }
    if (points)
        CorrectDrawOrderInPlace(count, m_pointScratch.data(), orderValues);
    orderValues = nullptr;
}

void CWzGLContext::CorrectDrawOrderInPlace(std::uint32_t count, OdGePoint3d* points, const float* orderValues) const
{
    const CWzViewDrawInfo& info = *GetViewDrawInfo();
    CWzGLDrawOrder order = CurrentDrawOrder();
    if (order.Lifts())
        return LiftInPlace(order, count, points, orderValues);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (orderValues)
            order.value = orderValues[i];
        double& z = points[i].z;
        z = z < info.GetBackClip() ? kBehindBackClip : z > info.GetFrontClip() ? kBeyondFrontClip : order.Depth();
    }
}

void CWzGLContext::LiftInPlace(CWzGLDrawOrder order, std::uint32_t count, OdGePoint3d* points, const float* orderValues)
{
    const auto& [x, y, z, w] = order.lift;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (orderValues)
            order.value = orderValues[i];
        const double depth = order.Depth();
        OdGePoint3d& point = points[i];
        point = OdGePoint3d(point.x + depth * x, point.y + depth * y, point.z + depth * z) / (1.0 + depth * w);
    }
}
