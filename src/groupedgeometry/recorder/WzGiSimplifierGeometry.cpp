// What the recorder does with the geometry that drawables give it, and with what its conveyor makes of that.

#include "groupedgeometry/recorder/WzGiSimplifier.h"

#include "commands/WzOleLinkContainer.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "groupedgeometry/items/WzGsCircularItems.h"
#include "groupedgeometry/items/WzGsImageItem.h"
#include "groupedgeometry/items/WzGsInfiniteItem.h"
#include "groupedgeometry/items/WzGsOLEItem.h"
#include "groupedgeometry/items/WzGsTextItem.h"
#include "gsmodel/WzGsNodeFlags.h"
#include "kernel/WzRasterImageCache.h"
#include "sdk/gi/OdGiPolyline.h"
#include "sdk/gi/OdGiShellData.h"
#include "sdk/gi/OdGiTextStyle.h"

#include <QScopedValueRollback>

#include <atomic>

namespace
{
// Only isCurved is set; width, closure and running length keep their defaults. ellipArc and nurbs
// lend this to m_polylineInfo, so that polylineOut can store their pieces as parts of one curve.
constexpr CWzPolylineInfo kSmoothCurve{.isCurved = true};

// Incremented before use, so the first batch gets id 1. It is atomic because the counter is shared
// by all recorders in the process, and two of them must not draw the same id.
std::atomic<std::uint32_t> g_lastBatchId = 0;

bool IsFlat(const OdGeVector3d* extrusion)
{
    // A null pointer and a vector of zero length mean the same: nothing is extruded. The null test
    // has to come first.
    return !extrusion || extrusion->isZeroLength();
}

CWzPolylineInfo Describe(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs)
{
    // The end is exclusive, and numSegs of 0 stands for the rest of the polyline. From index 2
    // with 3 segments it is 5, which covers segments 2, 3 and 4.
    const OdUInt32 end = numSegs != 0 ? fromIndex + numSegs : polyline.numSegments();
    // A range that ends at 1 is a lone segment with nothing to continue. It does not count as
    // curved even with a bulge, so circularArcProc may keep it as a true arc.
    CWzPolylineInfo info{.isCurved = polyline.hasBulges() && end != 1,
                         .hasWidth = polyline.hasWidth() || std::abs(polyline.getConstantWidth()) > kWzZeroLength,
                         .isClosed = polyline.isClosed()};
    // The search stops at the first arc, and a polyline without bulges skips it altogether.
    for (OdUInt32 i = fromIndex; i < end && polyline.hasBulges() && !info.hasArcSegments; ++i)
        info.hasArcSegments = polyline.segType(i) == OdGiPolyline::kArc;
    // A polyline that is not flagged as closed still counts as closed when its first and last
    // vertices coincide. The vertex count is unsigned, so an empty polyline must be kept away from
    // the subtraction below.
    if (!info.isClosed && polyline.numVerts() != 0)
    {
        OdGePoint2d first;
        OdGePoint2d last;
        polyline.getPointAt(0, first);
        polyline.getPointAt(polyline.numVerts() - 1, last);
        info.isClosed = first.isEqualTo(last);
    }
    return info;
}
} // namespace

// The drawing methods call this after the base class has run. Whatever polylineOut stores during
// that run therefore carries the count as it stood before the primitive, and the next primitive
// gets a higher one.
void CWzGiSimplifier::CountPart()
{
    ++m_partCount;
    m_target->IncrementSubentityCount();
}

OdGeMatrix3d CWzGiSimplifier::GetModelToGeometry() const
{
    // The right-hand matrix acts first: model to eye, then eye to geometry. This is for input
    // still in model coordinates; the Proc and Out methods receive eye coordinates and apply
    // m_outputTransform alone.
    return m_outputTransform ? *m_outputTransform * getModelToEyeTransform() : getModelToEyeTransform();
}

/// The result is good until the next call.
const OdGePoint3d* CWzGiSimplifier::ToGeometry(std::size_t count, const OdGePoint3d* eyePoints)
{
    // Without an output transform, eye space is the geometry's space, and the caller's own array
    // is handed back uncopied.
    if (!m_outputTransform)
        return eyePoints;
    // The buffer is shared by all calls, and growing it may move it, which is why an earlier
    // result must not be kept.
    m_pointScratch.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_pointScratch[i] = *m_outputTransform * eyePoints[i];
    return m_pointScratch.data();
}

