#pragma once

#include "common/WzIndexedVertexData.h"
#include "views/context/WzCachedCircle.h"
#include "views/context/WzDeviation.h"
#include "views/context/WzDrawModes.h"
#include "views/context/WzGsMatrixCalculator.h"
#include "views/context/WzGsViewGate.h"
#include "views/context/WzNodeStatus.h"
#include "views/context/WzViewDrawContextImpl.h"
#include "views/extents/WzExtentsCalculatorData.h"
#include "views/traits/WzGsTraitsCalculator.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

class CWzGsData;
class CWzGsEntityNodeImpl;
class CWzGsGroupedData;
class CWzGsGroupedGeometry;
class CWzGsGroupedGeometryItem;
class CWzGsLayerNode;
class CWzGsLineTypeCache;
class CWzGsModelImpl;
class CWzGsNode;
class CWzSubGsData;
struct CWzGsOffset;

/// The base of every renderer, and of the contexts that select or measure instead of drawing.
/// It holds all that a pass needs between the vectorizer and a renderer: the view gate, the matrix and clip stacks,
/// the effective traits, the area that culls drawing, the pixel size that decides the level of detail, and the stacks
/// of what the cache is drawing at the moment.
///
/// Geometry arrives through the Draw... operations. Their base versions feed the vectorizer, whose conveyor ends in
/// this object's simplifier outputs, so a context that overrides only polylineOut and polygonOut already draws
/// everything; a renderer overrides what it can do faster. One thread uses a context at a time.
class WZRENDER_EXPORT CWzGsMetafileContext : public CWzViewDrawContextImpl
{
public:
    /// Stands where a primitive has no marker of its own.
    static constexpr OdGsMarker kNoMarker = -1;

    CWzGsMetafileContext();
    ~CWzGsMetafileContext() override;
    Q_DISABLE_COPY_MOVE(CWzGsMetafileContext)

    // The pass.
    void AdjustBeforeUpdate(CWzVectorizeDevice& device, CWzViewDrawInfo& info, CWzView& view) override;
    void BeginUpdate(const CWzViewDrawInfo& info) override;
    /// Told by a view that has just brought the layer nodes up to date with the draw info of the pass that begins
    /// next, so that the pass's start need not read every layer again. Holds for that one pass only.
    void SetLayerNodesCurrent() { m_areLayerNodesCurrent = true; }
    void DrawObject(const OdGiDrawable* drawable) override;
    void EndUpdate() override;
    bool UseOdaConveyour() const override { return false; }
    /// Draws whatever a renderer has batched.
    virtual void FlushAggregators() {}

    // The parts of the context.
    CWzGsViewGate* GetWzViewGate() final { return &m_gate; }
    const CWzGsViewGate* GetWzViewGate() const final { return &m_gate; }
    CWzGsViewGate& GetWzGsViewGate() { return m_gate; }
    const CWzGsViewGate& GetWzGsViewGate() const { return m_gate; }
    CWzGsMatrixCalculator& GetWzGsMatrixCalculator() { return m_matrices; }
    const CWzGsMatrixCalculator& GetWzGsMatrixCalculator() const { return m_matrices; }
    CWzGsTraitsCalculator& GetWzGsTraitsCalculator() { return m_traits; }
    const CWzGsTraitsCalculator& GetWzGsTraitsCalculator() const { return m_traits; }
    CWzExtentsCalculatorData& GetCalculatedExtents() { return m_calculatedExtents; }
    const CWzExtentsCalculatorData& GetCalculatedExtents() const { return m_calculatedExtents; }
    /// The graphics model of the database being drawn; null until a pass has had a database.
    CWzGsModelImpl* GetWzGsModelImpl() const { return m_model; }
    virtual CWzGsLineTypeCache* GetGsLineTypeCache() const { return nullptr; }
    virtual bool CanUsePrimitiveRestart() const;

