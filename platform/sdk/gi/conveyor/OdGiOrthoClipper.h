/// The conveyor node that cuts geometry to a prism along the z axis of a clip space.
#pragma once

#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/conveyor/OdGiClipRegion.h"
#include "sdk/gi/conveyor/OdGiSimplifyingNode.h"

struct OdGiClipBoundary;

/// What lies wholly inside goes on unchanged, so circles stay circles and text stays text. A clipper that has a draw
/// context also cuts infinite lines to the view, even when it has no boundary.
class OdGiOrthoClipper : public OdGiSimplifyingNode
{
public:
    ODRX_DECLARE_MEMBERS(OdGiOrthoClipper);
    OdGiOrthoClipper() : OdGiSimplifyingNode(true) {}

    /// Clips in the space that the geometry arrives in. Two points are a rectangle; none leave x and y unlimited.
    void set(OdUInt32 count, const OdGePoint2d* points, bool clipLowerZ = false, double lowerZ = 0.0,
             bool clipUpperZ = false, double upperZ = 0.0);
    void set(const OdArray<OdGePoint2d>& points, bool clipLowerZ = false, double lowerZ = 0.0, bool clipUpperZ = false,
             double upperZ = 0.0);
    /// Clips to a boundary, given the matrix from the model space of the boundary to the space of the geometry.
    void set(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours,
             const OdGeMatrix3d& modelToInput);

    using OdGiSimplifyingNode::circleProc;
    using OdGiSimplifyingNode::circularArcProc;
    using OdGiSimplifyingNode::ellipArcProc;
    using OdGiSimplifyingNode::polylineOut;
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 fromIndex,
                   OdUInt32 numSegs) override;
    void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                      const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;
    void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                     const OdGeVector3d* extrusion) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                         const OdGeVector3d* extrusion) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType,
                      const OdGeVector3d* extrusion) override;
    void nurbsProc(const OdGeNurbCurve3d& curve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* message,
                  OdInt32 length, bool raw, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                         bool transparency, double brightness, double contrast, double fade) override;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                   const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;

private:
    using Side = OdGiClipRegion::Side;

    Side sideOf(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* extrusion = nullptr) const;
    /// Of the parallelogram center ± a ± b.
    Side sideOf(const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b,
                const OdGeVector3d* extrusion) const;
    /// Notes the inverse of the clip-space matrix and the reach of the region, once they are set.
    void noteReach();
    /// Cuts a segment that reaches far beyond the region to the reach; false when nothing is left.
    bool cutToReach(OdGePoint3d& start, OdGePoint3d& end, bool& startMoved, bool& endMoved) const;
    void clipInfiniteLine(const OdGePoint3d& base, const OdGePoint3d& through, bool isRay);
    void endRun();
    void clipTriangle(const OdGePoint3d* vertices, const OdInt32* indices,
                      const std::function<void(std::span<const OdGiClipRegion::Corner>)>& take) const;

    OdGiClipRegion m_region;
    OdGeMatrix3d m_toClipSpace;
    OdGeMatrix3d m_fromClipSpace;
    /// The region's bounds, grown by many of their sizes; empty for a region without bounds.
    OdGeExtents2d m_reach;
    /// The kept stretch of the polyline being cut.
    std::vector<OdGePoint3d> m_run;
    std::vector<OdGiClipRegion::Range> m_ranges;
};

using OdGiOrthoClipperPtr = OdSmartPtr<OdGiOrthoClipper>;
