/*
 * Works on a cylinder through its base circle: lines are flattened along the normal and solved
 * against the circle, and derivatives are built from the circle's own.
 */
#include "sdk/ge/OdGeCylinder.h"

OdGeDoubleArray OdGeCylinder::crossingParams(const OdGeLinearEnt3d& line) const
{
    const OdGeVector3d origin = (line.pointOnLine() - m_base.center()).orthoProject(m_base.normal());
    const OdGeVector3d step = line.evalDerivative(0).orthoProject(m_base.normal());
    // A line parallel to the axis has no single crossing, so the result is empty.
    if (step.isZeroLength())
        return {};
    const double nearest = -origin.dotProduct(step) / step.lengthSqrd();
    const double depth = m_base.radius() * m_base.radius() - (origin + step * nearest).lengthSqrd();
    if (!(depth > 0))
        return {nearest};
    // With radius 5 and a line passing 3 from the axis, the depth is 16 and the crossings lie 4 to
    // either side.
    const double halfChord = std::sqrt(depth) / step.length();
    return {nearest - halfChord, nearest + halfChord};
}

OdGePoint3d OdGeCylinder::evalPoint(const OdGePoint2d& param, int order, OdGeVector3dArray& derivatives,
                                    OdGeVector3d& normal) const
{
    const OdGeVector3d outwards = m_base.evalPoint(param.x) - m_base.center();
    const OdGeVector3d around = m_base.evalDerivative(param.x);
    // From order 2 on, the second derivative by angle takes index 1 and the height derivative
    // moves to index 2.
    derivatives = order < 2 ? OdGeVector3dArray{around, m_base.normal()}
                            : OdGeVector3dArray{around, -outwards, m_base.normal(), {}, {}};
    normal = outwards.normal();
    return evalPoint(param);
}