void CWzGiSimplifier::pushModelTransform(const OdGeMatrix3d& transform)
{
    // The stack changes first, so that UpdateDeviations runs with the new transform in force. The
    // other push and the pop keep the same order.
    Vectorizer::pushModelTransform(transform);
    UpdateDeviations();
}

void CWzGiSimplifier::pushModelTransform(const OdGeVector3d& normal)
{
    Vectorizer::pushModelTransform(normal);
    UpdateDeviations();
}

void CWzGiSimplifier::popModelTransform()
{
    Vectorizer::popModelTransform();
    UpdateDeviations();
}

void CWzGiSimplifier::pushClipBoundary(const OdGiClipBoundary* boundary)
{
    // Forwards to the overload below, so that the depth is counted in one place only.
    pushClipBoundary(boundary, nullptr);
}

void CWzGiSimplifier::pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours)
{
    Vectorizer::pushClipBoundary(boundary, contours);
    // Only the outermost boundary is kept; nested ones just raise the depth. The model-to-world
    // transform is stored with it because the model transform may change before FillModifier needs
    // the clip. The boundary is dereferenced here, so it must not be null.
    if (m_clipDepth++ == 0)
        m_outerClip = OuterClip{CLIP_INFO(*boundary, OdGeMatrix3d::kIdentity, contours), getModelToWorldTransform()};
    // A boundary that is itself drawn takes a part number like any other primitive.
    if (boundary->m_bDrawBoundary)
        CountPart();
}

void CWzGiSimplifier::popClipBoundary()
{
    // The clip goes when the depth returns to 0: after two pushes, the first pop leaves 1 and
    // keeps it, the second drops it. The test for 0 stops an unmatched pop from taking the counter
    // below zero.
    if (m_clipDepth != 0 && --m_clipDepth == 0)
        m_outerClip.reset();
    Vectorizer::popClipBoundary();
}

/// The current model-to-world transform, and the outermost clip as the current model space sees it.
void CWzGiSimplifier::FillModifier(CWzGsNodeModifier& modifier) const
{
    modifier.SetTransform(getModelToWorldTransform());
    modifier.SetClip(m_outerClip ? &m_outerClip->clip : nullptr);
    // The clip was given in the model space of its push, so it goes from there to the world and
    // back into the current model space. If that space was shifted by 10 along x and the current
    // one is shifted by 15, a clip point at x = 2 lies at 12 in the world and at -3 here.
    if (m_outerClip)
        modifier.GetClip()->ChangeModelSpace(getWorldToModelTransform() * m_outerClip->modelToWorld);
}

void CWzGiSimplifier::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    Vectorizer::circle(center, radius, normal);
    CountPart();
}

void CWzGiSimplifier::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    Vectorizer::circle(first, second, third);
    CountPart();
}

void CWzGiSimplifier::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType)
{
    Vectorizer::circularArc(center, radius, normal, startVector, sweepAngle, arcType);
    CountPart();
}

void CWzGiSimplifier::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                  OdGiArcType arcType)
{
    Vectorizer::circularArc(start, point, end, arcType);
    CountPart();
}

void CWzGiSimplifier::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType)
{
    // The rollback puts the previous info back on every way out, exceptions included, so that a
    // later primitive is not taken for part of this curve.
    const QScopedValueRollback info(m_polylineInfo, std::optional(kSmoothCurve));
    Vectorizer::ellipArc(arc, endPoints, arcType);
    CountPart();
}

void CWzGiSimplifier::nurbs(const OdGeNurbCurve3d& curve)
{
    const QScopedValueRollback info(m_polylineInfo, std::optional(kSmoothCurve));
    Vectorizer::nurbs(curve);
    CountPart();
}

void CWzGiSimplifier::polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                               OdGsMarker baseSubEntMarker)
{
    // The default info is present but not curved. With line strips in use, polylineOut then stores
    // a run of three or more points as a strip and a run of two as a plain segment.
    const QScopedValueRollback info(m_polylineInfo, std::optional(CWzPolylineInfo()));
    Vectorizer::polyline(count, points, normal, baseSubEntMarker);
    CountPart();
}

