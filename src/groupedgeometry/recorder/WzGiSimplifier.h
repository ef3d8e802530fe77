#pragma once

#include "common/WzExport.h"
#include "groupedgeometry/WzGsEntityPath.h"
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"
#include "groupedgeometry/recorder/WzPolylineInfo.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "sdk/gs/OdGsBaseVectorizer.h"
#include "views/clip/WzClipInfo.h"
#include "views/context/WzDeviation.h"

#include <optional>
#include <utility>
#include <vector>

class CWzGsEntityNodeImpl;
class CWzGsGroupedGeometry;
class CWzGsGroupedGeometryItem;
class CWzGsMetafileContext;
class CWzGsModelImpl;
class CWzGsNode;
class CWzGsNodeModifier;

/// The recorder: a vectorizer without a device that draws an entity once, as the view of a draw context sees it, and
/// files each primitive in a cache under its traits.
///
/// Nothing is clipped to the view or dashed, and traits stay unresolved, so that what is recorded serves any pan and
/// any state of the layers. A block with a cache of its own is not drawn but referred to.
/// Made for one run of recording and owned by whoever made it; its reference counting does nothing.
class WZRENDER_EXPORT CWzGiSimplifier final : public OdGiGeometrySimplifier, public OdGsBaseVectorizeViewDef
{
public:
    /// Curves are tessellated for a pixel `deviationFactor` times as large as the view's.
    CWzGiSimplifier(CWzGsMetafileContext* context, double deviationFactor);
    ~CWzGiSimplifier() override;

    /// Records an entity, or all entities of a block. A cache that is still new takes `geometryToModel`, when given,
    /// which must be the view's eye-to-world matrix.
    void DrawNode(CWzGsGroupedGeometry* geometry, CWzGsNode* node, const OdGeMatrix3d* geometryToModel,
                  bool drawFrozenLayers);
    /// Records any drawable into a scratch cache. No node learns of it, so it cannot be removed alone.
    void DrawDrawable(OdRxObject* database, CWzGsGroupedGeometry* geometry, const OdGiDrawable* drawable);
    /// Records a database object. An OdError costs only the rest of that object.
    void RecordEntity(const OdGiDrawable* drawable);

    void addRef() override {}
    void release() override {}
    OdRxClass* isA() const override { return nullptr; }

    // The vectorizer's hooks.
    void draw(const OdGiDrawable* drawable) override;
    bool doDraw(OdUInt32 drawableFlags, const OdGiDrawable* drawable) override;
    /// Layers are applied when the cache draws.
    bool layerVisible(OdDbStub*) const override { return true; }
    double deviation(OdGiDeviationType type, const OdGePoint3d& point) const override;
    const OdGiDeviation& modelDeviation() const override;
    const OdGiDeviation& worldDeviation() const override;
    const OdGiDeviation& eyeDeviation() const override;

    // Geometry in model coordinates. Each call is one part of its entity.
    void pushModelTransform(const OdGeMatrix3d& transform) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void pushClipBoundary(const OdGiClipBoundary* boundary) override;
    void pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours) override;
    void popClipBoundary() override;
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType) override;
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdGiArcType arcType) override;
    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType arcType) override;
    void nurbs(const OdGeNurbCurve3d& curve) override;
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                  OdGsMarker baseSubEntMarker) override;
    using OdGsBaseVectorizeViewDef::polygon;
    void polygon(OdInt32 count, const OdGePoint3d* points) override;
    void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs) override;
    void wideSegmentDashes(double length, OdGiDashSink& sink) override;
    void worldLine(const OdGePoint3d points[2]) override;
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
              const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
              double width, double oblique, const OdString& message) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style) override;
    void polylineEye(OdUInt32 count, const OdGePoint3d* points) override;
    void polygonEye(OdUInt32 count, const OdGePoint3d* points) override;
    void polylineDc(OdUInt32 count, const OdGePoint3d* points) override;
    void polygonDc(OdUInt32 count, const OdGePoint3d* points) override;
    void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency, double brightness, double contrast, double fade) override;
    void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override;
    void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping) override;

    // What leaves the conveyor, in eye coordinates.
    using OdGiGeometrySimplifier::circleProc;
    using OdGiGeometrySimplifier::circularArcProc;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                         const OdGeVector3d* extrusion) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    void polylineOut(OdInt32 count, const OdInt32* vertexIndices) override;
    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;

    // A change of traits ends the use of the current item. The selection marker is not among them.
    void setColor(OdUInt16 colorIndex) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setLayer(OdDbStub* layerId) override;
    void setLineType(OdDbStub* linetypeId) override;
    void setFillType(OdGiFillType fillType) override;
    void setFillPlane(const OdGeVector3d* normal) override;
    void setLineWeight(OdDb::LineWeight lineWeight) override;
    void setLineTypeScale(double scale) override;
    void setThickness(double thickness) override;
    void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id) override;
    void setMaterial(OdDbStub* materialId) override;
    void setMapper(const OdGiMapper* mapper) override;
    void setVisualStyle(OdDbStub* visualStyleId) override;
    void setTransparency(const OdCmTransparency& transparency) override;
    void setDrawFlags(OdUInt32 drawFlags) override;
    void setSelectionGeom(bool isSelectionGeometry) override;
    void setShadowFlags(ShadowFlags flags) override;
    void setSectionable(bool isSectionable) override;
    void setSelectionFlags(SelectionFlags flags) override;

