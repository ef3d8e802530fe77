// The handlers that only hand a call back to the gate's vectorizer.

#include "views/context/WzViewDrawContextImpl.h"

#include "views/context/WzGsViewGate.h"

void CWzViewDrawContextImpl::wz_affectTraits(const OdGiSubEntityTraitsData* source,
                                             OdGiSubEntityTraitsData& destination) const
{
    GetWzViewGate()->affectTraits_public(source, destination);
}

OdDbStub* CWzViewDrawContextImpl::wz_switchLayer(OdDbStub* layer) const
{
    return GetWzViewGate()->switchLayer_public(layer);
}

double CWzViewDrawContextImpl::wz_deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
    return GetWzViewGate()->Vectorizer::deviation(type, point);
}

OdUInt32 CWzViewDrawContextImpl::wz_setAttributes(const OdGiDrawable* drawable)
{
    return GetWzViewGate()->Vectorizer::setAttributes(drawable);
}

void CWzViewDrawContextImpl::wz_pushModelTransform(const OdGeMatrix3d& transform)
{
    GetWzViewGate()->Vectorizer::pushModelTransform(transform);
}

void CWzViewDrawContextImpl::wz_pushModelTransform(const OdGeVector3d& normal)
{
    GetWzViewGate()->Vectorizer::pushModelTransform(normal);
}

void CWzViewDrawContextImpl::wz_popModelTransform()
{
    GetWzViewGate()->Vectorizer::popModelTransform();
}

void CWzViewDrawContextImpl::wz_circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    GetWzViewGate()->Vectorizer::circle(first, second, third);
}

void CWzViewDrawContextImpl::wz_circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    GetWzViewGate()->Vectorizer::circle(center, radius, normal);
}

void CWzViewDrawContextImpl::wz_circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                            OdGiArcType type)
{
    GetWzViewGate()->Vectorizer::circularArc(start, point, end, type);
}

void CWzViewDrawContextImpl::wz_circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                            const OdGeVector3d& startVector, double sweep, OdGiArcType type)
{
    GetWzViewGate()->Vectorizer::circularArc(center, radius, normal, startVector, sweep, type);
}

void CWzViewDrawContextImpl::wz_polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                                         OdGsMarker baseMarker)
{
    GetWzViewGate()->Vectorizer::polyline(count, points, normal, baseMarker);
}

void CWzViewDrawContextImpl::wz_polygon(OdInt32 count, const OdGePoint3d* points)
{
    GetWzViewGate()->Vectorizer::polygon(count, points);
}

void CWzViewDrawContextImpl::wz_pline(const OdGiPolyline& polyline, OdUInt32 from, OdUInt32 count)
{
    GetWzViewGate()->Vectorizer::pline(polyline, from, count);
}

void CWzViewDrawContextImpl::wz_mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                     const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                     const OdGiVertexData* vertexData)
{
    GetWzViewGate()->Vectorizer::mesh(rows, columns, vertices, edgeData, faceData, vertexData);
}

void CWzViewDrawContextImpl::wz_shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                      const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                      const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    GetWzViewGate()->Vectorizer::shell(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void CWzViewDrawContextImpl::wz_text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                     const OdGeVector3d& direction, const OdChar* text, OdInt32 length, bool raw,
                                     const OdGiTextStyle* style)
{
    GetWzViewGate()->Vectorizer::text(position, normal, direction, text, length, raw, style);
}

void CWzViewDrawContextImpl::wz_text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                     const OdGeVector3d& direction, double height, double width, double oblique,
                                     const OdString& text)
{
    GetWzViewGate()->Vectorizer::text(position, normal, direction, height, width, oblique, text);
}

void CWzViewDrawContextImpl::wz_xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    GetWzViewGate()->Vectorizer::xline(first, second);
}

void CWzViewDrawContextImpl::wz_ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
    GetWzViewGate()->Vectorizer::ray(base, through);
}

void CWzViewDrawContextImpl::wz_nurbs(const OdGeNurbCurve3d& curve)
{
    GetWzViewGate()->Vectorizer::nurbs(curve);
}

void CWzViewDrawContextImpl::wz_ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type)
{
    GetWzViewGate()->Vectorizer::ellipArc(arc, endPoints, type);
}

void CWzViewDrawContextImpl::wz_pushClipBoundary(const OdGiClipBoundary* boundary,
                                                 const OdGiAbstractClipBoundary* contours)
{
    GetWzViewGate()->Vectorizer::pushClipBoundary(boundary, contours);
}

void CWzViewDrawContextImpl::wz_pushClipBoundary(const OdGiClipBoundary* boundary)
{
    GetWzViewGate()->Vectorizer::pushClipBoundary(boundary);
}

void CWzViewDrawContextImpl::wz_popClipBoundary()
{
    GetWzViewGate()->Vectorizer::popClipBoundary();
}

void CWzViewDrawContextImpl::wz_worldLine(const OdGePoint3d* points)
{
    GetWzViewGate()->Vectorizer::worldLine(points);
}