void CWzGiSimplifier::polygon(OdInt32 count, const OdGePoint3d* points)
{
    Vectorizer::polygon(count, points);
    CountPart();
}

void CWzGiSimplifier::worldLine(const OdGePoint3d points[2])
{
    Vectorizer::worldLine(points);
    CountPart();
}

void CWzGiSimplifier::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                           const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    // The base class can come back through meshProc, which lays down the vertex list that the
    // indexed outputs refer to.
    Vectorizer::mesh(rows, columns, vertices, edgeData, faceData, vertexData);
    CountPart();
}

void CWzGiSimplifier::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                            const OdGiVertexData* vertexData)
{
    Vectorizer::shell(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
    CountPart();
}

void CWzGiSimplifier::polylineEye(OdUInt32 count, const OdGePoint3d* points)
{
    Vectorizer::polylineEye(count, points);
    CountPart();
}

void CWzGiSimplifier::polygonEye(OdUInt32 count, const OdGePoint3d* points)
{
    Vectorizer::polygonEye(count, points);
    CountPart();
}

void CWzGiSimplifier::polylineDc(OdUInt32 count, const OdGePoint3d* points)
{
    Vectorizer::polylineDc(count, points);
    CountPart();
}

void CWzGiSimplifier::polygonDc(OdUInt32 count, const OdGePoint3d* points)
{
    Vectorizer::polygonDc(count, points);
    CountPart();
}

void CWzGiSimplifier::metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdGiMetafile* metafile, bool dcAligned, bool allowClipping)
{
    Vectorizer::metafileDc(origin, u, v, metafile, dcAligned, allowClipping);
    CountPart();
}

void CWzGiSimplifier::pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs)
{
    // This must precede the width test below, which dereferences m_polylineInfo.
    const QScopedValueRollback info(m_polylineInfo, std::optional(Describe(polyline, fromIndex, numSegs)));
    // Each polyline starts its dash pattern afresh; wideSegmentDashes reads this phase and the
    // flag below while the base class draws.
    m_widePhase = 0.0;
    m_wideKeepsPhase = polyline.hasPlinegen();
    // Widths and arcs are tessellated to suit one view.
    if (m_polylineInfo->hasWidth || polyline.hasBulges())
    {
        // Without this flag FindItem files the entity under the number of the current view instead
        // of the key common to all views.
        SetRootFlag(kGsNodeGroupable, false);
        // An item found earlier may belong to the common key, so it is dropped to make
        // GetCurrentItem look again.
        m_item = nullptr;
    }
    Vectorizer::pline(polyline, fromIndex, numSegs);
    CountPart();
}

/// The bands of a wide polyline are recorded as filled areas, which are drawn as they are: their dashes are cut
/// here, by the linetyper that leaves the thin lines whole for the cache.
void CWzGiSimplifier::wideSegmentDashes(double length, OdGiDashSink& sink)
{
    // Without plinegen each segment begins its pattern at phase 0. With it the phase is left
    // alone, so the pattern can run on across the vertices.
    if (!m_wideKeepsPhase)
        m_widePhase = 0.0;
    linetyper()->cutIntoDashes(length, m_widePhase, sink);
}

void CWzGiSimplifier::xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    RecordInfinite(first, second, true);
}

void CWzGiSimplifier::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
    RecordInfinite(base, through, false);
}

void CWzGiSimplifier::RecordInfinite(const OdGePoint3d& first, const OdGePoint3d& second, bool isXline)
{
    CWzGsNodeModifier modifier;
    FillModifier(modifier);
    // FillModifier has set the model-to-world transform, but the item is stored in the geometry's
    // space. Only the clip is wanted from that call, so this line must come after it.
    modifier.SetTransform(GetModelToGeometry());
    // The line goes straight to the item without passing through the base class, so its endless
    // extent is kept rather than cut into pieces.
    GetCurrentItem(false, false)->AddInfinite(m_path, m_root, CWzGsInfiniteItem(first, second, isXline, modifier));
    CountPart();
}

void CWzGiSimplifier::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           double height, double width, double oblique, const OdString& message)
{
    OdGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    style.setPreLoaded(true);
    // RecordText receives a bare pointer into this string, which therefore has to outlive the
    // call.
    const std::wstring characters = message.toStdWString();
    SetRootFlag(kGsNodeText);
    RecordText(position, normal, direction, characters.c_str(), OdInt32(characters.size()), false, &style);
}

