#pragma once

#include "common/WzExport.h"
#include "gl/api/WzGLDrawClient.h"
#include "gl/api/WzGLTraits.h"
#include "gl/context/WzGLGlyphBatch.h"
#include "gl/context/WzGLStripBatch.h"
#include "sdk/gi/OdGiLightTraitsData.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/view/WzPaintTarget.h"

#include <QVarLengthArray>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CWzGLCacheCommon;
class CWzGLImplCommon;
class CWzGLImplCoreProfile;
class CWzGLMaterialApplier;
class CWzGLPlatformContextImpl;
class CWzGLVBOCache;
class CWzViewImpl;
class OdRxIterator;
struct CWzGLAggregators;
struct CWzGLImageDrawing;

/// The draw context that renders with OpenGL, through the API layer of a platform context.
///
/// Output coordinates are eye coordinates: GL projects. Cached geometry is drawn from buffer objects where the layer
/// has them and from its arrays elsewhere; small primitives are batched. Vertices are transformed by GL while single
/// precision suffices, and on the CPU otherwise. In a 2D view the depth buffer holds the draw order.
///
/// One object draws many passes, one at a time, on the thread whose GL context is current. A pass that begins skipped
/// has no API layer and makes no GL call. Owns neither the platform context nor the recording cache.
class WZRENDER_EXPORT CWzGLContext : public CWzGsMetafileContext, public IWzGLDrawClient, public CWzPaintTarget
{
public:
    /// With a cache, passes on a core profile are recorded into it.
    explicit CWzGLContext(CWzGLPlatformContextImpl& platformContext, CWzGLCacheCommon* cache = nullptr);
    ~CWzGLContext() override;

    // The pass.
    void AdjustBeforeUpdate(CWzVectorizeDevice& device, CWzViewDrawInfo& info, CWzView& view) override;
    void BeginUpdate(const CWzViewDrawInfo& info) override;
    void EndUpdate() override;
    void ClearBackground(std::uint32_t color) override;
    /// Draws under a projection whose depth range is fitted to the drawable.
    void DrawObjectExt(const OdGiDrawable* drawable) override;
    bool DrawGsNode(CWzGsNode* node, bool completelyInside) override;
    bool CanDrawNodesTogether() const override { return CanDraw(); }
    void DrawNodesTogether(CWzGsGroupedGeometry& geometry) override;
    void DrawNodesInARow(const std::vector<CWzGsEntityNodeImpl*>& nodes) override;
    bool UseOdaConveyour() const override { return false; }
    void EnableDepth(bool enable) override;
    void EnableColor(bool enable) override;
    void SetRenderMode(OdGsView::RenderMode mode) override;

    // What the pass draws on.
    virtual CWzGLPlatformContextImpl* GetGLPlatformContext() const { return m_platformContext; }
    /// Null between passes.
    CWzGLImplCommon* GetGLAPI() const { return m_api.get(); }
    CWzGLTraits& GetTraits() const;
    CWzViewImpl* GetWzViewImpl() const;
    CWzGsLineTypeCache* GetGsLineTypeCache() const override;
    bool IsRealCoreprofile() const override;
    /// GL pixels for each device pixel.
    double GetScaleGLX() const { return m_pixelScale.x; }
    double GetScaleGLY() const { return m_pixelScale.y; }

