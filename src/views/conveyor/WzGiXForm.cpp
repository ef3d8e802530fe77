#include "views/conveyor/WzGiXForm.h"

#include "sdk/ge/OdGeCircArc3d.h"
#include "sdk/ge/OdGeEllipArc3d.h"
#include "sdk/ge/OdGeNurbCurve3d.h"

#include <algorithm>
#include <cstdlib>

ODRX_DEFINE_HOSTED_MEMBERS(CWzGiXForm, OdGiXform, CWzGiXForm)

namespace
{
constexpr OdGsMarker kNoMarker = -1;

/// Calls visit with the position and the value of each loop's count; a hole's is negative.
void ForEachLoop(OdInt32 faceListSize, const OdInt32* faceList, auto visit)
{
    for (OdInt32 position = 0; position < faceListSize; position += std::abs(faceList[position]) + 1)
        visit(position, faceList[position]);
}

template <class T>
const T* ReverseEachLoop(OdInt32 faceListSize, const OdInt32* faceList, const T* values, OdArray<T>& buffer)
{
    buffer.clear();
    if (values)
        ForEachLoop(faceListSize, faceList, [&](OdInt32, OdInt32 count) {
            const T* loop = values + buffer.size();
            std::reverse_copy(loop, loop + std::abs(count), std::back_inserter(buffer));
        });
    return buffer.empty() ? nullptr : buffer.data();
}
} // namespace

const OdGePoint3d* CWzGiXForm::xformPoints(OdInt32 count, const OdGePoint3d* points)
{
    if (m_transform.isIdentity())
        return points;
    m_points.clear();
    for (OdInt32 i = 0; i < count; ++i)
        m_points.push_back(matrix() * points[i]);
    return m_points.empty() ? nullptr : m_points.data();
}

void CWzGiXForm::xformVectors(OdInt32 count, const OdGeVector3d* vectors, OdGeVector3dArray& result) const
{
    result.clear();
    for (OdInt32 i = 0; i < count; ++i)
        result.push_back(matrix() * vectors[i]);
}

const OdGeVector3d* CWzGiXForm::xformNormal(const OdGeVector3d* normal)
{
    m_normal = normal ? (matrix() * *normal).normal() : OdGeVector3d();
    return m_normal.isZeroLength(OdGeContext::gZeroTol) ? nullptr : &m_normal;
}

const OdGeVector3d* CWzGiXForm::xformExtrusion(const OdGeVector3d* extrusion)
{
    m_extrusion = extrusion ? matrix() * *extrusion : OdGeVector3d();
    return m_extrusion.isZeroLength(OdGeContext::gZeroTol) ? nullptr : &m_extrusion;
}

void CWzGiXForm::xformFaceNormals(OdInt32 faceCount, const OdGiFaceData*& faceData)
{
    if (!faceData || !faceData->normals())
        return;
    xformVectors(faceCount, faceData->normals(), m_faceNormals);
    m_faceData = *faceData;
    m_faceData.setNormals(m_faceNormals.data());
    faceData = &m_faceData;
}

void CWzGiXForm::xformVertexNormals(OdInt32 vertexCount, const OdGiVertexData*& vertexData)
{
    if (!vertexData || !vertexData->normals())
        return;
    xformVectors(vertexCount, vertexData->normals(), m_vertexNormals);
    m_vertexData = *vertexData;
    m_vertexData.setNormals(m_vertexNormals.data());
    vertexData = &m_vertexData;
}

void CWzGiXForm::reverseFaceList(OdInt32 faceListSize, const OdInt32*& faceList)
{
    m_faceList.assign(faceList, faceList + faceListSize);
    ForEachLoop(faceListSize, faceList, [&](OdInt32 position, OdInt32 count) {
        const auto first = m_faceList.begin() + position + 1;
        if (count != 0)
            std::reverse(first + 1, first + std::abs(count));
    });
    faceList = m_faceList.empty() ? nullptr : m_faceList.data();
}