    // Nodes and drawables.
    /// Draws through the drawable's graphics node where the pass allows it, else vectorises it.
    void wz_draw(const OdGiDrawable* drawable) override;
    /// True when something visible was drawn.
    virtual bool DrawGsNode(CWzGsNode* node, bool completelyInside);
    /// Whether whole entities of one cache may be drawn together, chunk by chunk, from the chunks' draw lists: only
    /// where a depth buffer keeps each entity at its own draw order.
    virtual bool CanDrawNodesTogether() const { return false; }
    /// Whether what the context draws lies over what it drew before, with no depth to put cached geometry back in its
    /// draw order: a cache then draws the geometry of its items interleaved in that order, not item by item.
    virtual bool PaintsInDrawOrder() const { return false; }
    /// Draws the ranges gathered on the draw lists of the cache's chunks, as DrawGsNode would draw their entities.
    virtual void DrawNodesTogether(CWzGsGroupedGeometry& geometry);
    /// Draws the nodes one after the other, each as DrawGsNode would, but with what a renderer sets up around a node
    /// set up once for all of them: for many that show as a point each, whose points then go out in one batch.
    virtual void DrawNodesInARow(const std::vector<CWzGsEntityNodeImpl*>& nodes);
    /// Whether `item` is the one to vectorise again the entity of `node`, whose geometry lies in several such items:
    /// the first item to ask while a cache is drawn is, for every instance it draws.
    bool ClaimsVectorization(const CWzGsEntityNodeImpl* node, const CWzGsGroupedGeometryItem* item);
    /// Each drawing of a cache chooses afresh, since another insertion may let an item dash its lines as stored.
    void ForgetVectorizingItems()
    {
        if (!m_vectorizingItems.empty())
            m_vectorizingItems.clear();
    }
    /// Whether geometry with these traits shows. With resolveLayer, layer "0" stands for the enclosing reference's
    /// layer.
    virtual bool NeedDraw(const CWzGiSubEntityTraitsData* traits, bool resolveLayer);
    /// Vectorises without any cache, and pops whatever the drawable leaves pushed. Answers as worldDraw does.
    bool DrawDrawable(std::uint32_t lineWeight, const OdGiDrawable* drawable, bool worldDraw, bool viewportDraw);

    // Culling and level of detail.
    /// How far, in eye units, a box may lie outside the active area and still meet it. The hit test of a selection
    /// takes a point within the point tolerance of its contour as touching it, and a box carries the rounding of
    /// whichever road brought it into eye space: a cache built bit by bit holds its geometry otherwise than one built
    /// at once. Culling stricter than the hit test would let that road decide what a selection finds.
    static constexpr double kTouchingReach = OdGeContext::gTol.equalPoint();

