/*
 * Sorts geometry into what goes straight to the destination and what the inherited simplifier
 * breaks down first. Polylines that come out of the simplifier reach the destination through
 * `polylineOut`, which a derived node can override to work on them. The enabled flag acts on the
 * links alone; no geometry method here reads it. The edge node makes its choice anew at each
 * polygon, mesh or shell.
 */
#include "sdk/gi/conveyor/OdGiSimplifyingNode.h"

void OdGiSimplifyingNode::enable(bool on)
{
    // The new value is stored before the links are updated, because `isBypassed` reads it. Setting
    // the same value again leaves the links alone.
    if (std::exchange(m_isEnabled, on) != on)
        updateLinks();
}

void OdGiSimplifyingNode::polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                      const OdGeVector3d* extrusion)
{
    // Only a flat polygon can go on whole here. The qualified name matters: without it the call
    // would come back to this override and never end.
    if (extrusion)
        OdGiGeometrySimplifier::polygonProc(count, points, normal, extrusion);
    else
        destGeometry().polygonProc(count, points, normal);
}

void OdGiSimplifyingNode::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                   const OdGiVertexData* vertexData)
{
    // Overrides the simplifier so that the mesh keeps its rows, columns and edge, face and vertex
    // data.
    destGeometry().meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

void OdGiSimplifyingNode::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                    const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                    const OdGiVertexData* vertexData)
{
    destGeometry().shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void OdGiSimplifyingNode::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdGiRasterImage* image, const OdGePoint2d* uvBoundary,
                                          OdUInt32 numBoundPts, bool transparency, double brightness, double contrast,
                                          double fade)
{
    destGeometry().rasterImageProc(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast,
                                   fade);
}

void OdGiSimplifyingNode::polylineOut(OdInt32 count, const OdGePoint3d* points)
{
    // Only the points are known at this stage, so the polyline goes on without a normal or an
    // extrusion.
    destGeometry().polylineProc(count, points);
}

void OdGiEdgeSimplifyingNode::polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                          const OdGeVector3d* extrusion)
{
    // Unlike in the base node, an extruded polygon also goes on whole here, together with its
    // extrusion.
    if (handsOnAreas())
        destGeometry().polygonProc(count, points, normal, extrusion);
    else
        OdGiGeometrySimplifier::polygonProc(count, points, normal, extrusion);
}

void OdGiEdgeSimplifyingNode::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                       const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                       const OdGiVertexData* vertexData)
{
    // The other branch names the simplifier itself, since the direct base class would hand the
    // mesh on unbroken.
    if (handsOnAreas())
        destGeometry().meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
    else
        OdGiGeometrySimplifier::meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

void OdGiEdgeSimplifyingNode::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                        const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                        const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    // The shell follows the same rule as polygons and meshes; the three must agree, or some areas
    // would arrive whole and others as edges.
    if (handsOnAreas())
        destGeometry().shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
    else
        OdGiGeometrySimplifier::shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData,
                                          vertexData);
}
