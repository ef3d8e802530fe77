// Each call of a drawable goes to the bound context's handler, with no test: this runs once per primitive.

#include "views/context/WzGsViewGate.h"

#include "views/context/WzViewDrawContextImpl.h"

void CWzGsViewGate::display(bool update)
{
    m_context->wz_display(update);
}

void CWzGsViewGate::affectTraits(const OdGiSubEntityTraitsData* source, OdGiSubEntityTraitsData& destination) const
{
    m_context->wz_affectTraits(source, destination);
}

OdDbStub* CWzGsViewGate::switchLayer(OdDbStub* layer) const
{
    return m_context->wz_switchLayer(layer);
}

double CWzGsViewGate::deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
    return m_context->wz_deviation(type, point);
}

OdGiRegenType CWzGsViewGate::regenType() const
{
    return m_context->wz_regenType();
}

void CWzGsViewGate::draw(const OdGiDrawable* drawable)
{
    if (drawable)
        m_context->wz_draw(drawable);
}

OdUInt32 CWzGsViewGate::setAttributes(const OdGiDrawable* drawable)
{
    return m_context->wz_setAttributes(drawable);
}

void CWzGsViewGate::pushModelTransform(const OdGeMatrix3d& transform)
{
    m_context->wz_pushModelTransform(transform);
}

void CWzGsViewGate::pushModelTransform(const OdGeVector3d& normal)
{
    m_context->wz_pushModelTransform(normal);
}

void CWzGsViewGate::popModelTransform()
{
    m_context->wz_popModelTransform();
}

void CWzGsViewGate::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    m_context->wz_circle(first, second, third);
}

void CWzGsViewGate::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    m_context->wz_circle(center, radius, normal);
}

void CWzGsViewGate::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                OdGiArcType type)
{
    m_context->wz_circularArc(start, point, end, type);
}

void CWzGsViewGate::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                const OdGeVector3d& startVector, double sweep, OdGiArcType type)
{
    m_context->wz_circularArc(center, radius, normal, startVector, sweep, type);
}

void CWzGsViewGate::polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                             OdGsMarker baseMarker)
{
    m_context->wz_polyline(count, points, normal, baseMarker);
}

void CWzGsViewGate::polygon(OdInt32 count, const OdGePoint3d* points)
{
    m_context->wz_polygon(count, points);
}

void CWzGsViewGate::pline(const OdGiPolyline& polyline, OdUInt32 from, OdUInt32 count)
{
    m_context->wz_pline(polyline, from, count);
}

void CWzGsViewGate::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                         const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    m_context->wz_mesh(rows, columns, vertices, edgeData, faceData, vertexData);
}

void CWzGsViewGate::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                          const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                          const OdGiVertexData* vertexData)
{
    m_context->wz_shell(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void CWzGsViewGate::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                         const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* style)
{
    m_context->wz_text(position, normal, direction, text, length, raw, style);
}

void CWzGsViewGate::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                         double height, double width, double oblique, const OdString& text)
{
    m_context->wz_text(position, normal, direction, height, width, oblique, text);
}

void CWzGsViewGate::xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    m_context->wz_xline(first, second);
}

void CWzGsViewGate::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
    m_context->wz_ray(base, through);
}

void CWzGsViewGate::nurbs(const OdGeNurbCurve3d& curve)
{
    m_context->wz_nurbs(curve);
}

void CWzGsViewGate::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type)
{
    m_context->wz_ellipArc(arc, endPoints, type);
}

void CWzGsViewGate::pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours)
{
    m_context->wz_pushClipBoundary(boundary, contours);
}

void CWzGsViewGate::pushClipBoundary(const OdGiClipBoundary* boundary)
{
    m_context->wz_pushClipBoundary(boundary);
}

void CWzGsViewGate::popClipBoundary()
{
    m_context->wz_popClipBoundary();
}

void CWzGsViewGate::worldLine(const OdGePoint3d* points)
{
    m_context->wz_worldLine(points);
}

void CWzGsViewGate::setExtents(const OdGePoint3d* corners)
{
    m_context->wz_setExtents(corners);
}

void CWzGsViewGate::polylineEye(OdUInt32 count, const OdGePoint3d* points)
{
    m_context->wz_polylineEye(count, points);
}

void CWzGsViewGate::polygonEye(OdUInt32 count, const OdGePoint3d* points)
{
    m_context->wz_polygonEye(count, points);
}

void CWzGsViewGate::polylineDc(OdUInt32 count, const OdGePoint3d* points)
{
    m_context->wz_polylineDc(count, points);
}

void CWzGsViewGate::polygonDc(OdUInt32 count, const OdGePoint3d* points)
{
    m_context->wz_polygonDc(count, points);
}

void CWzGsViewGate::rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                                  bool transparent, double brightness, double contrast, double fade)
{
    m_context->wz_rasterImageDc(origin, u, v, image, boundary, boundaryCount, transparent, brightness, contrast, fade);
}

void CWzGsViewGate::metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                               const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
    m_context->wz_metafileDc(origin, u, v, metafile, dcAligned, allowClipping);
}

void CWzGsViewGate::ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping)
{
    m_context->wz_ownerDrawDc(origin, u, v, drawable, dcAligned, allowClipping);
}

void CWzGsViewGate::setTrueColor(const OdCmEntityColor& color)
{
    m_context->wz_setTrueColor(color);
}

void CWzGsViewGate::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    m_context->wz_setPlotStyleName(type, id);
}

void CWzGsViewGate::setColor(OdUInt16 index)
{
    m_context->wz_setColor(index);
}

void CWzGsViewGate::setLayer(OdDbStub* layer)
{
    m_context->wz_setLayer(layer);
}

void CWzGsViewGate::setLineType(OdDbStub* linetype)
{
    m_context->wz_setLineType(linetype);
}

void CWzGsViewGate::setFillType(OdGiFillType type)
{
    m_context->wz_setFillType(type);
}

void CWzGsViewGate::setFillPlane(const OdGeVector3d* normal)
{
    m_context->wz_setFillPlane(normal);
}

void CWzGsViewGate::setLineWeight(OdDb::LineWeight weight)
{
    m_context->wz_setLineWeight(weight);
}

void CWzGsViewGate::setLineTypeScale(double scale)
{
    m_context->wz_setLineTypeScale(scale);
}

void CWzGsViewGate::setThickness(double thickness)
{
    m_context->wz_setThickness(thickness);
}

void CWzGsViewGate::setSelectionMarker(OdGsMarker marker)
{
    m_context->wz_setSelectionMarker(marker);
}

void CWzGsViewGate::setMaterial(OdDbStub* material)
{
    m_context->wz_setMaterial(material);
}

void CWzGsViewGate::setMapper(const OdGiMapper* mapper)
{
    m_context->wz_setMapper(mapper);
}

void CWzGsViewGate::setVisualStyle(OdDbStub* style)
{
    m_context->wz_setVisualStyle(style);
}

void CWzGsViewGate::setTransparency(const OdCmTransparency& transparency)
{
    m_context->wz_setTransparency(transparency);
}

void CWzGsViewGate::setDrawFlags(OdUInt32 flags)
{
    m_context->wz_setDrawFlags(flags);
}

void CWzGsViewGate::setSelectionGeom(bool on)
{
    m_context->wz_setSelectionGeom(on);
}

void CWzGsViewGate::setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags)
{
    m_context->wz_setShadowFlags(flags);
}

void CWzGsViewGate::setSectionable(bool on)
{
    m_context->wz_setSectionable(on);
}

void CWzGsViewGate::startAttributesSegment()
{
    m_context->wz_startAttributesSegment();
}
