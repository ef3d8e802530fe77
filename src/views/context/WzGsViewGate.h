#pragma once

#include "common/WzExport.h"
#include "sdk/gi/conveyor/OdGiHLRemover.h"
#include "sdk/gi/conveyor/OdGiOrthoClipper.h"
#include "sdk/gi/conveyor/OdGiPerspectivePreprocessor.h"
#include "sdk/gi/conveyor/OdGiXYProjector.h"
#include "sdk/gs/OdGsBaseVectorizer.h"

#include <vector>

class CWzGiContextForDbDatabase;
class CWzGsMetafileContext;
class CWzViewDrawContextImpl;
class CWzViewDrawInfo;
class OdDbObjectId;
class OdDbPlotSettings;

/// The vectorizer that a draw context carries. Drawables draw themselves into it, and it keeps nothing: each call goes
/// on to the wz_ handler of the same name in the bound context, which alone decides what a primitive becomes.
/// Before every pass it takes its whole view set-up from the draw info.
class WZRENDER_EXPORT CWzGsViewGate : public OdGsBaseVectorizeViewDef
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzGsViewGate);

    /// `gate.Vectorizer::circle(...)` reaches the SDK's own operation, past the forwarding.
    using Vectorizer = OdGsBaseVectorizer;

    CWzGsViewGate();
    ~CWzGsViewGate() override;

    /// The context is not owned. Nothing may be drawn while none is bound.
    void SetWzViewDrawContext(CWzViewDrawContextImpl* context);
    CWzViewDrawContextImpl* GetDrawContext() { return m_context; }
    const CWzViewDrawContextImpl* GetDrawContext() const { return m_context; }

    void InitFromViewDrawInfo(const CWzViewDrawInfo& info);
    /// Ends the drawing of a graphics node.
    void PostDraw() { setControlFlags(kOutputRedirected, false); }

    // The conveyor's nodes.
    const OdGiHLRemoverPtr& GetHLRemover() const { return m_hiddenLineRemover; }
    const OdGiOrthoClipperPtr& GetOrthoClipper() const { return m_depthClipper; }
    const OdGiPerspectivePreprocessorPtr& GetPersprPrepr() const { return m_perspectivePreprocessor; }
    OdGiModelToViewProc* GetModelToEyeProc() const { return modelToEyeProc(); }
    OdGiLinetyper* GetLinetyper() const { return linetyper(); }

    /// Cuts all that the projection delivers to an area of the output, given in output coordinates. A perspective
    /// shows more behind the target than its outline there, so an outline of the view must cut after the projection
    /// and not in the eye's space. Each call narrows what the earlier ones left; every pass starts without one. Only
    /// a context that draws through the conveyor has such a stage, and only a perspective may use it: the stage
    /// relies on the conveyor having made everything straight and finite before the projection.
    void ClipOutput(const OdGePoint2dArray& outline);
    void ClearOutputClips();

    bool IsEffectivelyVisible() const { return effectivelyVisible(); }
    /// As of the effective traits that were last asked for.
    bool IsContinuousLinetype() const { return !linetyper()->enabled() || linetyper()->isContinuous(); }

    // The SDK's own operations, for the handlers.
    void display_public(bool update) { Vectorizer::display(update); }
    void affectTraits_public(const OdGiSubEntityTraitsData* source, OdGiSubEntityTraitsData& destination) const
    {
        Vectorizer::affectTraits(source, destination);
    }
    OdDbStub* switchLayer_public(OdDbStub* layer) const { return Vectorizer::switchLayer(layer); }
    void setFillType_public(OdGiFillType type) { Vectorizer::setFillType(type); }

    // Answered from the bound context.
    RenderMode mode() const override;
    bool regenAbort() const override;
    /// The bound context's draw mode, its pass's decoration and whether it skips what it is given.
    OdUInt64 drawState() const override;
    void setDrawState(OdUInt64 state) override;
    bool isDragging() const override;
    const OdGiDeviation& modelDeviation() const override;
    const OdGiDeviation& worldDeviation() const override;
    const OdGiDeviation& eyeDeviation() const override;
    double linetypeGenerationCriteria() const override;
    void endViewVectorization() override;
    /// The eye depths between which the pass draws.
    bool sceneDept(double& front, double& back) const;
    /// The depths that the gate can handle: all of them. Either argument may be null.
    bool usesDept(double* minimum, double* maximum) const;

    // The context tracks what is being drawn in its node statuses instead.
    const OdGiDrawable* currentDrawable() const override { return nullptr; }
    const OdGiDrawableDesc* currentDrawableDesc() const override { return nullptr; }

    // Forwarded to the bound context.

    using Vectorizer::polygon;
    void display(bool update) override;
    void affectTraits(const OdGiSubEntityTraitsData* source, OdGiSubEntityTraitsData& destination) const override;
    OdDbStub* switchLayer(OdDbStub* layer) const override;
    double deviation(OdGiDeviationType type, const OdGePoint3d& point) const override;
    OdGiRegenType regenType() const override;
    void draw(const OdGiDrawable* drawable) override;
    OdUInt32 setAttributes(const OdGiDrawable* drawable) override;
    void pushModelTransform(const OdGeMatrix3d& transform) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdGiArcType type = kOdGiArcSimple) override;
    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweep, OdGiArcType type = kOdGiArcSimple) override;
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr,
                  OdGsMarker baseMarker = -1) override;
    void polygon(OdInt32 count, const OdGePoint3d* points) override;
    void pline(const OdGiPolyline& polyline, OdUInt32 from = 0, OdUInt32 count = 0) override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData = nullptr,
              const OdGiFaceData* faceData = nullptr, const OdGiVertexData* vertexData = nullptr) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
               const OdGiVertexData* vertexData = nullptr) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* style) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
              double width, double oblique, const OdString& text) override;
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void nurbs(const OdGeNurbCurve3d& curve) override;
    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints = nullptr,
                  OdGiArcType type = kOdGiArcSimple) override;
    void pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours) override;
    void pushClipBoundary(const OdGiClipBoundary* boundary) override;
    void popClipBoundary() override;
    void worldLine(const OdGePoint3d* points) override;
    void setExtents(const OdGePoint3d* corners) override;
    void polylineEye(OdUInt32 count, const OdGePoint3d* points) override;
    void polygonEye(OdUInt32 count, const OdGePoint3d* points) override;
    void polylineDc(OdUInt32 count, const OdGePoint3d* points) override;
    void polygonDc(OdUInt32 count, const OdGePoint3d* points) override;
    void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                       bool transparent = false, double brightness = 50.0, double contrast = 50.0,
                       double fade = 0.0) override;
    void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) override;
    void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                     const OdGiSelfGdiDrawable* drawable, bool dcAligned = true, bool allowClipping = false) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id = nullptr) override;
    void setColor(OdUInt16 index) override;
    void setLayer(OdDbStub* layer) override;
    void setLineType(OdDbStub* linetype) override;
    void setFillType(OdGiFillType type) override;
    void setFillPlane(const OdGeVector3d* normal = nullptr) override;
    void setLineWeight(OdDb::LineWeight weight) override;
    void setLineTypeScale(double scale = 1.0) override;
    void setThickness(double thickness) override;
    void setSelectionMarker(OdGsMarker marker) override;
    void setMaterial(OdDbStub* material) override;
    void setMapper(const OdGiMapper* mapper) override;
    void setVisualStyle(OdDbStub* style) override;
    void setTransparency(const OdCmTransparency& transparency) override;
    void setDrawFlags(OdUInt32 flags) override;
    void setSelectionGeom(bool on) override;
    void setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags) override;
    void setSectionable(bool on) override;
    void startAttributesSegment() override;