    // Matrices.
    /// With `drawOrder2d`, a 2D view keeps depths 0 to 1. A depth range too far from the eye for single precision
    /// starts the depth split, if that is allowed: from then on the CPU applies the depth part of the projection.
    virtual OdGeMatrix3d GetGlProjectionMatrix(const CWzViewDrawInfo* info, bool drawOrder2d, bool allowDepthSplit);
    OdGeMatrix3d GetGlViewportMatrix(const CWzViewDrawInfo* info) const override;
    static OdGeMatrix3d GetGlModelMatrix(const CWzViewDrawInfo*) { return {}; }
    /// Output coordinates to window pixels.
    OdGeMatrix3d GetOutputToWindowMatrix() const;
    /// What the CPU applies to vertices: `model`, or else the model-to-output matrix, and then the depth split.
    OdGeMatrix3d GetModelToOutputTransform(const OdGeMatrix3d* model = nullptr,
                                           OdGeMatrix3d* normalMatrix = nullptr) const;
    bool IsProjectionCorrected() const { return m_isDepthSplit; }
    const OdGeMatrix3d& GetProjCorrectionMatrix() const { return m_depthMatrix; }
    bool UseHardwareTransformations() const { return m_useHardwareTransformations; }
    void OnModelTransformPushed(const OdGeMatrix3d& transform) override;
    void OnModelTransformPoped() override;