    const OdGeExtents3d& GetActiveAreaEye() const override { return m_activeArea; }
    /// The area never grows beyond the one that the pass began with.
    virtual void SetActiveArea(const OdGeExtents3d& box);
    /// False when the box is certainly outside the active area.
    bool CheckExtents(const OdGeExtents3d& box, bool inOutputSpace) const;
    /// True when nothing inside the model-space box can fail CheckExtents.
    bool IsWhollyInActiveArea(const OdGeExtents3d& box) const;
    /// True when the object needs no more drawing: it was culled, or drawn as a point or a box.
    bool CheckSmallObjects(const OdGeExtents3d* box, const OdGeMatrix3d* toOutput);
    /// False when the circle is outside the active area or, with testInside, runs all around it.
    bool CheckCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, bool testInside) const;
    /// True when the box reaches beyond the reach area, so that its segments need ClipToReach.
    bool ReachesFar(const OdGeExtents3d& box, bool inOutputSpace) const;
    /// Whether a record, in any of its instances, reaches beyond the reach area. False without extents.
    bool ReachesFar(const OdGeExtents3d* extents, const CWzModifierTransformations* modifiers) const;
    /// Cuts a segment, in model or in output coordinates, to the reach area. Only the ends that move change; false
    /// when nothing is left. In perspective the projection brings far geometry near already, and nothing is cut.
    bool ClipToReach(OdGePoint3d& start, OdGePoint3d& end, bool inOutputSpace) const;
    /// Where geometry may reach before it is cut, in eye coordinates: the active area grown on every side by many
    /// times its size. Empty while nothing is to be cut.
    OdGeExtents2d ReachArea() const;
    /// What shows of a circle that is many times larger than the reach area: nothing, or one arc of it, whose
    /// tessellation stays true where a whole circle's would stray from it by many pixels.
    enum class HugeCircle
    {
        NotHuge,
        Unseen,
        NearArc,
    };
    HugeCircle FindNearArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           OdGeVector3d& startVector, double& sweep) const;
    bool CheckLine(const OdGePoint3d&, const OdGePoint3d&) const { return !m_matrices.IsEmptyClippingArea(); }
    bool CheckTriangle(const OdGePoint3d*) const { return !m_matrices.IsEmptyClippingArea(); }
    /// Model units per pixel under the current model transform.
    double GetScreenPixelSize() const { return m_resolution.modelPixelSize; }
    const CWzDeviation& GetModelDeviation() const override { return m_resolution.model; }
    const CWzDeviation& GetWorldDeviation() const override { return m_resolution.world; }
    const CWzDeviation& GetEyeDeviation() const override { return m_resolution.eye; }
    virtual void OnModelTransformPushed(const OdGeMatrix3d& transform);
    virtual void OnModelTransformPoped();

    // Primitives, in model coordinates. Colours are 0xAABBGGRR.
    virtual void DrawFrame(int count, const OdGePoint3d* points);
    virtual void DrawPolyline(int count, const OdGePoint3d* points, const OdGeVector3d* normal,
                              const OdGeExtents3d* extents, OdGsMarker marker);
    /// Normals, when given, are one for each point.
    virtual void DrawPolygon(int count, const OdGePoint3d* points, const OdGeVector3d* normals);
    virtual void DrawPoint(const OdGePoint3d& point, std::uint32_t color, bool inOutputSpace);
    virtual void DrawBox(const OdGeExtents3d& box, std::uint32_t color, bool inOutputSpace);
    virtual void DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping)
    {
    }
    virtual void DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                           const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                           bool transparent, double brightness, double contrast, double fade,
                           const OdGePoint2dArray* extraPoints);
    virtual void DrawCircle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                            OdGsMarker marker);
    virtual void DrawCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, OdGsMarker marker);
    virtual void DrawCachedCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, int segments,
                                  OdGsMarker marker, bool flag);
    virtual void DrawCachedArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                               const OdGeVector3d& startVector, double sweep, int segments, OdGsMarker marker,
                               bool flag);
    virtual void DrawCircularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                 OdGiArcType type, OdGsMarker marker);
    virtual void DrawCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                 const OdGeVector3d& startVector, double sweep, OdGiArcType type, OdGsMarker marker);
    virtual void DrawPline(const OdGiPolyline& polyline, std::uint32_t from, std::uint32_t count);
    virtual void DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style);
    /// This form reads the text up to its terminating zero.
    virtual void DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           const OdChar* text, std::int32_t length, double height, double width, double oblique);
    virtual void DrawXline(const OdGePoint3d& first, const OdGePoint3d& second);
    virtual void DrawRay(const OdGePoint3d& base, const OdGePoint3d& through);
    virtual void DrawEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                              OdGsMarker marker);
    virtual void DrawMesh(std::int32_t rows, std::int32_t columns, const OdGePoint3d* vertices,
                          const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData);
    virtual void DrawShell(std::int32_t vertexCount, const OdGePoint3d* vertices, std::int32_t faceListSize,
                           const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                           const OdGiVertexData* vertexData);
    virtual void DrawWorldLine(const OdGePoint3d points[2]);
    virtual void DrawMetafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                const OdGiMetafile* metafile, bool dcAligned, bool allowClipping);
    virtual void DrawPolylineEye(std::uint32_t count, const OdGePoint3d* points);
    virtual void DrawPolygonEye(std::uint32_t count, const OdGePoint3d* points);
    virtual void DrawPolylineDc(std::uint32_t count, const OdGePoint3d* points);
    virtual void DrawPolygonDc(std::uint32_t count, const OdGePoint3d* points);
    /// Whether IMAGEFRAME asks for the frames of images in this pass.
    bool ShowsImageFrames() const;
    /// Draws the outline of an image's clip boundary, which is in pixels, where IMAGEFRAME asks for it.
    void DrawImageFrame(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                        const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount);
    /// The image's frame in world coordinates with its box, where IMAGEFRAME asks for it, and the traits set for
    /// drawing it; empty otherwise.
    OdGePoint3dArray ShownImageFrame(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdGiRasterImage* image, const OdGePoint2d* boundary,
                                     std::uint32_t boundaryCount, OdGeExtents3d& box);
    /// The smallest shared circle with at least that many segments, or the largest.
    static CachedCircle& GetCachedCircle(int segments);

    // Cached primitives, drawn once for each instance of the modifiers when there are any.
    virtual void DrawGroupedData(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                                 const OdGeExtents3d* extents, CWzModifierTransformations* modifiers);
    virtual void DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                      CWzModifierTransformations* modifiers);
    virtual void DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                  CWzModifierTransformations* modifiers);
    virtual void DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                                    CWzModifierTransformations* modifiers);

    // Glyphs.
    /// Between the two, a renderer may keep the strokes of placed glyphs and draw each glyph once for all of its places
    /// when the batch closes, or before anything else that it draws. Whoever opens a batch leaves the traits, the
    /// transforms and the clips as it found them when it closes the batch. Batches nest; the outermost one counts.
    virtual void OpenGlyphBatch() {}
    virtual void CloseGlyphBatch() {}
    /// The strokes of one glyph at the current transform, from the cached geometry of that glyph.
    virtual void DrawGlyphStrokes(CWzGsGroupedData& data, const CWzGsOffset& range, const OdGeExtents3d* extents)
    {
        DrawGroupedData(data, range, false, extents, nullptr);
    }

    // Traits.
    virtual void InvalidateContextTraits() { m_traitsInvalid = true; }
    /// Where a renderer rebuilds its pens; called by UpdateTraits when the traits have changed.
    virtual void OnTraitsModified() {}
    void UpdateTraits();
    /// UpdateTraits, and notes the colour in the active node status. Renderers call it for what they really draw.
    void SaveVisiblePoint();
    /// While a record is set, a drawable's traits go into it instead of into the vectorizer. Not owned.
    CWzGiSubEntityTraitsData* GetWritableTraits() const { return m_writableTraits; }
    void SetWritableTraits(CWzGiSubEntityTraitsData* traits) { m_writableTraits = traits; }

    // Highlighting and fading.
    /// WzDrawMode bits.
    std::uint32_t GetDrawMode() const { return m_drawMode; }
    void SetDrawMode(std::uint32_t mode);
    virtual void OnDrawModeChanged(std::uint32_t mode) {}
    bool IsHidden() const;
    bool IsHighlighted() const;
    bool IsNegativeHighlighted() const;
    bool IsNegativeHighlightedRendered() const { return IsNegativeHighlighted(); }
    bool IsTrackHighlighted() const;
    bool IsTrackHighlightedRendered() const { return IsTrackHighlighted(); }
    WzEntityHighlightStyle GetEntityHighlightStyle() const { return m_highlightStyle; }
    std::uint32_t GetHighlightColor() const { return m_highlightColor; }
    std::uint32_t GetTrackHighlightColor() const { return m_trackHighlightColor; }
    /// Colours fade while this is above 0.
    int GetFadeModeCounter() const { return m_fadeCounter; }
    /// Whether the pass vectorises, without the recorded graphics, what an external reference shows.
    bool IsDrawingReferencedDrawing() const { return m_referencedDrawingDepth > 0; }
    /// The marker filter: while it is not empty, a primitive with a marker is drawn only if that is listed.
    const OdGsMarkerArray& GetHighlightedMarkers() const { return m_highlightedMarkers; }
    void SetHighlightMarkers(const OdGsMarkerArray& markers);
    bool PassesMarkerFilter(OdGsMarker marker) const
    {
        return m_sortedMarkers.empty() || std::ranges::binary_search(m_sortedMarkers, marker);
    }

    // Draw order. A primitive's depth is current / denominator + base.
    const double& GetCurrentDrawOrder() const { return m_currentDrawOrder; }
    void SetCurrentDrawOrder(double order) { m_currentDrawOrder = order; }
    const double& GetBaseDrawOrder() const { return m_baseDrawOrder; }
    void SetBaseDrawOrder(double order) { m_baseDrawOrder = order; }
    const double& GetDrawOrderDenominator() const { return m_drawOrderDenominator; }
    void SetDrawOrderDenominator(double denominator) { m_drawOrderDenominator = denominator; }

    // Switches.
    bool IsDrawPolygonsByLines() const { return m_drawPolygonsAsLines; }
    void SetDrawPolygonsAsLines(bool on) { m_drawPolygonsAsLines = on; }
    /// On while a graphics node draws.
    bool IsRenderModeDependentEnabled() const { return m_renderModeDependent; }
    void SetRenderModeDependentEnabled(bool on) { m_renderModeDependent = on; }
    /// While on, nodes only note in their status whether, and in which colour, they would show.
    bool IsVisibilityCheck() const { return m_visibilityCheck; }
    void SetVisibilityCheck(bool on) { m_visibilityCheck = on; }

    // What is being drawn, outermost first. Push and pop through the guards of WzStackGuards.h.
    virtual void PushNodeStatus(CWzNodeStatus* status);
    virtual void PopNodeStatus();
    CWzNodeStatus* GetActiveNodeStatus() const { return m_activeNodeStatus; }
    CWzNodeStatus* GetNodeStatus(unsigned index) const { return m_nodeStatuses[index]; }
    unsigned GetNodeStatusSize() const { return static_cast<unsigned>(m_nodeStatuses.size()); }
    virtual void PushSubGsData(CWzSubGsData* record) { m_subRecords.push_back(record); }
    virtual void PopSubGsData() { m_subRecords.pop_back(); }
    CWzSubGsData* GetActiveSubGsData() const { return m_subRecords.empty() ? nullptr : m_subRecords.back(); }
    CWzSubGsData* GetSubGsData(unsigned index) const { return m_subRecords[index]; }
    unsigned GetSubGsDataStackSize() const { return static_cast<unsigned>(m_subRecords.size()); }
    virtual void PushGsData(CWzGsData* record) {}
    virtual void PopGsData() {}
    virtual void PushGsGeometry(CWzGsGroupedGeometry* geometry, CWzModifierTransformations* modifiers);
    virtual void PopGsGeometry(CWzModifierTransformations* modifiers);
    CWzGsGroupedGeometry* GetActiveGeometry() const { return m_geometries.empty() ? nullptr : m_geometries.back(); }
    CWzGsGroupedGeometry* GetGeometry(unsigned index) const { return m_geometries[index]; }
    unsigned GetGeometryStackSize() const { return static_cast<unsigned>(m_geometries.size()); }

    // Clipping, called by the matrix calculator. The base has the vectorizer clip.
    virtual void PushClipBoundary(const OdGiClipBoundary* boundary);
    virtual void PopClipBoundary();
    /// The number of boundaries that the vectorizer holds.
    virtual int GetOdaClipCount() const { return m_odaClipCount; }
    /// Widens a plot area a little, so that what lies on its edge is kept.
    virtual void AdjustPlotAreaTol(OdGePoint2d& min, OdGePoint2d& max);

    // Measuring.
    virtual void SetExtents(const OdGePoint3d* corners);
    virtual void InitExtents() { m_calculatedExtents.Init(); }
    virtual void AddExtents(const OdGeExtents3d& box) { m_calculatedExtents.AddExtents(box, false); }
    virtual void PushExtentsVisitor(OdGeExtents3d* visitor) {}
    virtual void PopExtentsVisitor(OdGeExtents3d* visitor) {}
    virtual void PushExtentsClipping(const OdGiClipBoundary* boundary) { m_calculatedExtents.PushClipping(boundary); }
    virtual void PopExtentsClipping() { m_calculatedExtents.PopClipping(); }
    virtual void PushExtentsTransform(const OdGeMatrix3d& transform) { m_calculatedExtents.PushTransform(transform); }
    virtual void PopExtentsTransform() { m_calculatedExtents.PopTransform(); }

    // Selecting: what the cache asks of, and tells, a context that selects.
    static constexpr int kNoSelectionMode = -1;
    virtual int GetSelectionMode() const { return kNoSelectionMode; }
    virtual bool CheckSelectionBreakCriteria() const { return false; }
    virtual bool CheckSimpleFilters(const OdDbObjectId& id) { return true; }
    virtual void SetInside(bool inside) {}
    virtual void SetOutside(bool outside) {}
    /// Whether the geometry's 2D boxes are boxes in eye space too, so that one inside the area needs no closer test.
    virtual bool IsCompletelyInsideSupported(CWzGsGroupedGeometry* geometry) const;

