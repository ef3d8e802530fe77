#include "views/context/WzGsMatrixCalculator.h"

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

/// A clip narrows the active area in x and y only: depth is left to the clipper.
OdGeExtents3d CWzGsMatrixCalculator::AreaLeftBy(const CLIP_INFO& clip) const
{
    const OdGeExtents3d& area = m_context->GetActiveAreaEye();
    const OdGeMatrix3d boundaryToEye = m_outputToEye * clip.GetBoundaryToOutput();

    OdGeExtents3d box;
    for (const OdGePoint2d& corner : CLIP_INFO::PreparePointsFromBoundary(clip.GetClipBoundary().m_Points))
    {
        const OdGePoint3d eye = boundaryToEye * OdGePoint3d(corner.x, corner.y, 0.0);
        box.addPoint({eye.x, eye.y, area.minPoint().z});
        box.addPoint({eye.x, eye.y, area.maxPoint().z});
    }

    box.intersectWith(area, &box);
    return box;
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
    m_eyeToModel = m_gate->GetModelToEyeProc()->eyeToModelTransform();
    m_modelToEyeTransposed = m_modelToEye.transpose();
    m_modelToEyeValid = true;
}

void CWzGsMatrixCalculator::ComputeModelToOutput() const
{
    m_modelToOutput = m_eyeToOutput * GetModelToEyeMatrix();
    m_modelToOutputTransposed = m_modelToOutput.transpose();
    m_modelToOutputDet = m_modelToOutput.det();
    m_modelToOutputValid = true;
}
