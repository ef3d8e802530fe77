/*
 * Supplies the do-nothing half of a recorder: a Write operation that a writer does not override
 * makes no node and answers null, so callers have to accept null. The base holds counts and flags
 * that describe the record, but leaves it to the overriding writers to change them. CWz3DMetafile
 * overrides no Write operation, so by itself it records nothing and its queries keep their initial
 * answers.
 */
#pragma once

#include "common/WzExport.h"
#include "sdk/gi/OdGiWorldDraw.h"

#include <cstdint>

// Only pointers to these types appear below, so their headers are not needed here.
class CWzGi3DMetafileNode;
class CWzGsEntityNodeImpl;
class CWzGsMetafileContext;
class CWzGsNode;

/// How much a metafile has recorded.
class WZRENDER_EXPORT CWzMetafileInfo
{
public:
    // Calls with 4 and 10 points give 2 polylines and 14 points.
    void IncrementPolyline(std::uint32_t pointCount)
    {
        ++m_polylines;
        m_polylinePoints += pointCount;
    }
    std::uint32_t GetPolylineCount() const { return m_polylines; }
    std::uint32_t GetPolylinePointCount() const { return m_polylinePoints; }

private:
    std::uint32_t m_polylines = 0;
    std::uint32_t m_polylinePoints = 0;
};

/// The base of the writers that record a drawable's calls one by one. A writer overrides the operations for the calls
/// that it keeps; each takes the arguments of the call and the context, and answers the node that it made, or null.
class WZRENDER_EXPORT CWzGiBaseMetafile
{
public:
    using Node = CWzGi3DMetafileNode;
    using Context = CWzGsMetafileContext;

    virtual ~CWzGiBaseMetafile() = default;
    // The base clears nothing itself, so a writer that counts geometry has to reset the counts and
    // flags here.
    virtual void Clear() = 0;
    /// The graphics node that the metafile belongs to.
    virtual CWzGsNode* GetNode() = 0;

