/// Turns drawables into primitives: it is what they draw themselves with, resolves their traits, and sends their
/// geometry down its conveyor: model to eye, linetyper, pushed clip boundaries, eye to output.
#pragma once

#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiLayerTraits.h"
#include "sdk/gi/OdGiLinetypeTraits.h"
#include "sdk/gi/OdGiViewportDraw.h"
#include "sdk/gi/OdPsPlotStyleData.h"
#include "sdk/gi/conveyor/OdGiLinetyper.h"
#include "sdk/gi/conveyor/OdGiModelToViewProc.h"
#include "sdk/gi/conveyor/OdGiXform.h"

class OdGiOrthoClipper;

/// No geometry operation or traits setter here calls another, so a derived class that intercepts them can call
/// these without being entered again. It works as it stands, with a view of one pixel to a unit; a class that has a
/// real view overrides the "view" group. It is no run-time object, so that it can be joined with one.
class OdGiBaseVectorizer : public OdGiViewportDraw,
                           public OdGiViewportGeometry,
                           public OdGiSubEntityTraits,
                           public OdGiViewport,
                           public OdGiConveyorContext,
                           public OdGiDeviation
{
public:
    enum ControlFlags : OdUInt32
    {
        kSuppressViewportDraw = 0x1,
        kDrawInvisibleEnts = 0x2,
        /// Layers that are off, or not plotted, are drawn too.
        kDrawLayerOff = 0x4,
        kDrawLayerFrozen = 0x8,
        /// The vectorizer only keeps these for derived classes.
        kDrawingCompoundContents = 0x10,
        kHighlighted = 0x20,
        kOutputRedirected = 0x10000,
        kLineweightOverride = 1U << 26,
    };
    enum DrawContextFlags : OdUInt32
    {
        /// Polylines with widths go down the conveyor whole. They always do; the bit is only kept.
        kPlinesAsPrimitives = 0x200,
    };

    OdGiBaseVectorizer();
    OdGiBaseVectorizer(const OdGiBaseVectorizer&) = delete;
    ~OdGiBaseVectorizer() override;

    // The pass.

    /// Forgets the traits, layer and linetype of the last pass.
    virtual void beginViewVectorization();
    /// Flushes the stages that held geometry back.
    virtual void endViewVectorization();
    /// Not owned; null stands for a context without a drawing.
    void setContext(OdGiContext* context);
    OdUInt32 controlFlags() const { return m_controlFlags; }
    void setControlFlags(OdUInt32 flags) { m_controlFlags = flags; }
    void setControlFlags(OdUInt32 flags, bool on)
    {
        setControlFlags(on ? m_controlFlags | flags : m_controlFlags & ~flags);
    }
    void setDrawContextFlags(OdUInt32 flags, bool on);

    // The conveyor.

    OdGiConveyorOutput& output() { return m_eyeToOutput->output(); }
    OdGiModelToViewProc* modelToEyeProc() const { return &m_modelToEye; }
    /// Disable it to have lines delivered whole.
    OdGiLinetyper* linetyper() const { return &m_linetyper; }
    void setWorldToEyeTransform(const OdGeMatrix3d& worldToEye) { m_modelToEye.setWorldToEyeTransform(worldToEye); }
    void setEyeToOutputTransform(const OdGeMatrix3d& eyeToOutput) { m_eyeToOutput->setTransform(eyeToOutput); }

    // Drawing a drawable.

    /// Runs `setAttributes` and, unless the drawable is invisible or encloses itself, `doDraw`. Puts the traits back
    /// afterwards, and pops the transforms and clips that the drawable left pushed.
    void draw(const OdGiDrawable* drawable) override;
    virtual OdUInt32 setAttributes(const OdGiDrawable* drawable);
    /// Runs `worldDraw` and, when that answers false, `viewportDraw`. Answers what `worldDraw` did.
    virtual bool doDraw(OdUInt32 drawableFlags, const OdGiDrawable* drawable);
    virtual const OdGiDrawable* currentDrawable() const;
    virtual const OdGiDrawableDesc* currentDrawableDesc() const { return m_path; }
    const OdGiPathNode* currentGiPath() const override { return m_path; }

    // Resolving traits.

    const OdGiSubEntityTraitsData& entityTraitsData() const { return m_entityTraits; }
    /// Call `setEntityTraitsDataChanged` after writing.
    OdGiSubEntityTraitsData& entityTraitsData() { return m_entityTraits; }
    void setEntityTraitsDataChanged() { m_areTraitsStale = true; }
    /// The traits of the enclosing compound drawable, not owned; null outside one.
    OdGiSubEntityTraitsData* byBlockTraitsData() const { return m_byBlockTraits; }
    void setByBlockTraitsData(OdGiSubEntityTraitsData* traits);
    /// What `switchLayer` fills.
    OdGiLayerTraitsTaker& layerTraitsTaker() const { return m_layerTraits; }

    const OdGiSubEntityTraitsData& effectiveTraits() const override;
    void setEffectiveTraits(const OdGiSubEntityTraitsData& traits) override;
    virtual const OdGiLayerTraitsTaker& effectiveLayerTraits() const;
    virtual const OdPsPlotStyleData& effectivePlotStyle() const;
    bool effectivelyVisible() const override;
    /// Resolves layer "0" and the by-layer and by-block values of `traits`; `byBlock` may be null.
    virtual void affectTraits(const OdGiSubEntityTraitsData* byBlock, OdGiSubEntityTraitsData& traits) const;
    /// Loads a layer into the layer traits taker, and answers its id. Called only when the layer changes.
    virtual OdDbStub* switchLayer(OdDbStub* layerId) const;
    /// Called whenever the effective traits have been worked out anew.
    virtual void onTraitsModified() {}

    // The view.

    OdGiRegenType regenType() const override;
    int giRenderMode() const override { return OdDb::k2DOptimized; }
    bool regenAbort() const override { return false; }
    bool isDragging() const override { return false; }
    bool isPerspective() const override { return false; }
    OdGeMatrix3d getPerspectiveMatrix() const override { return OdGeMatrix3d::kIdentity; }
    void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelDensity,
                                  bool includePerspective = true) const override;
    void getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    OdUInt32 viewportId() const override { return 0; }
    OdDbStub* viewportObjectId() const override { return nullptr; }
    bool layerVisible(OdDbStub*) const override { return true; }
    double linetypeScaleMultiplier() const override { return 1.0; }
    OdGiContext* context() const override;

    // What follows from the view. The deviations are half a pixel.

    OdGeMatrix3d getModelToEyeTransform() const override { return m_modelToEye.modelToEyeTransform(); }
    OdGeMatrix3d getEyeToModelTransform() const override { return m_modelToEye.eyeToModelTransform(); }
    OdGeMatrix3d getWorldToEyeTransform() const override { return m_modelToEye.worldToEyeTransform(); }
    OdGeMatrix3d getEyeToWorldTransform() const override { return m_modelToEye.eyeToWorldTransform(); }
    OdGeMatrix3d getModelToWorldTransform() const override { return m_modelToEye.modelToWorldTransform(); }
    OdGeMatrix3d getWorldToModelTransform() const override { return m_modelToEye.worldToModelTransform(); }
    OdGeVector3d viewDir() const override;
    double linetypeGenerationCriteria() const override;
    double deviation(OdGiDeviationType type, const OdGePoint3d& point) const override;
    const OdGiDeviation& modelDeviation() const override { return *this; }
    const OdGiDeviation& worldDeviation() const override { return m_halfPixel; }
    const OdGiDeviation& eyeDeviation() const override { return m_halfPixel; }
    OdUInt32 numberOfIsolines() const override { return context()->numberOfIsolines(); }

    // Its faces.

    OdGiViewportGeometry& geometry() const override { return self(); }
    OdGiGeometry& rawGeometry() const override { return self(); }
    OdGiSubEntityTraits& subEntityTraits() const override { return self(); }
    OdGiViewport& viewport() const override { return self(); }
    OdGiLayerTraits& layerTraits() const override { return m_layerTraits; }
    OdGiContext& giContext() const override { return *context(); }
    const OdGiViewport* giViewport() const override { return this; }
    void flushAtEnd(OdGiDeferredOutput& stage) override;
    /// A plain vectorizer draws everything alike.
    OdUInt64 drawState() const override { return 0; }
    void setDrawState(OdUInt64) override {}

    // Geometry.

    void pushModelTransform(const OdGeMatrix3d& transform) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void pushClipBoundary(const OdGiClipBoundary* boundary) override;
    void pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours) override;
    void popClipBoundary() override;
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType = kOdGiArcSimple) override;
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdGiArcType arcType = kOdGiArcSimple) override;
    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints = nullptr,
                  OdGiArcType arcType = kOdGiArcSimple) override;
    void nurbs(const OdGeNurbCurve3d& curve) override;
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr,
                  OdGsMarker baseSubEntMarker = -1) override;
    void polygon(OdInt32 count, const OdGePoint3d* points) override;
    void polygon(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal) override;
    void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0) override;
    void worldLine(const OdGePoint3d points[2]) override;
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData = nullptr,
              const OdGiFaceData* faceData = nullptr, const OdGiVertexData* vertexData = nullptr) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
               const OdGiVertexData* vertexData = nullptr) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
              double width, double oblique, const OdString& message) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style) override;
    void setExtents(const OdGePoint3d* corners) override;
    void startAttributesSegment() override;
    void polylineEye(OdUInt32 count, const OdGePoint3d* points) override;
    void polygonEye(OdUInt32 count, const OdGePoint3d* points) override;
    void polylineDc(OdUInt32 count, const OdGePoint3d* points) override;
    void polygonDc(OdUInt32 count, const OdGePoint3d* points) override;
    void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                       bool transparency = false, double brightness = 50.0, double contrast = 50.0,
                       double fade = 0.0) override;
    void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) override;
    void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiSelfGdiDrawable* drawable, bool dcAligned = true, bool allowClipping = false) override;

    // Traits.

    void setColor(OdUInt16 colorIndex) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setLayer(OdDbStub* layerId) override;
    void setLineType(OdDbStub* linetypeId) override;
    void setSelectionMarker(OdGsMarker marker) override;
    void setFillType(OdGiFillType fillType) override;
    void setFillPlane(const OdGeVector3d* normal = nullptr) override;
    void setLineWeight(OdDb::LineWeight lineWeight) override;
    void setLineTypeScale(double scale = 1.0) override;
    void setThickness(double thickness) override;
    void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleId = nullptr) override;
    void setMaterial(OdDbStub* materialId) override;
    void setMapper(const OdGiMapper* mapper) override;
    void setVisualStyle(OdDbStub* visualStyleId) override;
    void setTransparency(const OdCmTransparency& transparency) override;
    void setDrawFlags(OdUInt32 drawFlags) override;
    void setSelectionGeom(bool isSelectionGeometry) override;
    void setShadowFlags(ShadowFlags flags) override;
    void setSectionable(bool isSectionable) override;
    void setSelectionFlags(SelectionFlags flags) override;
    OdUInt16 color() const override;
    OdCmEntityColor trueColor() const override;
    OdDbStub* layer() const override;
    OdDbStub* lineType() const override;
    OdGsMarker selectionMarker() const override;
    OdGiFillType fillType() const override;
    bool fillPlane(OdGeVector3d& normal) const override;
    OdDb::LineWeight lineWeight() const override;
    double lineTypeScale() const override;
    double thickness() const override;
    OdDb::PlotStyleNameType plotStyleNameType() const override;
    OdDbStub* plotStyleNameId() const override;
    OdDbStub* material() const override;
    const OdGiMapper* mapper() const override;
    OdDbStub* visualStyle() const override;
    OdCmTransparency transparency() const override;
    OdUInt32 drawFlags() const override;
    bool selectionGeom() const override;
    ShadowFlags shadowFlags() const override;
    bool sectionable() const override;
    SelectionFlags selectionFlags() const override;

