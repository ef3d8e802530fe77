/*
 * Holds the model to world and world to eye matrices and gives their product to the transform
 * geometry. Changes to either go through setModelToWorld, which rebuilds the product and drops the
 * cached inverses; these are computed again on demand.
 */
#include "sdk/gi/conveyor/OdGiModelToViewProc.h"

void OdGiModelToViewProc::setDrawContext(OdGiConveyorContext* context)
{
    if (!m_hasOwnDeviation)
        m_deviation = context ? &context->modelDeviation() : nullptr;
}

void OdGiModelToViewProc::setDeviation(const OdGiDeviation* deviation)
{
    m_deviation = deviation;
    m_hasOwnDeviation = deviation != nullptr;
}

void OdGiModelToViewProc::setWorldToEyeTransform(const OdGeMatrix3d& worldToEye)
{
    m_worldToEye = worldToEye;
    m_eyeToWorld = worldToEye.inverse();
    setModelToWorld(m_modelToWorld);
}

void OdGiModelToViewProc::pushModelTransform(const OdGeMatrix3d& transform)
{
    m_outerModelToWorld.push_back(m_modelToWorld);
    // The new transform stands on the right, so it acts on a point before the outer ones.
    setModelToWorld(m_modelToWorld * transform);
}

void OdGiModelToViewProc::popModelTransform()
{
    if (m_outerModelToWorld.empty())
        return;
    // Restoring comes before the pop, which would destroy the matrix that back() refers to.
    setModelToWorld(m_outerModelToWorld.back());
    m_outerModelToWorld.pop_back();
}

void OdGiModelToViewProc::setModelToWorld(const OdGeMatrix3d& modelToWorld)
{
    m_modelToWorld = modelToWorld;
    setMatrix(m_worldToEye * m_modelToWorld);
    m_worldToModel.reset();
    m_eyeToModel.reset();
}

const OdGeMatrix3d& OdGiModelToViewProc::worldToModelTransform() const
{
    if (!m_worldToModel)
        m_worldToModel = m_modelToWorld.inverse();
    return *m_worldToModel;
}

const OdGeMatrix3d& OdGiModelToViewProc::eyeToModelTransform() const
{
    if (!m_eyeToModel)
        m_eyeToModel = worldToModelTransform() * m_eyeToWorld;
    return *m_eyeToModel;
}
