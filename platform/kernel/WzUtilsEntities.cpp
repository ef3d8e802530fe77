/*
 * Answers questions about particular entity classes: the outline of an underlay, and whether an
 * entity is merely a vertex.
 */
#include "kernel/WzUtils.h"

#include "sdk/db/entities/curves/OdDbVertex.h"
#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"

OdGePoint2dArray CWzUtils::GetUnderlayBoundary(const OdDbUnderlayReference* reference)
{
    OdGePoint2dArray boundary = reference ? reference->frame() : OdGePoint2dArray();
    // Four distinct corners become five points. The explicit copy keeps the corner valid while the
    // array grows.
    if (!boundary.empty() && boundary.front() != boundary.back())
        boundary.push_back(OdGePoint2d(boundary.front()));
    return boundary;
}

bool CWzUtils::IsAuxiliaryEntity(const OdDbEntity* entity)
{
    return entity && entity->isKindOf(OdDbVertex::desc());
}
