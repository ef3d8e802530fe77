/*
 * Finds a polygon's normal by summing the cross products of the triangles that fan out from its
 * first point. Triangles that turn against the running sum are kept apart, so that their share can
 * still give a direction when the total cancels. Plain and indexed points share one template.
 */
#include "common/WzFaceNormal.h"

namespace
{

template <class PointAt>
void Accumulate(int count, const PointAt& pointAt, OdGeVector3d& agreeing, OdGeVector3d& opposing)
{
    agreeing = opposing = OdGeVector3d();
    for (int k = 1; k + 1 < count; ++k)
    {
        // The later edge comes first, which turns the normal to the clockwise side: (0,0), (1,0),
        // (1,1) give (0,0,-1). The first triangle is tested against a zero sum and so counts as
        // agreeing.
        const OdGeVector3d normal = (pointAt(k + 1) - pointAt(0)).crossProduct(pointAt(k) - pointAt(0));
        (agreeing.dotProduct(normal) >= 0.0 ? agreeing : opposing) += normal;
    }
}

OdGeVector3d UnitNormal(const OdGeVector3d& agreeing, const OdGeVector3d& opposing)
{
    // The two sums cancel for a symmetric bow tie.
    for (const OdGeVector3d& sum : {agreeing + opposing, opposing})
        if (const double length = sum.length(); length > 0.0)
            return sum / length;
    // Reached when both sums are zero, as with fewer than three points.
    return {};
}

} // namespace

void wzAccumulateFaceNormals(int count, const OdGePoint3d* points, OdGeVector3d& agreeing, OdGeVector3d& opposing)
{
    Accumulate(
        count, [=](int k) { return points[k]; }, agreeing, opposing);
}

void wzAccumulateFaceNormals(int count, const OdGePoint3d* points, const std::int32_t* indices, OdGeVector3d& agreeing,
                             OdGeVector3d& opposing)
{
    Accumulate(
        count, [=](int k) { return points[indices[k]]; }, agreeing, opposing);
}

OdGeVector3d wzFaceNormal(int count, const OdGePoint3d* points)
{
    OdGeVector3d agreeing, opposing;
    wzAccumulateFaceNormals(count, points, agreeing, opposing);
    return UnitNormal(agreeing, opposing);
}

OdGeVector3d wzFaceNormal(int count, const OdGePoint3d* points, const std::int32_t* indices)
{
    OdGeVector3d agreeing, opposing;
    wzAccumulateFaceNormals(count, points, indices, agreeing, opposing);
    return UnitNormal(agreeing, opposing);
}
