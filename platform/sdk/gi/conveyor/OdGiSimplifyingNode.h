/// The base of the conveyor nodes that work on simplified geometry.
#pragma once

#include "sdk/gi/OdGiConveyorNode.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"

/// As it stands, it hands on polylines, polygons, meshes, shells and images as they are, and everything else broken
/// down into those. While it is disabled, it is linked around.
class OdGiSimplifyingNode : public OdGiConveyorNodeImpl<OdGiSimplifyingNode, OdGiConveyorNode>,
                            public OdGiGeometrySimplifier
{
public:
    void enable(bool on = true);
    void disable() { enable(false); }
    bool enabled() const { return m_isEnabled; }

    void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                     const OdGeVector3d* extrusion) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                         bool transparency, double brightness, double contrast, double fade) override;
    using OdGiGeometrySimplifier::polylineOut;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;

protected:
    explicit OdGiSimplifyingNode(bool isEnabled) : m_isEnabled(isEnabled) {}
    bool isBypassed() const override { return !m_isEnabled; }

private:
    bool m_isEnabled;
};

/// A node that works on edges: it breaks polygons, meshes and shells down into them, but hands the areas on whole
/// while `handsOnAreas` says so.
class OdGiEdgeSimplifyingNode : public OdGiSimplifyingNode
{
public:
    void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                     const OdGeVector3d* extrusion) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;

protected:
    using OdGiSimplifyingNode::OdGiSimplifyingNode;
    virtual bool handsOnAreas() const = 0;
};