private:
    void InitCamera(const CWzViewDrawInfo& info);
    void InitGiContext(const CWzViewDrawInfo& info);
    void ApplyPlotStyles(const CWzViewDrawInfo& info);
    void InitLineweights(const CWzViewDrawInfo& info);
    void ConnectConveyor(const CWzViewDrawInfo& info);
    void InitDepthClipper();
    /// The projection, or the last clip of the output after it.
    OdGiConveyorOutput& ClippedOutput();
    void ApplyShadePlot(const CWzViewDrawInfo& info);

    CWzViewDrawContextImpl* m_context = nullptr;
    /// The same context, when it is one that has draw modes.
    CWzGsMetafileContext* m_metafileContext = nullptr;
    OdSmartPtr<CWzGiContextForDbDatabase> m_ownGiContext;
    OdGiOrthoClipperPtr m_depthClipper;
    OdGiXYProjectorPtr m_projector;
    OdGiXformPtr m_eyeToOutput;
    OdGiPerspectivePreprocessorPtr m_perspectivePreprocessor;
    OdGiHLRemoverPtr m_hiddenLineRemover;
    /// Between the projection and the hidden-line remover, outermost first.
    std::vector<OdGiOrthoClipperPtr> m_outputClippers;
};

/// Paper units for each drawing unit.
WZRENDER_EXPORT double wzGetPlotScale(const OdDbPlotSettings* settings);
/// The given width of the view in drawing units, for each paper unit of the viewport; 1 when that is not known.
WZRENDER_EXPORT double wzGetViewportScale(const OdDbObjectId& viewportId, double fieldWidth);
/// How a plot shades the view of a pass: as its viewport's shade-plot setting says, else as the view is displayed.
/// The draw context of the pass is chosen by it, so it must be known before the pass begins.
WZRENDER_EXPORT OdGsView::RenderMode wzGetPlotRenderMode(const CWzViewDrawInfo& info);