protected:
    /// Lets a renderer overrule NeedDraw for the node about to be drawn.
    virtual void UpdateNeedDraw(bool& needDraw) {}
    /// Sets the node's traits and has it draw itself, nested in its parent's traits if that is a compound object.
    void OldDraw(CWzGsEntityNodeImpl* parent, CWzGsEntityNodeImpl* node);
    /// The innermost model transform, if there is one, only moves the geometry, so the pixel size stays.
    bool IsLastTransformTranslation() const;
    /// While off, no box and no circle is rejected for lying outside the active area.
    void EnableCulling(bool on) { m_isCulling = on; }
    /// What a renderer's text output draws in quick-text mode in place of the glyphs: the closed frame of the text's
    /// box, handed on as a polyline. Takes the arguments of textProc; text without extent draws nothing.
    void DrawQuickText(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* text,
                       OdInt32 length, bool raw, const OdGiTextStyle& style, const OdGeVector3d* extrusion);

    void SetEntityHighlightStyle(WzEntityHighlightStyle style) { m_highlightStyle = style; }
    void SetHighlightColor(std::uint32_t color) { m_highlightColor = color; }
    void SetTrackHighlightColor(std::uint32_t color) { m_trackHighlightColor = color; }

    void wz_affectTraits(const OdGiSubEntityTraitsData* source, OdGiSubEntityTraitsData& destination) const override;
    OdDbStub* wz_switchLayer(OdDbStub* layer) const override;
    double wz_deviation(OdGiDeviationType type, const OdGePoint3d& point) const override;
    std::uint32_t wz_setAttributes(const OdGiDrawable* drawable) override;
    void wz_pushModelTransform(const OdGeMatrix3d& transform) override;
    void wz_pushModelTransform(const OdGeVector3d& normal) override;
    void wz_popModelTransform() override;
    void wz_pushClipBoundary(const OdGiClipBoundary* boundary) override;
    void wz_pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours) override;
    void wz_popClipBoundary() override;
    /// The conveyor may cut a clipped image into pieces, each of which comes out on its own; the frame belongs to the
    /// whole image, and is clipped as a line is.
    void wz_rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                          const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                          bool transparent, double brightness, double contrast, double fade) override;
    using CWzViewDrawContextImpl::wz_circle;
    void wz_circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    using CWzViewDrawContextImpl::wz_text;
    void wz_text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                 const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style) override;
    void wz_setTrueColor(const OdCmEntityColor& color) override;
    void wz_setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id) override;
    void wz_setColor(std::uint16_t index) override;
    void wz_setLayer(OdDbStub* layer) override;
    void wz_setLineType(OdDbStub* linetype) override;
    void wz_setFillType(OdGiFillType type) override;
    void wz_setFillPlane(const OdGeVector3d* normal) override;
    void wz_setLineWeight(OdDb::LineWeight weight) override;
    void wz_setLineTypeScale(double scale) override;
    void wz_setThickness(double thickness) override;
    void wz_setSelectionMarker(OdGsMarker marker) override;
    void wz_setMaterial(OdDbStub* material) override;
    void wz_setMapper(const OdGiMapper* mapper) override;
    void wz_setVisualStyle(OdDbStub* style) override;
    void wz_setTransparency(const OdCmTransparency& transparency) override;
    void wz_setDrawFlags(std::uint32_t flags) override;
    void wz_setSelectionGeom(bool on) override;
    void wz_setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags) override;
    void wz_setSectionable(bool on) override;