    // Draw order.
    /// Whether draw order is the depth, as in a parallel view in the 2D mode.
    bool UseDrawOrderCorrector() const override { return m_useDrawOrderCorrector; }
    void EnableDrawOrderCorrections(bool enable) override;
    /// Whether draw order reaches the vertices: as their depth, or as a lift towards the eye (CWzGLDrawOrder).
    bool OrdersVertices() const { return m_useDrawOrderCorrector || m_liftsByDrawOrder; }
    bool UseDrawOrderShader() const { return true; }
    virtual bool UseSoftwareDrawOrder() const { return false; }
    void CorrectDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues) override;
    void CorrectDrawOrderInPlace(std::uint32_t count, OdGePoint3d* points, const float* orderValues) const;
    /// Moves points in output coordinates by the lift of their order depth.
    static void LiftInPlace(CWzGLDrawOrder order, std::uint32_t count, OdGePoint3d* points, const float* orderValues);

    // Clipping. A boundary seen along its axis in a parallel view is filled into the stencil buffer: its outline on
    // the picture is then all that it keeps. Seen any other way, what it keeps is a prism, and the geometry is cut to
    // that by the clipper of the conveyor, as the painter does.
    void SetClipPath(const OdGePoint2dArray& points) override;
    void PushClipBoundary(const OdGiClipBoundary* boundary) override;
    void PopClipBoundary() override;
    bool UseViewportClipping() const { return m_useViewportClipping; }
    void EnableViewportClipping(bool enable) { m_useViewportClipping = enable; }

    // Traits and highlights.
    void OnTraitsModified() override;
    void OnDrawModeChanged(std::uint32_t mode) override;
    void SetLinetype(int lineStyle);
    void SetFillStyle(int fillStyle);
    void SetLineweight(float pixels);
    bool HasPenWidth() const { return GetWzGsTraitsCalculator().GetEffectivePenWidth() > 1; }
    const std::uint8_t* GetSelectionPattern() const override;
    std::uint32_t GetNegativeHighlightColor() const override;
    int GetNegativeHighlightColorIndex() const { return m_negativeHighlightColorIndex; }
    float GetBlurHighlightLWShift() const override { return m_blurHighlightShift; }
    /// Both are true only while the image of the blurred highlight is rendered.
    bool IsNegativeHighlightedRendered() const;
    bool IsTrackHighlightedRendered() const;
    bool IsProcessingTTF() const override { return m_isProcessingTTF; }
    bool IsImageProcessing() const override { return m_isImageProcessing; }

    // Lights.
    /// Keeps the view's lights referenced; those that shine come from AddLight.
    virtual void InitLights(OdRxIterator* lights);
    /// Queues a light, in eye coordinates, for the next shaded SetRenderMode.
    virtual void AddLight(const OdGiLightTraitsData& light);

    // Batches.
    void FlushAggregators() override;
    void DrawHeldBack() override;
    /// Draws those that are full.
    void FlushAggregatorsIfNeed();
    /// While off, a full batch waits.
    void FlushEnabled(bool enable);

    // Primitives.
    void DrawFrame(int count, const OdGePoint3d* points) override;
    void DrawPolyline(int count, const OdGePoint3d* points, const OdGeVector3d* normal, const OdGeExtents3d* extents,
                      OdGsMarker marker) override;
    /// The polygon is convex. Without points, the layer's current vertex array is drawn.
    void DrawPolygon(int count, const OdGePoint3d* points, const OdGeVector3d* normal) override;
    void DrawPoint(const OdGePoint3d& point, std::uint32_t color, bool inOutputSpace) override;
    void DrawBox(const OdGeExtents3d& box, std::uint32_t color, bool inOutputSpace) override;
    void DrawPline(const OdGiPolyline& polyline, std::uint32_t from, std::uint32_t count) override;
    void DrawShell(std::int32_t vertexCount, const OdGePoint3d* vertices, std::int32_t faceListSize,
                   const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    using CWzGsMetafileContext::DrawTextW;
    void DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                   const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style) override;

    // Circles and arcs from the shared unit circles, chosen by a size in pixels.
    void DrawCachedCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, int pixels,
                          OdGsMarker marker, bool inOutputSpace) override;
    void DrawCachedArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& startVector, double sweep, int pixels, OdGsMarker marker,
                       bool inOutputSpace) override;
    static void GetCachedNumPoints(int pixels, int& pointCount, int& firstVertex);

    // Images.
    void DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                   bool transparent, double brightness, double contrast, double fade,
                   const OdGePoint2dArray* extraPoints) override;
    void DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping) override;
    /// A square copy of a kernel raster image, in GL's row and byte order.
    static OdSmartPtr<OdGiRasterImage> ConvertToTexture(const OdGiRasterImage* image, int sizeLimit);

    // Cached primitives.
    void DrawGroupedData(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                         const OdGeExtents3d* extents, CWzModifierTransformations* modifiers) override;
    void DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                              CWzModifierTransformations* modifiers) override;
    void DrawLinesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                          CWzModifierTransformations* modifiers) override;
    void DrawMultiplePoints(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                            CWzModifierTransformations* modifiers) override;

    // Glyphs: in a batch, each glyph's strokes are drawn once, as instances, for all the places that it is given.
    void OpenGlyphBatch() override;
    void CloseGlyphBatch() override;
    void DrawGlyphStrokes(CWzGsGroupedData& data, const CWzGsOffset& range, const OdGeExtents3d* extents) override;
    /// One indexed draw of the current arrays. Segments get their end pixels too, unless `noPointsPass` is set.
    void DrawElements(WZ_PRIMITIVE_DATA_TYPE kind, std::uint32_t count, const std::uint32_t* indices,
                      std::uint32_t first, bool noPointsPass);

    // Lines as wide as the layer's line width, with round joints.
    /// The points are in output coordinates.
    /// Without round ends, the first and last points have no disc: the ends are square to the line.
    void DrawPolylineLW(int count, const OdGePoint3d* points, bool roundEnds = true);
    /// Two indices for each segment; the vertices are in model coordinates.
    virtual void DrawLineStripeIndexedLW(std::uint32_t vertexCount, const OdGePoint3d* vertices,
                                         const CWzVector3d* normals, std::uint32_t indexCount,
                                         const std::uint32_t* indices, const float* orderValues,
                                         const OdGeExtents3d* extents, CWzModifierTransformations* modifiers);

    // The end of the conveyor, in output coordinates.
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform, OdUInt32 from, OdUInt32 count) override;
    void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                      const OdGeVector3d* extrusion, OdGsMarker baseMarker) override;
    /// In perspective the depth range of a pass is that of the drawing, but an infinite line runs on beyond it, up
    /// to the eye and out to its vanishing point: what lies beyond the range is kept, at its ends.
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                     const OdGeVector3d* extrusion) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                  const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* extrusion) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweep, OdGiArcType type,
                         const OdGeVector3d* extrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end, OdGiArcType type,
                         const OdGeVector3d* extrusion) override;
    using CWzGsMetafileContext::ellipArcProc;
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
    void generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* faceData) override;
    void generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                            const OdGiFaceData* faceData) override;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    /// For a polyline in output coordinates that reaches so far that single precision would lose it.
    void DrawCutToReach(OdInt32 count, const OdGePoint3d* points);
    void polylineOut(OdInt32 count, const OdInt32* vertexIndices) override;
    void polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal) override;
    void meshFaceOut(const OdInt32* corners, const OdGeVector3d* normal) override;
    void shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal) override;
    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;

    // For the API layer.
    const CWzViewDrawInfo* CurrentDrawInfo() const final { return GetViewDrawInfo(); }
    const OdGeMatrix3d& CurrentModelToOutput() final { return GetWzGsMatrixCalculator().GetModelToOutputMatrix(); }
    const OdGeMatrix3d& CurrentModelToWorld() final { return GetWzGsMatrixCalculator().GetModelToWorldMatrix(); }
    const OdGeMatrix3d* GetProjectionCorrection() const final { return m_isDepthSplit ? &m_depthMatrix : nullptr; }
    bool UsesHardwareTransformations() const final { return m_useHardwareTransformations; }
    CWzGLDrawOrder CurrentDrawOrder() const final;
    std::uint32_t CurrentHighlightColor() const final { return GetHighlightColor(); }
    std::uint32_t CurrentTrackHighlightColor() const final { return GetTrackHighlightColor(); }

    // For a view that reuses its last picture.
    OdGeVector2d GetPixelScale() const final { return m_pixelScale; }
    void ClearPaintBuffer(std::uint32_t color) final;
    void EnableScissorTest(bool enable) final;
    void SetScissorBox(int x, int y, int width, int height) final;
    void ComposePicture(CWzPicture& picture, const QRect& target, const QPoint& offset, double scale) final;
    void ClearRecording(CWzPicture& picture) override;

