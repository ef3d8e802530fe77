/// The first node of a vectorizer's conveyor: keeps the stack of model transforms and takes geometry to eye space.
#pragma once

#include "sdk/gi/OdGiConveyorNode.h"
#include "sdk/gi/conveyor/OdGiTransformGeometry.h"

#include <optional>

class OdGiModelToViewProc : public OdGiConveyorNodeImpl<OdGiModelToViewProc, OdGiConveyorNode>,
                            public OdGiTransformGeometry
{
public:
    /// The context's model deviation serves until one is set. Neither is owned.
    void setDrawContext(OdGiConveyorContext* context);
    void setDeviation(const OdGiDeviation* deviation);

    void setWorldToEyeTransform(const OdGeMatrix3d& worldToEye);
    void pushModelTransform(const OdGeMatrix3d& transform);
    /// Does nothing when none is pushed.
    void popModelTransform();
    std::size_t modelTransformCount() const { return m_outerModelToWorld.size(); }

    const OdGeMatrix3d& worldToEyeTransform() const { return m_worldToEye; }
    const OdGeMatrix3d& eyeToWorldTransform() const { return m_eyeToWorld; }
    const OdGeMatrix3d& modelToWorldTransform() const { return m_modelToWorld; }
    const OdGeMatrix3d& worldToModelTransform() const;
    const OdGeMatrix3d& modelToEyeTransform() const { return matrix(); }
    const OdGeMatrix3d& eyeToModelTransform() const;

private:
    OdGiConveyorGeometry& target() const override { return destGeometry(); }
    void setModelToWorld(const OdGeMatrix3d& modelToWorld);

    OdGeMatrix3d m_worldToEye;
    OdGeMatrix3d m_eyeToWorld;
    OdGeMatrix3d m_modelToWorld;
    std::vector<OdGeMatrix3d> m_outerModelToWorld;
    /// Inverted only when asked for.
    mutable std::optional<OdGeMatrix3d> m_worldToModel;
    mutable std::optional<OdGeMatrix3d> m_eyeToModel;
    bool m_hasOwnDeviation = false;
};
