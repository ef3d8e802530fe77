#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/gi/OdGiShellData.h"
#include "sdk/gi/conveyor/OdGiXform.h"
#include "views/conveyor/WzGiMatrix.h"

class OdGeCircArc3d;

/// The library's own transform node, which needs no draw context. Circles stay circles where the matrix allows and
/// become ellipses where it does not; under a mirroring matrix a shell's faces are turned round, so that they keep
/// facing outwards. What it hands on points into its buffers, and is good only until the next call.
class WZRENDER_EXPORT CWzGiXForm : public OdGiConveyorNodeImpl<CWzGiXForm, OdGiXform>, public OdGiConveyorGeometry
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzGiXForm);

    void setTransform(const OdGeMatrix3d& matrix) override { m_transform = CWzGiMatrix(matrix); }
    void transform(OdGeMatrix3d& matrix) const override { matrix = m_transform.GetMatrix(); }
    /// These two are only kept: the output depends on neither.
    void setOutput2dPoints(bool on) { m_output2dPoints = on; }
    bool output2dPoints() const { return m_output2dPoints; }
    void setDrawContext(OdGiConveyorContext* context) { m_drawContext = context; }

    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 from, OdUInt32 count) override;
    void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                      const OdGeVector3d* extrusion, OdGsMarker baseMarker) override;
    void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                     const OdGeVector3d* extrusion) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* extrusion) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end, OdGiArcType type,
                         const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweep, OdGiArcType type,
                         const OdGeVector3d* extrusion) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                      const OdGeVector3d* extrusion) override;
    void nurbsProc(const OdGeNurbCurve3d& curve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* text,
                  OdInt32 length, bool raw, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                   const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                         bool transparent, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override;
    void rowOfDotsProc(OdInt32, const OdGePoint3d&, const OdGeVector3d&) override {}
    /// The older form, without transparencies.
    virtual void polypointProc(OdInt32, const OdGePoint3d*, const OdCmEntityColor*, const OdGeVector3d*,
                               const OdGeVector3d*, const OdGsMarker*)
    {
    }
    /// These two throw eNotImplementedYet, as a bare OdResult.
    void polypointProc(OdInt32, const OdGePoint3d*, const OdCmEntityColor*, const OdCmTransparency*,
                       const OdGeVector3d*, const OdGeVector3d*, const OdGsMarker*, OdInt32) override
    {
        throw eNotImplementedYet;
    }
    void edgeProc(const OdGiEdge2dArray&, const OdGeMatrix3d*) override { throw eNotImplementedYet; }

    // Each answers, or redirects its argument to, a transformed copy in the node's buffers.
    const OdGePoint3d* xformPoints(OdInt32 count, const OdGePoint3d* points);
    void xformVectors(OdInt32 count, const OdGeVector3d* vectors, OdGeVector3dArray& result) const;
    /// Both answer null for a vector that the matrix collapses.
    const OdGeVector3d* xformNormal(const OdGeVector3d* normal);
    const OdGeVector3d* xformExtrusion(const OdGeVector3d* extrusion);
    void xformFaceNormals(OdInt32 faceCount, const OdGiFaceData*& faceData);
    void xformVertexNormals(OdInt32 vertexCount, const OdGiVertexData*& vertexData);
    /// Each loop keeps its first vertex, and runs through the others backwards.
    void reverseFaceList(OdInt32 faceListSize, const OdInt32*& faceList);
    void reverseEdgeData(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData*& edgeData);

private:
    const OdGeMatrix3d& matrix() const { return m_transform.GetMatrix(); }
    void sendAsEllipse(const OdGeCircArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                       const OdGeVector3d* extrusion);

    CWzGiMatrix m_transform;
    OdGePoint3dArray m_points;
    OdGeVector3dArray m_faceNormals;
    OdGeVector3dArray m_vertexNormals;
    OdInt32Array m_faceList;
    OdArray<OdUInt8> m_edgeVisibility;
    OdArray<OdGsMarker> m_edgeMarkers;
    OdArray<OdDbStub*> m_edgeLinetypes;
    OdArray<OdDbStub*> m_edgeLayers;
    OdArray<OdCmEntityColor> m_edgeTrueColors;
    OdArray<OdUInt16> m_edgeColors;
    OdGeVector3d m_extrusion;
    OdGeVector3d m_normal;
    OdGiEdgeData m_edgeData;
    OdGiFaceData m_faceData;
    OdGiVertexData m_vertexData;
    bool m_output2dPoints = false;
    OdGiConveyorContext* m_drawContext = nullptr;
};