protected:
    struct LineStipple
    {
        std::uint16_t factor;
        std::uint16_t pattern;
    };

    /// By plot-style line type.
    static const std::array<LineStipple, 32> s_LineTypeDefs;
    /// By plot-style fill from the checkerboard on, and then the selection pattern.
    static const std::array<CWzGLStippleMask, 9> s_FillStyleDefs;

    /// For a context that finds its platform context only when a pass begins.
    explicit CWzGLContext(CWzGLPlatformContextImpl* platformContext);

    /// Whether curves inside shapes may come from the shared unit circles.
    bool m_allowsCachedCurves = true;

private:
    /// The largest entries of a matrix, by which the precision that it leaves is judged.
    struct Magnitudes
    {
        static Magnitudes Of(const OdGeMatrix3d& matrix);

        double scale = 1.0;
        double translation = 1.0;
    };

    /// Where a unit circle is drawn.
    struct CirclePlacement
    {
        const CachedCircle& circle;
        OdGeMatrix3d toModel;
        bool inOutputSpace; ///< The matrix leads to output coordinates instead.
    };

    struct StateBeforeFaces
    {
        std::uint32_t color = 0;
        bool lit = false;
        bool smooth = false;
        bool fillPushedBack = false; ///< Behind what shares its plane, where no draw order decides.
    };

    class FacesScope;
    class FaceArraysScope;
    class SmoothShadingScope;
    class DepthClampScope;
    class FlushSuspender;
    class FittedProjectionScope;
    class TextScope;
    class NodeOrderScope;

    bool CanDraw() const { return m_api && !GetViewDrawInfo()->IsDrawSkipped(); }
    bool CanDrawVisibly() const { return CanDraw() && GetWzGsTraitsCalculator().IsVisible(); }
    bool IsShaded() const { return GetViewDrawInfo()->GetRenderMode() > OdGsView::kHiddenLine; }
    /// Negative- or track-highlighted.
    bool IsEmphasized() const { return IsNegativeHighlighted() || IsTrackHighlighted(); }
    bool IsGradientFill() const;
    /// A wipeout or a text's mask, which no light shades.
    bool IsMaskFill() const;
    WzGLFillDepth FillDepthWithoutDrawOrder(const CWzViewDrawInfo& info) const;

    // The pass.
    void BeginGLPass();
    void LeavePass();
    void AttachAPI();
    void ReadHighlightSettings();
    void SetClipPlanes();
    void CallDrawHook();
    bool IsSeenAlongItsAxis(const OdGeMatrix3d& boundaryToOutput) const;
    /// A boundary that the stencil cannot stand for is in force: what is drawn in model coordinates goes through the
    /// conveyor, which cuts it, and comes back in output coordinates.
    bool IsCutOnConveyor() const { return GetWzGsMatrixCalculator().IsODAClipped(); }
    /// Also when an instance has such a boundary: the base then draws each instance through the conveyor.
    bool IsCutOnConveyor(const CWzModifierTransformations* modifiers) const;

    // Transformations.
    OdGeMatrix3d GetFittedProjection(const OdGiDrawable& drawable);
    void SplitDepth(OdGeMatrix3d& projection, const CWzViewDrawInfo& info);
    /// In eye units, what the near plane must leave in front of the nearest geometry for the lift of what is drawn
    /// last, which it would cut off.
    static double RoomForTheLift(const CWzViewDrawInfo& info, double nearest);
    /// The lift of one unit of order depth (CWzGLDrawOrder) in the view's projection, whatever its depth range.
    static std::array<double, 4> DrawOrderLift(const CWzViewDrawInfo& info);
    void LoadProjection(const OdGeMatrix3d& projection);
    const Magnitudes& ModelMagnitudes();
    bool IsTranslationTooLarge(const Magnitudes& model, double limit) const;
    void ChooseTransformationsFor(CWzGsNode& node, bool usedHardware);
    void UpdateUseHardwareTransformations(const OdGeExtents3d* extents, const CWzModifierTransformations* modifiers,
                                          bool identityModel);
    void DisableHardwareTransformations();
    void ApplyModelToOutputTransform(const OdGePoint3d*& points, std::uint32_t count, const CWzVector3d*& normals,
                                     std::uint32_t normalCount, const CWzModifierTransformations* modifiers,
                                     std::size_t index);
    void TransformGeometry(const OdGePoint3d*& points, std::uint32_t count, const CWzVector3d*& normals,
                           std::uint32_t normalCount, const OdGeMatrix3d* model);
    const OdGePoint3d* PrepareOutputPoints(const OdGePoint3d* points, std::uint32_t count);
    void PlaceForBatch(OdGePoint3d* points, std::uint32_t count, const OdGeMatrix3d* toOutput) const;

    // Lights.
    void UpdateLights();
    void SetBuiltInLights();
    void SetLightTraits(const OdGiLightTraitsData& light);
    void SetAttenuation(GLenum light, const OdGiLightAttenuation& attenuation, double intensity);

    // Traits.
    void SetLineStipple(const LineStipple* stipple);
    const LineStipple* WideLineDashes() const;

    // Faces.
    void BeginFaces();
    void EndFaces();
    void SetAttributesForTriangles(const CWzIndexedVertexData& data);
    bool IsPlayTrianglesByOne(const std::uint32_t* colors, const CWzVector3d* normals) const;
    void BlendVertexColors(bool hasColors);
    bool RestoreTrianglesShadeMode(const std::uint32_t* colors);
    bool UseAutoNormalProgram();
    void DrawTrianglesByOne(const CWzIndexedVertexData& data, const OdGeMatrix3d& normalMatrix);
    void CreateArrays(std::int32_t count, const OdGePoint3d* points, const OdGiVertexData* vertexData);
    void CreateVertexData(const OdGiVertexData* vertexData, std::int32_t count);
    void DestroyArrays();
    void UpdateFacesTraits();

    // Cached primitives.
    bool CanUseShaderRoad() const;
    bool CanDrawFromVBO(const CWzGsGroupedData& data) const;
    /// Beyond so many ways of turning the instances of a record, telling its triangles seen edge-on costs too much.
    static constexpr std::size_t kMostSights = 8;
    using Sights = QVarLengthArray<OdGeMatrix3d, kMostSights>;
    std::uint32_t BindChunk(const CWzGsGroupedData& chunk, const CWzGsOffset& range, bool useDrawList,
                            CWzIndexedVertexData& data, const std::optional<Sights>& sights = std::nullopt);
    bool DrawFromVBOPrivate(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                            const OdGeExtents3d* extents, CWzModifierTransformations* modifiers);
    bool DrawFromVBOPrivateTriangles(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                                     const OdGeExtents3d* extents, CWzModifierTransformations* modifiers);
    void PrepareWideChunk(WZ_PRIMITIVE_DATA_TYPE kind);
    bool AddToGlyphBatch(CWzGsGroupedData& data, const CWzGsOffset& range, const OdGeExtents3d* extents);
    bool DrawsGlyphsAlike(CWzGsGroupedData& data) const;
    void DrawGlyphBatch();
    void DrawGlyphPiece(CWzGLImplCoreProfile& layer, const CWzGLGlyphBatch::Runs::Run& run);
    class StripLookScope;
    bool AddToStripBatch(int count, const OdGePoint3d* points);
    void DrawStripBatch();
    bool KeepMarkedIndices(CWzIndexedVertexData& data);
    std::optional<Sights> SightsOf(const CWzModifierTransformations* modifiers);
    bool LeaveOutTrianglesWithoutArea(CWzIndexedVertexData& triangles, const std::optional<Sights>& sights);
    void DrawLinesWithShader(const CWzIndexedVertexData& data, const OdGeExtents3d* extents,
                             const CWzModifierTransformations* modifiers);
    void DrawTrianglesWithShader(const CWzIndexedVertexData& data, const OdGeExtents3d* extents,
                                 const CWzModifierTransformations* modifiers);
    void DrawLinesIndexedOld(CWzIndexedVertexData data, const CWzModifierTransformations* modifiers, std::size_t index);
    void DrawTrianglesIndexedOld(CWzIndexedVertexData data, const CWzModifierTransformations* modifiers,
                                 std::size_t index);
    void CompactToSegments(CWzIndexedVertexData& data);

    // Lines and curves.
    bool IsPlainLine() const;
    /// GL leaves out the last pixel of each segment, which a point at each vertex puts back. The segment after a vertex
    /// of a curve covers that pixel already, and a point there may light the pixel beside it: a curve drawn at once
    /// lights only its last end. One short enough to be batched with other lines keeps a point at each vertex.
    enum class VertexPixels : bool
    {
        Every,
        LastOfCurve
    };
    void DrawPolylinePrivate(int count, const OdGePoint3d* points, bool applyModelTransform,
                             VertexPixels vertexPixels = VertexPixels::Every);
    void DrawWideStripWithPrograms(std::uint32_t count, const std::uint32_t* indices, bool roundEnds = true);
    void DrawWidePiece(int count, const OdGePoint3d* points, bool roundEnds);
    void DrawPolygonOutline(int count, bool aroundFill);
    bool HasRoundEnds(std::uint32_t count) const;
    int KeepVerticesOfDash(int count, const OdGePoint3d*& points);
    void DrawStripHighlight(std::uint32_t count, const std::uint32_t* indices);
    void DrawStrip(GLenum mode, std::uint32_t count, const std::uint32_t* indices);
    void DrawCachedCircle(const CirclePlacement& placement, std::uint32_t firstSegment, std::uint32_t segmentCount);
    bool PushCachedArc(const CirclePlacement& placement, double startAngle, double endAngle,
                       std::vector<OdGePoint3d>& segmentEnds);
    bool UsesCachedCurves() const;
    double DiameterInPixels(double radius) const;

    // Text and images.
    bool IsGlyphRunOutOfSight(const OdGePoint3d& position, double reach) const;
    bool ShowsPictures() const;
    void DrawTextured(const OdGiRasterImage* image, const CWzGLImageDrawing& drawing);
    /// Of the clips that the conveyor applies, by their places on the clipping stack, those in whose plane an image
    /// with these sides in model coordinates lies: they cut the image in the stencil as they cut the geometry around
    /// it, since its tiles pass by the conveyor.
    std::vector<std::size_t> ConveyorClipsInPlaneOf(const OdGeVector3d& u, const OdGeVector3d& v) const;

    CWzGLPlatformContextImpl* const m_platformContext;
    CWzGLCacheCommon* m_recordingCache = nullptr;
    std::shared_ptr<CWzGLImplCommon> m_api;
    CWzGLVBOCache* m_vboCache = nullptr; ///< The platform context's, if it has one.
    std::unique_ptr<CWzGLAggregators> m_aggregators;
    CWzGLGlyphBatch m_glyphBatch;
    int m_glyphBatchDepth = 0;
    bool m_isDrawingGlyphBatch = false;
    CWzGLStripBatch m_stripBatch;
    int m_stripBatchDepth = 0;
    bool m_isDrawingStripBatch = false;
    std::unique_ptr<CWzGLMaterialApplier> m_materialApplier;
    std::vector<OdGiLightTraitsData> m_pendingLights;

    OdGeVector2d m_pixelScale{1.0, 1.0};
    OdGeMatrix3d m_projection;
    OdGeMatrix3d m_depthMatrix;
    Magnitudes m_projectionMagnitudes;
    std::optional<Magnitudes> m_modelMagnitudes; ///< No value once the model transform has changed.
    bool m_isDepthSplit = false;
    bool m_useHardwareTransformations = false;
    bool m_useDrawOrderCorrector = false;
    /// Where draw order is not the depth, whether it lifts what is drawn later, and by how much (CWzGLDrawOrder).
    bool m_liftsByDrawOrder = false;
    std::array<double, 4> m_drawOrderLift{};
    bool m_useViewportClipping = false;
    /// For each pushed boundary, whether the conveyor clips to it rather than the stencil.
    std::vector<bool> m_clipsOnConveyor;

    float m_blurHighlightShift = 0.0f;
    int m_negativeHighlightColorIndex = 0;
    bool m_negativeHighlightUsesPalette = false;
    /// The stipple of the plot style's line type, which a wide line cannot take from GL; null for none.
    const LineStipple* m_plotStyleStipple = nullptr;

    // What is being drawn.
    bool m_isProcessingTTF = false;
    bool m_isFillingText = false;
    bool m_isInsideShape = false;
    bool m_isImageProcessing = false;
    bool m_needsFaceNormals = false;
    StateBeforeFaces m_beforeFaces;

    // Kept between calls, so that drawing allocates nothing once they have grown.
    std::vector<OdGePoint3d> m_pointScratch;
    std::vector<CWzVector3d> m_normalScratch;
    std::vector<std::uint32_t> m_indexScratch;
    std::vector<std::uint32_t> m_colorScratch;
    std::vector<OdGePoint3d> m_segmentScratch;
    std::vector<float> m_orderScratch;
    std::vector<OdGePoint3d> m_wideLineScratch;
    /// The vertices of a dash that it keeps.
    std::vector<OdGePoint3d> m_dashScratch;
    /// The points of a dash that a plot style cuts from a wide line.
    std::vector<OdGePoint3d> m_plotStyleDashScratch;
    /// The stretch of a far polyline that is being collected.
    std::vector<OdGePoint3d> m_keptRunScratch;
};
