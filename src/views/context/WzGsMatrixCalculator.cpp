#include "views/context/WzGsMatrixCalculator.h"

#include "kernel/WzUtils.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/conveyor/WzGiMatrix.h"

#include <algorithm>

void CWzGsMatrixCalculator::StartVectorization(CWzGsMetafileContext* context, CWzGsViewGate* gate)
{
    m_context = context;
    m_gate = gate;
    m_worldToEye = gate->viewingMatrix();
    m_eyeToWorld = m_worldToEye.inverse();
    m_eyeToOutput = context->GetViewDrawInfo()->GetEyeToOutput();
    m_outputToEye = m_eyeToOutput.inverse();
    m_worldToOutput = m_eyeToOutput * m_worldToEye;
    m_transformsCount = m_clipCount = 0;
    m_emptyClippingArea = false;
    Invalidate();
}

bool CWzGsMatrixCalculator::IsMeasuringExtents() const
{
    return m_context->GetViewDrawInfo()->IsExtentsCalculationActive();
}

void CWzGsMatrixCalculator::PushModelTransform(const CWzGiMatrix& transform)
{
    PushModelTransform(transform.GetMatrix());
}

void CWzGsMatrixCalculator::PushModelTransform(const OdGeVector3d& normal)
{
    PushModelTransform(OdGeMatrix3d::planeToWorld(normal));
}

void CWzGsMatrixCalculator::PushModelTransform(const OdGeMatrix3d& transform)
{
    if (IsMeasuringExtents())
        m_context->PushExtentsTransform(transform);
    ++m_transformsCount;
    m_gate->Vectorizer::pushModelTransform(transform);
    Invalidate();
    m_context->OnModelTransformPushed(transform);
}

void CWzGsMatrixCalculator::PopModelTransform()
{
    if (IsMeasuringExtents())
        m_context->PopExtentsTransform();
    --m_transformsCount;
    m_gate->Vectorizer::popModelTransform();
    Invalidate();
    m_context->OnModelTransformPoped();
}

void CWzGsMatrixCalculator::PushClipBoundary(const CLIP_INFO& clip, const OdGiAbstractClipBoundary*)
{
    if (IsMeasuringExtents())
        m_context->PushExtentsClipping(&clip.GetClipBoundary());
    ++m_clipCount;
    m_savedClipStates.push_back({m_context->GetActiveAreaEye(), m_emptyClippingArea});

    const OdGeExtents3d area = m_emptyClippingArea ? OdGeExtents3d() : AreaLeftBy(clip);
    m_emptyClippingArea = !area.isValidExtents();
    m_context->SetActiveArea(area);

    m_clipStack.push_back(clip);
    m_context->PushClipBoundary(&clip.GetClipBoundary());
}

namespace
{
/// An axis that makes less than this share of its length in depth lies in the plane of the picture.
constexpr double kEdgeOnShare = 1e-12;

bool IsAlong(const OdGeVector3d& axis, unsigned coordinate)
{
    return std::abs(axis[coordinate]) > kEdgeOnShare * axis.length();
}
} // namespace