private:
    /// The size of a pixel, and the tolerances that follow from it, under one model transform.
    struct Resolution
    {
        double modelPixelSize = 0.0;
        double outputPixelSize = 0.0;
        CWzDeviation model;
        CWzDeviation world;
        CWzDeviation eye;
        CWzDeviation output;
    };

    /// One nesting level of model transforms. It outlives its pop: the next insertion of a block is mostly turned and
    /// scaled as the last, and then takes over what was computed for it.
    struct TransformLevel
    {
        OdGeMatrix3d transform;
        /// A transform that only moves the geometry sees the pixels as the one around it.
        bool keepsPixel = true;
        Resolution outside;
        Resolution inside;
    };

    bool IsDrawSkipped() const { return GetViewDrawInfo()->IsDrawSkipped(); }
    OdGeExtents3d InitialActiveArea() const;
    void ReadHighlightStyle();
    void UpdatePixelSize();
    double MeasureModelPixelSize() const;
    void setDeviations();

    void DrawWithoutModel(const OdGiDrawable* drawable);
    bool IsNodeOutOfSight(CWzGsEntityNodeImpl* node) const;
    void ReduceToPointIfTiny(CWzGsEntityNodeImpl* node, OdGePoint3d& point);
    void DrawNodeInMode(CWzGsEntityNodeImpl* parent, CWzGsEntityNodeImpl* node, std::uint32_t outerMode);
    bool TakeNodeTraits(CWzGsEntityNodeImpl* node);
    bool IsLayerShown(const CWzGsLayerNode& layer, std::uint32_t attributeFlags) const;
    const CWzGsLayerNode* FindOrCreateLayerNode(OdDbStub* layer) const;

    OdGePoint3d OutputToModel(const OdGePoint3d& point) const;

    static CachedCircle m_cachedCircle16;
    static CachedCircle m_cachedCircle32;
    static CachedCircle m_cachedCircle64;
    static CachedCircle m_cachedCircle128;
    static CachedCircle m_cachedCircle256;

    std::vector<CWzNodeStatus*> m_nodeStatuses;
    CWzNodeStatus* m_activeNodeStatus = nullptr;
    std::vector<CWzSubGsData*> m_subRecords;
    std::vector<CWzGsGroupedGeometry*> m_geometries;
    OdGeExtents3d m_activeArea;
    bool m_isCulling = true;
    double m_currentDrawOrder = 0.1;
    double m_baseDrawOrder = 0.1;
    double m_drawOrderDenominator = 1.0;
    CWzExtentsCalculatorData m_calculatedExtents;
    bool m_renderModeDependent = false;
    int m_odaClipCount = 0;
    WzEntityHighlightStyle m_highlightStyle = WzEntityHighlightStyle::Stipple;
    std::uint32_t m_trackHighlightColor = 0;
    std::uint32_t m_highlightColor = 0;
    std::uint32_t m_drawMode = 0;
    bool m_traitsInvalid = true;
    bool m_areLayerNodesCurrent = false;
    int m_fadeCounter = 0;
    /// How many external references the direct drawing is inside.
    int m_referencedDrawingDepth = 0;
    OdGsMarkerArray m_highlightedMarkers;
    std::vector<OdGsMarker> m_sortedMarkers;
    Resolution m_resolution;
    /// The first m_transformDepth levels are pushed; those after them can be taken over.
    std::vector<TransformLevel> m_transformLevels;
    std::size_t m_transformDepth = 0;
    bool m_drawPolygonsAsLines = false;
    /// While an image goes through the conveyor, its pieces come without frames.
    bool m_imagePiecesUnframed = false;
    bool m_visibilityCheck = false;
    /// The entities of several dashing items that the cache being drawn has vectorised again, each with the item that
    /// did.
    std::unordered_map<const CWzGsEntityNodeImpl*, const CWzGsGroupedGeometryItem*> m_vectorizingItems;
    CWzGsModelImpl* m_model = nullptr;
    CWzGsTraitsCalculator m_traits;
    CWzGsMatrixCalculator m_matrices;
    OdStaticRxObject<CWzGsViewGate> m_gate;
    CWzGiSubEntityTraitsData* m_writableTraits = nullptr;
};