void CWzGiXForm::reverseEdgeData(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData*& edgeData)
{
    if (!edgeData)
        return;
    m_edgeData.setVisibility(ReverseEachLoop(faceListSize, faceList, edgeData->visibility(), m_edgeVisibility));
    m_edgeData.setSelectionMarkers(
        ReverseEachLoop(faceListSize, faceList, edgeData->selectionMarkers(), m_edgeMarkers));
    m_edgeData.setLinetypes(ReverseEachLoop(faceListSize, faceList, edgeData->linetypeIds(), m_edgeLinetypes));
    m_edgeData.setLayers(ReverseEachLoop(faceListSize, faceList, edgeData->layerIds(), m_edgeLayers));
    m_edgeData.setTrueColors(ReverseEachLoop(faceListSize, faceList, edgeData->trueColors(), m_edgeTrueColors));
    m_edgeData.setColors(ReverseEachLoop(faceListSize, faceList, edgeData->colors(), m_edgeColors));
    edgeData = &m_edgeData;
}

void CWzGiXForm::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 from, OdUInt32 count)
{
    const OdGeMatrix3d combined = transform ? matrix() * *transform : matrix();
    destGeometry().plineProc(polyline, &combined, from, count);
}

void CWzGiXForm::polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                              const OdGeVector3d* extrusion, OdGsMarker baseMarker)
{
    destGeometry().polylineProc(count, xformPoints(count, points), xformNormal(normal), xformExtrusion(extrusion),
                                baseMarker);
}

void CWzGiXForm::polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                             const OdGeVector3d* extrusion)
{
    destGeometry().polygonProc(count, xformPoints(count, points), xformNormal(normal), xformExtrusion(extrusion));
}

void CWzGiXForm::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    destGeometry().xlineProc(matrix() * first, matrix() * second);
}

void CWzGiXForm::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    destGeometry().rayProc(matrix() * base, matrix() * through);
}

void CWzGiXForm::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                          const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    xformVertexNormals(rows * columns, vertexData);
    xformFaceNormals((rows - 1) * (columns - 1), faceData);
    destGeometry().meshProc(rows, columns, xformPoints(rows * columns, vertices), edgeData, faceData, vertexData);
}

void CWzGiXForm::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                           const OdGiVertexData* vertexData)
{
    xformVertexNormals(vertexCount, vertexData);
    if (faceData && faceData->normals())
    {
        OdInt32 faceCount = 0;
        ForEachLoop(faceListSize, faceList, [&](OdInt32, OdInt32 count) { faceCount += count > 0; });
        xformFaceNormals(faceCount, faceData);
    }
    if (m_transform.IsNegativeDet())
    {
        reverseFaceList(faceListSize, faceList);
        reverseEdgeData(faceListSize, faceList, edgeData);
    }
    destGeometry().shellProc(vertexCount, xformPoints(vertexCount, vertices), faceListSize, faceList, edgeData,
                             faceData, vertexData);
}

void CWzGiXForm::sendAsEllipse(const OdGeCircArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                               const OdGeVector3d* extrusion)
{
    ellipArcProc(OdGeEllipArc3d(arc), endPoints, type, extrusion);
}

void CWzGiXForm::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                            const OdGeVector3d* extrusion)
{
    if (m_transform.isUniScaledOrtho())
        return destGeometry().circleProc(matrix() * first, matrix() * second, matrix() * third,
                                         xformExtrusion(extrusion));

    OdGeCircArc3d circle;
    if (circle.trySet(first, second, third))
    {
        circle.setAngles(0.0, Oda2PI);
        return sendAsEllipse(circle, nullptr, kOdGiArcSimple, extrusion);
    }
    // Three points in line are drawn as that line; when two of them coincide, only the first is drawn.
    const OdGePoint3d points[] = {first, second, third};
    const bool distinct = first != second && second != third && first != third;
    polylineProc(distinct ? 3 : 1, points, nullptr, extrusion, kNoMarker);
}

