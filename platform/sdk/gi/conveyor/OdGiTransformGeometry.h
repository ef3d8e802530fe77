/// The geometry side of every stage that applies a matrix.
#pragma once

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiConveyorGeometry.h"

/// Circles stay circles where the matrix allows, and become ellipses, or polylines when seen edge-on, where it does
/// not. A projective matrix is exact only for what OdGiPerspectivePreprocessor lets through.
class OdGiTransformGeometry : public OdGiConveyorGeometry
{
public:
    // The polyline is passed on unmapped, with the matrix beside it, so the target has to apply
    // that matrix.
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 fromIndex,
                   OdUInt32 numSegs) override;
    void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                      const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) override;
    void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                     const OdGeVector3d* extrusion) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    // Edge data goes through as it is, while face and vertex data are replaced by copies when they
    // are given.
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* extrusion) override;
    // The target may get an ellipse for this call rather than a circle, so it must be ready for
    // both.
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdGiArcType arcType, const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                         const OdGeVector3d* extrusion) override;
    // An ellipse is sent on as an ellipse without a test for roundness, even if the matrix happens
    // to make it a circle.
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType,
                      const OdGeVector3d* extrusion) override;
    void nurbsProc(const OdGeNurbCurve3d& curve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* message,
                  OdInt32 length, bool raw, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                   const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override;

protected:
    const OdGeMatrix3d& matrix() const { return m_matrix; }
    // Only stores the matrix. A derived class whose bypass depends on the matrix must call
    // updateLinks itself afterwards, as OdGiXform's implementation does.
    void setMatrix(const OdGeMatrix3d& matrix) { m_matrix = matrix; }
    // Asked anew for each primitive and never kept, so a derived class may change its answer
    // between calls.
    virtual OdGiConveyorGeometry& target() const = 0;
    /// For the arcs that are seen edge-on; in the space that they arrive in.
    const OdGiDeviation* m_deviation = nullptr;

private:
    // One outgoing call can carry only one array made here, since the next use overwrites it.
    const OdGePoint3d* transformed(OdInt32 count, const OdGePoint3d* points);
    /// The image of a vector that starts at `origin`.
    OdGeVector3d transformed(const OdGeVector3d& vector, const OdGePoint3d& origin) const;
    // Null for a null or vanishing extrusion; otherwise the address of m_extrusion.
    const OdGeVector3d* transformedExtrusion(const OdGeVector3d* extrusion);
    // The caller names the buffer so that face and vertex normals can be alive in the same call.
    // Null normals give null and leave the buffer alone.
    const OdGeVector3d* transformedNormals(OdInt32 count, const OdGeVector3d* normals,
                                           std::vector<OdGeVector3d>& buffer) const;
    // The count is that of the faces, and must match the number of normals whenever the data has
    // any.
    const OdGiFaceData* transformed(OdInt32 count, const OdGiFaceData* faceData);
    const OdGiVertexData* transformed(OdInt32 count, const OdGiVertexData* vertexData);
    // The result is in the units of the target's space, unlike m_deviation itself.
    double edgeOnDeviation(const OdGePoint3d& point) const;

    // May be singular, as it is in OdGiXYProjector, so nothing in this class relies on an inverse.
    OdGeMatrix3d m_matrix;
    // Kept between calls to spare an allocation for each primitive; entries beyond the current
    // count are left over from earlier ones.
    std::vector<OdGePoint3d> m_points;
    // Also holds the single normal of a polyline or polygon.
    std::vector<OdGeVector3d> m_faceNormals;
    std::vector<OdGeVector3d> m_vertexNormals;
    OdGeVector3d m_extrusion;
    // Refers to m_faceNormals when it has normals, so the two must be refreshed together.
    // m_vertexData depends on m_vertexNormals in the same way.
    OdGiFaceData m_faceData;
    OdGiVertexData m_vertexData;
};