void CWzViewDrawContextImpl::wz_setExtents(const OdGePoint3d* corners)
{
    GetWzViewGate()->Vectorizer::setExtents(corners);
}

void CWzViewDrawContextImpl::wz_polylineEye(OdUInt32 count, const OdGePoint3d* points)
{
    GetWzViewGate()->Vectorizer::polylineEye(count, points);
}

void CWzViewDrawContextImpl::wz_polygonEye(OdUInt32 count, const OdGePoint3d* points)
{
    GetWzViewGate()->Vectorizer::polygonEye(count, points);
}

void CWzViewDrawContextImpl::wz_polylineDc(OdUInt32 count, const OdGePoint3d* points)
{
    GetWzViewGate()->Vectorizer::polylineDc(count, points);
}

void CWzViewDrawContextImpl::wz_polygonDc(OdUInt32 count, const OdGePoint3d* points)
{
    GetWzViewGate()->Vectorizer::polygonDc(count, points);
}

void CWzViewDrawContextImpl::wz_rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                              const OdGiRasterImage* image, const OdGePoint2d* boundary,
                                              OdUInt32 boundaryCount, bool transparent, double brightness,
                                              double contrast, double fade)
{
    GetWzViewGate()->Vectorizer::rasterImageDc(origin, u, v, image, boundary, boundaryCount, transparent, brightness,
                                               contrast, fade);
}

void CWzViewDrawContextImpl::wz_metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                           const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
    GetWzViewGate()->Vectorizer::metafileDc(origin, u, v, metafile, dcAligned, allowClipping);
}

void CWzViewDrawContextImpl::wz_ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                            const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping)
{
    GetWzViewGate()->Vectorizer::ownerDrawDc(origin, u, v, drawable, dcAligned, allowClipping);
}

void CWzViewDrawContextImpl::wz_setTrueColor(const OdCmEntityColor& color)
{
    GetWzViewGate()->Vectorizer::setTrueColor(color);
}

void CWzViewDrawContextImpl::wz_setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    GetWzViewGate()->Vectorizer::setPlotStyleName(type, id);
}

void CWzViewDrawContextImpl::wz_setColor(OdUInt16 index)
{
    GetWzViewGate()->Vectorizer::setColor(index);
}

void CWzViewDrawContextImpl::wz_setLayer(OdDbStub* layer)
{
    GetWzViewGate()->Vectorizer::setLayer(layer);
}

void CWzViewDrawContextImpl::wz_setLineType(OdDbStub* linetype)
{
    GetWzViewGate()->Vectorizer::setLineType(linetype);
}

void CWzViewDrawContextImpl::wz_setFillType(OdGiFillType type)
{
    GetWzViewGate()->setFillType_public(type);
}

void CWzViewDrawContextImpl::wz_setFillPlane(const OdGeVector3d* normal)
{
    GetWzViewGate()->Vectorizer::setFillPlane(normal);
}

void CWzViewDrawContextImpl::wz_setLineWeight(OdDb::LineWeight weight)
{
    GetWzViewGate()->Vectorizer::setLineWeight(weight);
}

void CWzViewDrawContextImpl::wz_setLineTypeScale(double scale)
{
    GetWzViewGate()->Vectorizer::setLineTypeScale(scale);
}

void CWzViewDrawContextImpl::wz_setThickness(double thickness)
{
    GetWzViewGate()->Vectorizer::setThickness(thickness);
}

void CWzViewDrawContextImpl::wz_setSelectionMarker(OdGsMarker marker)
{
    GetWzViewGate()->Vectorizer::setSelectionMarker(marker);
}

void CWzViewDrawContextImpl::wz_setMaterial(OdDbStub* material)
{
    GetWzViewGate()->Vectorizer::setMaterial(material);
}

void CWzViewDrawContextImpl::wz_setMapper(const OdGiMapper* mapper)
{
    GetWzViewGate()->Vectorizer::setMapper(mapper);
}

void CWzViewDrawContextImpl::wz_setVisualStyle(OdDbStub* style)
{
    GetWzViewGate()->Vectorizer::setVisualStyle(style);
}

void CWzViewDrawContextImpl::wz_setTransparency(const OdCmTransparency& transparency)
{
    GetWzViewGate()->Vectorizer::setTransparency(transparency);
}

void CWzViewDrawContextImpl::wz_setDrawFlags(OdUInt32 flags)
{
    GetWzViewGate()->Vectorizer::setDrawFlags(flags);
}

void CWzViewDrawContextImpl::wz_setSelectionGeom(bool on)
{
    GetWzViewGate()->Vectorizer::setSelectionGeom(on);
}

void CWzViewDrawContextImpl::wz_setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags)
{
    GetWzViewGate()->Vectorizer::setShadowFlags(flags);
}

void CWzViewDrawContextImpl::wz_setSectionable(bool on)
{
    GetWzViewGate()->Vectorizer::setSectionable(on);
}

void CWzViewDrawContextImpl::wz_startAttributesSegment()
{
    GetWzViewGate()->Vectorizer::startAttributesSegment();
}