private:
    class DrawableScope;
    class HalfPixel : public OdGiDeviation
    {
    public:
        explicit HalfPixel(const OdGiViewport& viewport) : m_viewport(viewport) {}
        double deviation(OdGiDeviationType type, const OdGePoint3d& point) const override;

    private:
        const OdGiViewport& m_viewport;
    };

    OdGiBaseVectorizer& self() const { return const_cast<OdGiBaseVectorizer&>(*this); }
    bool isBeingDrawn(const OdGiDrawable* drawable) const;
    bool needDraw(OdUInt32 drawableFlags) const;
    void resetPrimitiveTraits();

    void resolveTraits() const;
    void resolveByLayer(OdGiSubEntityTraitsData& traits) const;
    void resolveByBlock(const OdGiSubEntityTraitsData* byBlock, OdGiSubEntityTraitsData& traits) const;
    void loadLayer(OdDbStub* layerId) const;
    void loadLinetype() const;
    /// The entity traits, for a setter to write to.
    OdGiSubEntityTraitsData& changedTraits();

    const OdGeVector3d* extrusionAlong(const OdGeVector3d& normal);
    void pushClipper(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours);
    void drawClipBoundary(const OdGiClipBoundary& boundary, const OdGiAbstractClipBoundary* contours);
    /// The last node before the eye-to-output transform.
    OdGiConveyorOutput& clippedOutput();

    OdGiContext* m_giContext = nullptr;
    OdUInt32 m_controlFlags = 0;
    OdUInt32 m_drawContextFlags = 0;
    const OdGiDrawableDesc* m_path = nullptr;
    HalfPixel m_halfPixel{*this};

    mutable OdStaticRxObject<OdGiModelToViewProc> m_modelToEye;
    mutable OdStaticRxObject<OdGiLinetyper> m_linetyper;
    std::vector<OdSmartPtr<OdGiOrthoClipper>> m_clippers;
    OdGiXformPtr m_eyeToOutput;
    OdArray<OdGiDeferredOutput*> m_deferredStages;
    OdGeVector3d m_extrusion;

    OdGiSubEntityTraitsData m_entityTraits;
    OdGiSubEntityTraitsData* m_byBlockTraits = nullptr;
    OdGsMarker m_selectionMarker = 0;
    std::optional<OdGeVector3d> m_fillPlane;

    // Worked out from the entity traits when first needed.
    mutable bool m_areTraitsStale = true;
    mutable OdGiSubEntityTraitsData m_effectiveTraits;
    mutable bool m_isLayerFrozen = false;
    mutable bool m_isLayerOff = false;
    mutable std::optional<OdPsPlotStyleData> m_plotStyle;
    mutable std::optional<OdDbStub*> m_loadedLayer;
    mutable OdGiLayerTraitsTaker m_layerTraits;
    mutable OdDbStub* m_loadedLinetype = nullptr;
    mutable std::optional<double> m_loadedLinetypeScale;
    mutable OdGiLinetypeTraits m_linetypeTraits;
};

/// One class does the work of both the interface and its implementation.
using OdGiBaseVectorizerImpl = OdGiBaseVectorizer;