void CWzGiSimplifier::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style)
{
    // The overload above sets kGsNodeText alone; the second flag marks text that came with a style
    // of its own.
    SetRootFlag(kGsNodeText | kGsNodeStyledText);
    RecordText(position, normal, direction, message, length, raw, style);
}

void CWzGiSimplifier::RecordText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                                 const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style)
{
    // A text item can be moved, turned and scaled, but neither clipped, stretched nor mirrored.
    const OdGeMatrix3d toGeometry = GetModelToGeometry();
    // A uniform scale of 2 has determinant 8 and gives a text item. A scale of (2, 1, 1) is not
    // uniform, and (-1, 1, 1) has determinant -1; both go to the base class, as does all text
    // under a clip.
    if (m_outerClip || !toGeometry.isUniScaledOrtho() || toGeometry.det() < 0.0)
        Vectorizer::text(position, normal, direction, message, length, raw, style);
    else
    {
        CWzGsTextItem item(position, normal, direction, message, length, raw, style, GetRootId(), GetPartNumber());
        item.TransformBy(toGeometry);
        GetCurrentItem(false, false)->AddText(m_path, m_root, item);
    }
    CountPart();
}

void CWzGiSimplifier::rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                                    bool transparency, double brightness, double contrast, double fade)
{
    CWzGsImageItem item(origin, u, v, image, uvBoundary, numBoundPts, transparency, brightness, contrast, fade,
                        GetPartNumber());
    // The corner and axes arrive in model coordinates and must be converted before the item is
    // handed over.
    item.TransformBy(GetModelToGeometry());
    // Transparency is passed as the request to force draw order, so a transparent image makes
    // GetCurrentItem search anew instead of using the item at hand.
    GetCurrentItem(false, transparency)->AddImage(m_path, m_root, item);
    CountPart();
}

void CWzGiSimplifier::ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping)
{
    // The object is recorded because it is new or has changed, so a picture kept of it is stale.
    if (CWzRasterImageCache* pictures = GetWzRasterImageCache())
        pictures->RemoveImage(CWzRasterImageCache::GenerateOleImageKey(drawable, 0));
    CWzOleLinkContainer::GetWzLinkContainer()->Add(GetRootId());

    CWzGsOLEItem item(origin, u, v, drawable, dcAligned, allowClipping, GetPartNumber());
    item.TransformBy(GetModelToGeometry());
    GetCurrentItem(false, false)->AddOLE(m_path, m_root, item);
    CountPart();
}

void CWzGiSimplifier::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                 const OdGeVector3d* extrusion)
{
    // An extruded circle sweeps out a surface, which a circle item cannot hold, so the base class
    // breaks it down.
    if (!IsFlat(extrusion))
        return OdGiGeometrySimplifier::circleProc(center, radius, normal, extrusion);
    CWzGsCircleItem item(center, radius, normal, selectionMarker(), GetPartNumber());
    // The centre is already in eye coordinates, so only the output transform is applied; using
    // GetModelToGeometry here would apply the model transform twice.
    item.TransformBy(m_outputTransform.value_or(OdGeMatrix3d::kIdentity));
    GetCurrentItem(true, false)->AddCircle(m_path, m_root, item);
}

void CWzGiSimplifier::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                                      const OdGeVector3d* extrusion)
{
    // An arc within a curved strip must be tessellated with its neighbours, or the linetype would
    // start again at it. In a bulged polyline of three segments the arcs take that way; a lone
    // bulged segment stays an arc item.
    const bool isPartOfStrip = m_usesLineStrips && m_polylineInfo && m_polylineInfo->isCurved;
    // Only a plain open arc fits the item. Other arc types and extruded arcs are left to the base
    // class.
    if (arcType != kOdGiArcSimple || !IsFlat(extrusion) || isPartOfStrip)
        return OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                                       extrusion);
    CWzGsArcItem item(center, radius, normal, startVector, sweepAngle, selectionMarker(), GetPartNumber());
    item.TransformBy(m_outputTransform.value_or(OdGeMatrix3d::kIdentity));
    GetCurrentItem(true, false)->AddArc(m_path, m_root, item);
}