    // Overriding one overload hides the others of that name in calls made through the writer's own
    // type, though not through the base; a using declaration brings them back.
    virtual Node* WritePushModelTransform(const OdGeMatrix3d&, Context*) { return nullptr; }
    virtual Node* WritePushModelTransform(const OdGeVector3d&, Context*) { return nullptr; }
    // One pop serves both kinds of push, so a writer that keeps either has to keep the pops too,
    // or its record is unbalanced.
    virtual Node* WritePopModelTransform(Context*) { return nullptr; }
    virtual Node* WriteCircle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, Context*) { return nullptr; }
    virtual Node* WriteCircle(const OdGePoint3d&, double, const OdGeVector3d&, Context*) { return nullptr; }
    virtual Node* WriteCircularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType, Context*)
    {
        return nullptr;
    }
    virtual Node* WriteCircularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                                   OdGiArcType, Context*)
    {
        return nullptr;
    }
    virtual Node* WritePolyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdGsMarker, Context*)
    {
        return nullptr;
    }
    virtual Node* WritePolygon(OdInt32, const OdGePoint3d*, Context*) { return nullptr; }
    virtual Node* WritePline(const OdGiPolyline&, OdUInt32, OdUInt32, Context*) { return nullptr; }
    // The two counts are the rows and columns of the vertex grid: 3 by 4 has 12 vertices, 17 edges
    // and 6 faces, which sets the lengths of the data arrays.
    virtual Node* WriteMesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                            const OdGiVertexData*, Context*)
    {
        return nullptr;
    }
    // The second count is the length of the face list, not the number of faces: one quad is listed
    // as 4, 0, 1, 2, 3 and counts 5.
    virtual Node* WriteShell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*,
                             const OdGiFaceData*, const OdGiVertexData*, Context*)
    {
        return nullptr;
    }
    virtual Node* WriteText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                            const OdGiTextStyle*, Context*)
    {
        return nullptr;
    }
    virtual Node* WriteText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
                            const OdString&, Context*)
    {
        return nullptr;
    }
    virtual Node* WriteXline(const OdGePoint3d&, const OdGePoint3d&, Context*) { return nullptr; }
    virtual Node* WriteRay(const OdGePoint3d&, const OdGePoint3d&, Context*) { return nullptr; }
    virtual Node* WriteNurbs(const OdGeNurbCurve3d&, Context*) { return nullptr; }
    virtual Node* WriteEllipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType, Context*) { return nullptr; }
    virtual Node* WriteDraw(const OdGiDrawable*, Context*) { return nullptr; }
    virtual Node* WriteNonPersistentNodeStart(const OdGiDrawable*, Context*) { return nullptr; }
    // No drawable is passed at the end, so a writer that pairs it with its start has to remember
    // which one is open.
    virtual Node* WriteNonPersistentNodeEnd(Context*) { return nullptr; }
    virtual Node* WritePushClipBoundary(const OdGiClipBoundary*, const OdGiAbstractClipBoundary*, Context*)
    {
        return nullptr;
    }
    virtual Node* WritePopClipBoundary(Context*) { return nullptr; }
    // No count comes with the points here or in WriteSetExtents, so writer and caller have to
    // agree on it.
    virtual Node* WriteWorldLine(const OdGePoint3d*, Context*) { return nullptr; }
    virtual Node* WriteSetExtents(const OdGePoint3d*, Context*) { return nullptr; }
    virtual Node* WritePolylineEye(OdUInt32, const OdGePoint3d*, Context*) { return nullptr; }
    virtual Node* WritePolygonEye(OdUInt32, const OdGePoint3d*, Context*) { return nullptr; }
    // The parameters match those of WritePolylineEye, so the name alone tells which coordinates
    // the points are in.
    virtual Node* WritePolylineDc(OdUInt32, const OdGePoint3d*, Context*) { return nullptr; }
    virtual Node* WritePolygonDc(OdUInt32, const OdGePoint3d*, Context*) { return nullptr; }
    virtual Node* WriteRasterImageDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                     const OdGiRasterImage*, const OdGePoint2d*, OdUInt32, bool, double, double, double,
                                     Context*)
    {
        return nullptr;
    }
    virtual Node* WriteMetafileDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*,
                                  bool, bool, Context*)
    {
        return nullptr;
    }
    virtual Node* WriteOwnerDrawDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                   const OdGiSelfGdiDrawable*, bool, bool, Context*)
    {
        return nullptr;
    }
    virtual Node* WriteTrueColor(const OdCmEntityColor&, Context*) { return nullptr; }
    virtual Node* WritePlotStyleName(OdDb::PlotStyleNameType, OdDbStub*, Context*) { return nullptr; }
    virtual Node* WriteColor(OdUInt16, Context*) { return nullptr; }
    // Layer, line type, material and visual style all come as an OdDbStub, so the compiler cannot
    // notice a mix-up between them.
    virtual Node* WriteLayer(OdDbStub*, Context*) { return nullptr; }
    virtual Node* WriteLineType(OdDbStub*, Context*) { return nullptr; }
    virtual Node* WriteFillType(OdGiFillType, Context*) { return nullptr; }
    virtual Node* WriteFillPlane(const OdGeVector3d*, Context*) { return nullptr; }
    virtual Node* WriteLineWeight(OdDb::LineWeight, Context*) { return nullptr; }
    virtual Node* WriteLineTypeScale(double, Context*) { return nullptr; }
    virtual Node* WriteLineTypeScaleToFit(bool, Context*) { return nullptr; }
    virtual Node* WriteThickness(double, Context*) { return nullptr; }
    virtual Node* WriteSelectionMarker(OdGsMarker, Context*) { return nullptr; }
    virtual Node* WriteMaterial(OdDbStub*, Context*) { return nullptr; }
    virtual Node* WriteMapper(const OdGiMapper*, Context*) { return nullptr; }
    virtual Node* WriteVisualStyle(OdDbStub*, Context*) { return nullptr; }
    virtual Node* WriteTransparency(const OdCmTransparency&, Context*) { return nullptr; }
    virtual Node* WriteDrawFlags(OdUInt32, Context*) { return nullptr; }
    virtual Node* WriteSelectionGeom(bool, Context*) { return nullptr; }
    virtual Node* WriteShadowFlags(OdGiSubEntityTraits::ShadowFlags, Context*) { return nullptr; }
    virtual Node* WriteSectionable(bool, Context*) { return nullptr; }

    /// The record is not owned.
    void SetMetafileInfo(CWzMetafileInfo* info) { m_info = info; }
    // Answers from the writer's own count: geometry kept without raising m_geometryCount is not
    // reported.
    bool ContainsGeometry() const { return m_geometryCount > 0; }
    bool ContainsComplexNodes() const { return m_complexNodeCount > 0; }
    bool ContainsClipping() const { return m_hasClipping; }
    bool ContainsTexts() const { return m_hasTexts; }

protected:
    // Kept up to date by the writers.
    std::uint32_t m_geometryCount = 0;
    std::uint32_t m_complexNodeCount = 0;
    bool m_hasClipping = false;
    bool m_hasTexts = false;
    // Null until SetMetafileInfo is called, so a writer has to test it before counting, and the
    // info must outlive its use here.
    CWzMetafileInfo* m_info = nullptr;
};

/// A metafile that keeps nothing: an entity's geometry is held by its owner's grouped geometry.
class WZRENDER_EXPORT CWz3DMetafile : public CWzGiBaseMetafile
{
public:
    // The entity node is accepted but not kept.
    explicit CWz3DMetafile(CWzGsEntityNodeImpl*) {}

    void Clear() override {}
    // Callers must be ready for null, as no node is remembered.
    CWzGsNode* GetNode() override { return nullptr; }
    // Nothing was recorded, so the context is not touched.
    void Play(Context*) {}
};