/// A clip keeps the prism that its boundary sweeps along the z axis of clip space, closed by its back and front where
/// it has them. The new area is the box around that prism within the depth of the active area: seen from the side,
/// the prism covers far more of the picture than the outline of the boundary itself. The box narrows the area in x
/// and y only; depth is left to the clipper.
OdGeExtents3d CWzGsMatrixCalculator::AreaLeftBy(const CLIP_INFO& clip) const
{
    const OdGeExtents3d& area = m_context->GetActiveAreaEye();
    const OdGiClipBoundary& boundary = clip.GetClipBoundary();
    const OdGePoint2dArray corners = CLIP_INFO::PreparePointsFromBoundary(boundary.m_Points);
    if (corners.isEmpty()) // a clip in depth alone leaves x and y unlimited
        return area;

    const OdGeMatrix3d boundaryToEye = m_outputToEye * clip.GetBoundaryToOutput();
    const OdGeVector3d axis = boundaryToEye * OdGeVector3d::kZAxis;
    const bool crossesDepth = IsAlong(axis, 2);
    const bool isClosed = boundary.m_bClippingBack && boundary.m_bClippingFront;

    // The prism within the depth of the area is a polyhedron whose corners lie on the edges through the corners of
    // the boundary, where each edge meets the back, the front or a face of that depth.
    OdGeExtents3d box;
    for (const OdGePoint2d& corner : corners)
    {
        const OdGePoint3d onBoundary = boundaryToEye * OdGePoint3d(corner.x, corner.y, 0.0);
        const auto addAlongEdge = [&](double clipZ) { box.addPoint(onBoundary + axis * clipZ); };
        if (boundary.m_bClippingBack)
            addAlongEdge(boundary.m_dBackClipZ);
        if (boundary.m_bClippingFront)
            addAlongEdge(boundary.m_dFrontClipZ);
        if (crossesDepth)
        {
            addAlongEdge((area.minPoint().z - onBoundary.z) / axis.z);
            addAlongEdge((area.maxPoint().z - onBoundary.z) / axis.z);
        }
        else if (!boundary.m_bClippingBack && !boundary.m_bClippingFront)
            box.addPoint(onBoundary);
    }

    // An edge in the plane of the picture that has no end reaches across the whole area.
    OdGePoint3d min = box.minPoint();
    OdGePoint3d max = box.maxPoint();
    for (const unsigned coordinate : {0U, 1U})
        if (!crossesDepth && !isClosed && IsAlong(axis, coordinate))
        {
            min[coordinate] = area.minPoint()[coordinate];
            max[coordinate] = area.maxPoint()[coordinate];
        }
    min.z = area.minPoint().z;
    max.z = area.maxPoint().z;

    OdGeExtents3d left;
    OdGeExtents3d(min, max).intersectWith(area, &left);
    return left;
}

void CWzGsMatrixCalculator::PopClipBoundary()
{
    if (IsMeasuringExtents())
        m_context->PopExtentsClipping();
    m_context->PopClipBoundary();
    m_clipStack.pop_back();

    const ClipState saved = m_savedClipStates.back();
    m_savedClipStates.pop_back();
    m_emptyClippingArea = saved.emptyClippingArea;
    m_context->SetActiveArea(saved.activeArea);
    --m_clipCount;
}

bool CWzGsMatrixCalculator::IsODAClipped() const
{
    return m_context->GetOdaClipCount() > 0;
}

void CWzGsMatrixCalculator::UpdateMatrices() const
{
    UpdateModelToWorldMatrix();
    UpdateModelToOutputMatrix();
    UpdateModelToEyeMatrix();
}

void CWzGsMatrixCalculator::ComputeModelToWorld() const
{
    m_modelToWorld = m_gate->GetModelToEyeProc()->modelToWorldTransform();
    m_worldToModel = m_gate->GetModelToEyeProc()->worldToModelTransform();
    m_modelToWorldValid = true;
}

void CWzGsMatrixCalculator::ComputeModelToEye() const
{
    m_modelToEye = m_gate->GetModelToEyeProc()->modelToEyeTransform();
    m_modelToEyeTransposed = m_modelToEye.transpose();
    m_modelToEyeValid = true;
    m_eyeToModelValid = false;
}

void CWzGsMatrixCalculator::ComputeEyeToModel() const
{
    // What is cut or placed in the eye must come back onto a flattened block too.
    m_eyeToModel = m_modelToEye.isSingular() ? CWzUtils::InvertTransform(m_modelToEye)
                                             : m_gate->GetModelToEyeProc()->eyeToModelTransform();
    m_eyeToModelValid = true;
}

void CWzGsMatrixCalculator::ComputeModelToOutput() const
{
    m_modelToOutput = m_eyeToOutput * GetModelToEyeMatrix();
    m_modelToOutputTransposed = m_modelToOutput.transpose();
    m_modelToOutputDet = m_modelToOutput.det();
    m_modelToOutputValid = true;
}
