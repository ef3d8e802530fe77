#pragma once

#include "common/WzExport.h"
#include "kernel/WzRegenAbortController.h"
#include "kernel/WzViewDrawContext.h"
#include "kernel/WzViewDrawInfo.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "sdk/gi/OdGiWorldDraw.h"
#include "views/context/WzDeviation.h"

#include <atomic>
#include <optional>

class CWzGsViewGate;

/// The root of the library's draw contexts. It is three things at once: what a view hands its pass to, the end of the
/// vectorizer's conveyor, and the judge of whether a long regeneration is to stop.
/// A derived class supplies the view gate, which calls the wz_ handler of the same name for everything that a
/// drawable does. Each handler here hands the call back to the vectorizer, so overriding none of them still draws.
class WZRENDER_EXPORT CWzViewDrawContextImpl : public CWzViewDrawContext,
                                               public OdGiGeometrySimplifier,
                                               public CWzRegenAbortController
{
public:
    CWzViewDrawContextImpl();

    void BeginUpdate(const CWzViewDrawInfo& info) override;
    void EndUpdate() override;
    bool InsideVectorization() const { return m_updateDepth > 0; }
    CWzViewDrawInfo* GetViewDrawInfo() final { return &m_drawInfo; }
    const CWzViewDrawInfo* GetViewDrawInfo() const final { return &m_drawInfo; }
    OdGiWorldGeometry* GetGiGeometry() override;
    const CWzDeviation& GetModelDeviation() const override = 0;
    const CWzDeviation& GetWorldDeviation() const override = 0;
    const CWzDeviation& GetEyeDeviation() const override = 0;
    void DrawObjectExt(const OdGiDrawable* drawable) override { DrawObject(drawable); }
    void EnableDepth(bool enable) override { m_depthEnabled = enable; }
    bool IsDepthEnabled() const override { return m_depthEnabled; }
    /// Only where depth orders the picture does drawing without colour mean anything; elsewhere it draws as ever.
    virtual void EnableColor(bool enable) { m_colorEnabled = enable; }
    bool IsColorEnabled() const { return m_colorEnabled; }
    void SetRenderMode(OdGsView::RenderMode) override {}
    bool UseDrawOrderCorrector() const override { return false; }
    void EnableDrawOrderCorrections(bool) override {}
    bool IsGsModelRequested() const override { return m_gsModelRequested; }
    void SetGsModelRequested(bool requested) override { m_gsModelRequested = requested; }
    bool IsPlotPreview() const override { return m_plotPreview; }
    void SetPlotPreview(bool preview) override { m_plotPreview = preview; }
    bool IsForTrackers() const override { return m_forTrackers; }

    /// A pass needs a gate from its beginning to its end.
    virtual const CWzGsViewGate* GetWzViewGate() const = 0;
    virtual CWzGsViewGate* GetWzViewGate() = 0;

    /// The eye-space box outside which drawing is culled.
    virtual const OdGeExtents3d& GetActiveAreaEye() const = 0;
    /// The longer side of the active area, in fields of view; no value when it has no size.
    std::optional<double> GetActiveAreaToFieldRatio() const;

    /// True when input of any kind is waiting.
    bool CheckRegenAbortRoutine() const override;

    /// While locked, in any thread, the OpenGL windows do not compose their scene. Locks nest.
    static void LockSceneUpdate(bool lock) { m_iUpdateSceneLocked += lock ? 1 : -1; }
    static bool IsSceneUpdatingLocked() { return m_iUpdateSceneLocked > 0; }

protected:
    friend class CWzGsViewGate;

    virtual void wz_display(bool update);
    virtual void wz_affectTraits(const OdGiSubEntityTraitsData* source, OdGiSubEntityTraitsData& destination) const;
    virtual OdDbStub* wz_switchLayer(OdDbStub* layer) const;
    virtual double wz_deviation(OdGiDeviationType type, const OdGePoint3d& point) const;
    virtual OdGsView::RenderMode wz_mode() const { return m_drawInfo.GetRenderMode(); }
    virtual OdGiRegenType wz_regenType() const;
    virtual void wz_draw(const OdGiDrawable* drawable);
    virtual OdUInt32 wz_setAttributes(const OdGiDrawable* drawable);
    virtual void wz_pushModelTransform(const OdGeMatrix3d& transform);
    virtual void wz_pushModelTransform(const OdGeVector3d& normal);
    virtual void wz_popModelTransform();
    virtual void wz_circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third);
    virtual void wz_circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal);
    virtual void wz_circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                OdGiArcType type);
    virtual void wz_circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                const OdGeVector3d& startVector, double sweep, OdGiArcType type);
    virtual void wz_polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal,
                             OdGsMarker baseMarker);
    virtual void wz_polygon(OdInt32 count, const OdGePoint3d* points);
    virtual void wz_pline(const OdGiPolyline& polyline, OdUInt32 from, OdUInt32 count);
    virtual void wz_mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                         const OdGiFaceData* faceData, const OdGiVertexData* vertexData);
    virtual void wz_shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                          const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                          const OdGiVertexData* vertexData);
    virtual void wz_text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                         const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* style);
    virtual void wz_text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                         double height, double width, double oblique, const OdString& text);
    virtual void wz_xline(const OdGePoint3d& first, const OdGePoint3d& second);
    virtual void wz_ray(const OdGePoint3d& base, const OdGePoint3d& through);
    virtual void wz_nurbs(const OdGeNurbCurve3d& curve);
    virtual void wz_ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type);
    virtual void wz_pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours);
    virtual void wz_pushClipBoundary(const OdGiClipBoundary* boundary);
    virtual void wz_popClipBoundary();
    virtual void wz_worldLine(const OdGePoint3d* points);
    virtual void wz_setExtents(const OdGePoint3d* corners);
    virtual void wz_polylineEye(OdUInt32 count, const OdGePoint3d* points);
    virtual void wz_polygonEye(OdUInt32 count, const OdGePoint3d* points);
    virtual void wz_polylineDc(OdUInt32 count, const OdGePoint3d* points);
    virtual void wz_polygonDc(OdUInt32 count, const OdGePoint3d* points);
    virtual void wz_rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                                  bool transparent, double brightness, double contrast, double fade);
    virtual void wz_metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                               const OdGiMetafile* metafile, bool dcAligned, bool allowClipping);
    virtual void wz_ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping);
    virtual void wz_setTrueColor(const OdCmEntityColor& color);
    virtual void wz_setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id);
    virtual void wz_setColor(OdUInt16 index);
    virtual void wz_setLayer(OdDbStub* layer);
    virtual void wz_setLineType(OdDbStub* linetype);
    virtual void wz_setFillType(OdGiFillType type);
    virtual void wz_setFillPlane(const OdGeVector3d* normal);
    virtual void wz_setLineWeight(OdDb::LineWeight weight);
    virtual void wz_setLineTypeScale(double scale);
    virtual void wz_setThickness(double thickness);
    virtual void wz_setSelectionMarker(OdGsMarker marker);
    virtual void wz_setMaterial(OdDbStub* material);
    virtual void wz_setMapper(const OdGiMapper* mapper);
    virtual void wz_setVisualStyle(OdDbStub* style);
    virtual void wz_setTransparency(const OdCmTransparency& transparency);
    virtual void wz_setDrawFlags(OdUInt32 flags);
    virtual void wz_setSelectionGeom(bool on);
    virtual void wz_setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags);
    virtual void wz_setSectionable(bool on);
    virtual void wz_startAttributesSegment();
    /// These two drop an OdError of the drawable's; the first then answers that it has drawn everything.
    virtual bool wz_worldDraw(const OdGiDrawable* drawable);
    virtual void wz_viewportDraw(const OdGiDrawable* drawable);

    /// Set by the display contexts that draw trackers, when they are made.
    bool m_forTrackers = false;

private:
    static std::atomic<std::int32_t> m_iUpdateSceneLocked;

    bool m_plotPreview = false;
    bool m_gsModelRequested = false;
    CWzViewDrawInfo m_drawInfo;
    std::int32_t m_updateDepth = 0;
    bool m_depthEnabled = true;
    bool m_colorEnabled = true;
};

/// Holds the scene-update lock for as long as it lives.
class WZRENDER_EXPORT CWzSceneUpdateLocker
{
public:
    CWzSceneUpdateLocker() { CWzViewDrawContextImpl::LockSceneUpdate(true); }
    CWzSceneUpdateLocker(const CWzSceneUpdateLocker&) : CWzSceneUpdateLocker() {}
    CWzSceneUpdateLocker& operator=(const CWzSceneUpdateLocker&) { return *this; }
    ~CWzSceneUpdateLocker() { CWzViewDrawContextImpl::LockSceneUpdate(false); }
};