private:
    using Vectorizer = OdGsBaseVectorizeViewDef;

    /// The tolerance of one space, which marks the entity being recorded as drawn for the view's scale whenever the
    /// conveyor asks it: whatever was tessellated is to be recorded again once the view is zoomed in far enough.
    class WatchedDeviation final : public CWzDeviation
    {
    public:
        explicit WatchedDeviation(const CWzGiSimplifier& recorder) : m_recorder(recorder) {}
        double deviation(OdGiDeviationType type, const OdGePoint3d& point) const override;

    private:
        const CWzGiSimplifier& m_recorder;
    };

    /// The outermost clip, with the model-to-world matrix under which it was pushed.
    struct OuterClip
    {
        CLIP_INFO clip;
        OdGeMatrix3d modelToWorld;
    };

    void SetUpView();
    void UpdateDeviations();
    void SetOutputTransform(const OdGeMatrix3d& eyeToGeometry);

    void RecordRoot(CWzGsEntityNodeImpl* node, const OdGiDrawable* drawable);
    void RecordContents(CWzGsEntityNodeImpl* node, const OdGiDrawable* drawable);
    void RecordChild(CWzGsEntityNodeImpl* node, const OdGiDrawable* drawable);
    void DrawInline(const OdGiDrawable* drawable);
    OdGiSubEntityTraitsData GetTraitsForContents() const;

    /// With `noteLinetype`, an item that may be dashed learns which entity to vectorise again.
    CWzGsGroupedGeometryItem* GetCurrentItem(bool noteLinetype, bool forceDrawOrder);
    CWzGsGroupedGeometryItem* FindItem(bool forceDrawOrder);
    void NoteDashedItem();
    void FillModifier(CWzGsNodeModifier& modifier) const;
    OdGeMatrix3d GetModelToGeometry() const;
    void SetVertexList(std::size_t count, const OdGePoint3d* points, const OdGiVertexData* vertexData);
    const OdGePoint3d* ToGeometry(std::size_t count, const OdGePoint3d* eyePoints);
    void RecordText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style);
    void RecordInfinite(const OdGePoint3d& first, const OdGePoint3d& second, bool isXline);
    void SetRootFlag(std::uint32_t flags, bool on = true) const;
    OdDbObjectId GetRootId() const { return m_path.GetFirst(); }
    float GetPartNumber() const { return static_cast<float>(m_partCount); }
    void CountPart();

    CWzGsMetafileContext* m_drawContext;
    double m_deviationFactor;
    bool m_usesLineStrips;
    bool m_wasHatchOptimized;
    OdGiContextForDbDatabasePtr m_databaseContext;
    WatchedDeviation m_modelDeviation{*this};
    WatchedDeviation m_worldDeviation{*this};
    WatchedDeviation m_eyeDeviation{*this};

    // Where the output goes.
    CWzGsGroupedGeometry* m_target = nullptr;
    bool m_isScratch = false;
    /// Takes the conveyor's output into the target's coordinates; no value for the identity.
    std::optional<OdGeMatrix3d> m_outputTransform;
    /// Supplies the traits pool; that of an external drawing while its entities are recorded.
    CWzGsModelImpl* m_model;

    // The entity being recorded.
    CWzGsEntityNodeImpl* m_root = nullptr;
    OdDbObjectIdArray m_ids;
    CWzGsEntityPath m_path;
    std::uint32_t m_partCount = 0;
    std::uint32_t m_attributeFlags = 0;
    /// The traits that the innermost compound object lends to its contents.
    const OdGiSubEntityTraitsData* m_blockTraits = nullptr;
    std::optional<OuterClip> m_outerClip;
    std::uint32_t m_clipDepth = 0;

    // The primitive being recorded.
    CWzGsGroupedGeometryItem* m_item = nullptr;
    bool m_isLinetypeNoted = false;
    /// The first item that noted the entity being recorded as one to vectorise again for its dashes.
    const CWzGsGroupedGeometryItem* m_firstDashedItem = nullptr;
    std::optional<CWzPolylineInfo> m_polylineInfo;
    /// How far into its linetype's pattern the next wide segment of the polyline starts.
    double m_widePhase = 0.0;
    bool m_wideKeepsPhase = false;
    /// The vertices of the mesh or shell that the index-based outputs refer to.
    CWzGsPrimitiveBuffer m_vertexList;
    std::vector<OdGePoint3d> m_pointScratch;
    std::vector<CWzVector3d> m_normalScratch;
    std::vector<std::uint32_t> m_indexScratch;
};