void CWzGiSimplifier::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                               const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    // Both are signed, and a negative value would turn into a huge count in the conversion below.
    if (rows < 1 || columns < 1)
        return;
    // The list must be ready before the base class runs, because triangleOut and the indexed
    // polylineOut receive nothing but indices into it. The cast comes before the product so that
    // the multiplication is not done in 32-bit integers.
    SetVertexList(std::size_t(rows) * columns, vertices, vertexData);
    OdGiGeometrySimplifier::meshProc(rows, columns, vertices, edgeData, faceData, vertexData);
}

void CWzGiSimplifier::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                const OdGiVertexData* vertexData)
{
    if (vertexCount < 1)
        return;
    // As with a mesh, the vertices must be in place before the faces and edges arrive.
    SetVertexList(vertexCount, vertices, vertexData);
    OdGiGeometrySimplifier::shellProc(vertexCount, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
}

void CWzGiSimplifier::SetVertexList(std::size_t count, const OdGePoint3d* points, const OdGiVertexData* vertexData)
{
    const OdGeVector3d* normals = vertexData ? vertexData->normals() : nullptr;
    // Without normals the scratch is emptied, so the loop below does nothing and a null pointer is
    // passed on.
    m_normalScratch.resize(normals ? count : 0);
    // The output transform may scale, so the normal is brought to unit length after it, not
    // before.
    for (std::size_t i = 0; i < m_normalScratch.size(); ++i)
        m_normalScratch[i] = wzUnitNormal(m_outputTransform ? *m_outputTransform * normals[i] : normals[i]);
    const std::vector<std::uint32_t> colors = wzOpaqueColours(count, vertexData ? vertexData->trueColors() : nullptr);

    // A fresh buffer replaces that of the previous mesh or shell, whose indices mean nothing for
    // this one.
    m_vertexList = CWzGsPrimitiveBuffer(m_root);
    // All lines and triangles of one mesh or shell pass the same buffer, and so the same id; the
    // next one gets another.
    m_vertexList.SetBatchId(++g_lastBatchId);
    m_vertexList.AddVertices(count, ToGeometry(count, points), normals ? m_normalScratch.data() : nullptr,
                             GetPartNumber(), colors.empty() ? nullptr : colors.data());
}

void CWzGiSimplifier::polylineOut(OdInt32 count, const OdGePoint3d* eyePoints)
{
    if (count < 1)
        return;
    // This may point into the shared scratch, so nothing between here and the calls below may use
    // ToGeometry.
    const OdGePoint3d* points = ToGeometry(count, eyePoints);
    CWzGsGroupedGeometryItem* item = GetCurrentItem(true, false);
    // A curve may arrive in pieces of two points, and these must still join the strip. Two points
    // that are not part of a curve are a simple segment. The info goes along because it holds the
    // length stored so far.
    if (m_usesLineStrips && m_polylineInfo && (count != 2 || m_polylineInfo->isCurved))
        item->AddPLines(m_path, m_root, count, points, selectionMarker(), m_partCount, m_polylineInfo);
    else
        item->AddPolyline(m_path, m_root, count, points, nullptr, nullptr, selectionMarker(), m_partCount);
}

void CWzGiSimplifier::polylineOut(OdInt32 count, const OdInt32* vertexIndices)
{
    // A line needs two vertices; a single index gives none.
    if (count < 2)
        return;
    m_indexScratch.clear();
    // The run is spelled out as separate segments: indices 4, 7, 9 become 4, 7, 7, 9.
    for (OdInt32 i = 0; i + 1 < count; ++i)
        m_indexScratch.insert(m_indexScratch.end(), vertexIndices + i, vertexIndices + i + 2);
    // The count passed is that of indices, not of lines: 4 for the two segments of three vertices.
    // They refer to m_vertexList, so this works only after SetVertexList.
    GetCurrentItem(true, false)
        ->AddLines(m_vertexList, m_indexScratch.size(), m_indexScratch.data(), m_path, selectionMarker());
}

// The normal that comes with the triangle is ignored; any normals used are those stored with the
// vertices.
void CWzGiSimplifier::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d*)
{
    constexpr std::size_t kCorners = 3;
    m_indexScratch.assign(vertexIndices, vertexIndices + kCorners);
    GetCurrentItem(true, false)->AddTriangles(m_vertexList, kCorners, m_indexScratch.data(), m_path, selectionMarker());
}