void CWzGiXForm::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                            const OdGeVector3d* extrusion)
{
    if (m_transform.isIdentity())
        return destGeometry().circleProc(center, radius, normal, extrusion);
    if (m_transform.isUniScaledOrtho())
        return destGeometry().circleProc(matrix() * center, radius * m_transform.GetMatrixScale(),
                                         (matrix() * normal).normal(), xformExtrusion(extrusion));
    if (OdZero(radius, OdGeContext::gZeroTol.equalPoint()))
        return polylineProc(1, &center, nullptr, extrusion, kNoMarker);

    const OdGeCircArc3d circle(center, normal, radius);
    const OdGePoint3d ends[] = {circle.startPoint(), circle.startPoint()};
    sendAsEllipse(circle, ends, kOdGiArcSimple, extrusion);
}

void CWzGiXForm::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                 OdGiArcType type, const OdGeVector3d* extrusion)
{
    if (m_transform.isUniScaledOrtho())
        return destGeometry().circularArcProc(matrix() * start, matrix() * point, matrix() * end, type,
                                              xformExtrusion(extrusion));

    OdGeCircArc3d arc;
    const OdGePoint3d ends[] = {start, end};
    if (arc.trySet(start, point, end))
        return sendAsEllipse(arc, ends, type, extrusion);
    const OdGePoint3d closed[] = {start, point, end, start};
    polylineProc(type == kOdGiArcSimple ? 3 : 4, closed, nullptr, extrusion, kNoMarker);
}

void CWzGiXForm::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                 const OdGeVector3d& startVector, double sweep, OdGiArcType type,
                                 const OdGeVector3d* extrusion)
{
    if (m_transform.isIdentity())
        return destGeometry().circularArcProc(center, radius, normal, startVector, sweep, type, extrusion);
    if (!m_transform.isUniScaledOrtho())
        return sendAsEllipse(
            OdGeCircArc3d(center, sweep < 0.0 ? -normal : normal, startVector, radius, 0.0, std::abs(sweep)), nullptr,
            type, extrusion);

    // The normal is made anew from two vectors of the arc's plane, so that a mirrored arc turns the other way.
    const OdGeVector3d start = matrix() * startVector;
    const OdGeVector3d quarterOn = matrix() * normal.crossProduct(startVector);
    destGeometry().circularArcProc(matrix() * center, radius * m_transform.GetMatrixScale(),
                                   start.crossProduct(quarterOn), start, sweep, type, xformExtrusion(extrusion));
}

void CWzGiXForm::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                              const OdGeVector3d* extrusion)
{
    if (m_transform.isIdentity())
        return destGeometry().ellipArcProc(arc, endPoints, type, extrusion);
    OdGeEllipArc3d moved = arc;
    moved.transformBy(matrix());
    destGeometry().ellipArcProc(moved, endPoints ? xformPoints(2, endPoints) : nullptr, type,
                                xformExtrusion(extrusion));
}

void CWzGiXForm::nurbsProc(const OdGeNurbCurve3d& curve)
{
    OdGeNurbCurve3d moved = curve;
    moved.transformBy(matrix());
    destGeometry().nurbsProc(moved);
}

void CWzGiXForm::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* text,
                          OdInt32 length, bool raw, const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
    destGeometry().textProc(matrix() * position, matrix() * u, matrix() * v, text, length, raw, style,
                            xformExtrusion(extrusion));
}

void CWzGiXForm::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                           const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
    destGeometry().shapeProc(matrix() * position, matrix() * u, matrix() * v, shapeNumber, style,
                             xformExtrusion(extrusion));
}

void CWzGiXForm::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                                 bool transparent, double brightness, double contrast, double fade)
{
    destGeometry().rasterImageProc(matrix() * origin, matrix() * u, matrix() * v, image, boundary, boundaryCount,
                                   transparent, brightness, contrast, fade);
}

void CWzGiXForm::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                              const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
    destGeometry().metafileProc(matrix() * origin, matrix() * u, matrix() * v, metafile, dcAligned, allowClipping);
}
