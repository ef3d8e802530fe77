#pragma once

#include "painter/WzGDIObjectsCache.h"
#include "painter/WzNativeText.h"
#include "views/context/WzGsMetafileContext.h"

#include <QPen>
#include <QPointF>

#include <optional>
#include <vector>

class QColor;
class QImage;
class QPainter;
class QRectF;

/// The draw context that paints with a QPainter: for printing, for bitmaps, and for windows without OpenGL.
/// The conveyor clips, projects and flattens everything, so geometry arrives in the painter's coordinates.
/// The painter stays the caller's, who keeps it active for the whole pass and sets the eye-to-output matrix.
class WZRENDER_EXPORT CWzGDIContext : public CWzGsMetafileContext
{
public:
    static constexpr std::size_t kPlotLinetypeCount = OdPs::kLtpLastPattern + 1;
    static constexpr std::size_t kMaxPlotDashes = 10;
    /// For each plot-style line type, the number of its dashes and gaps, and their lengths in pen widths.
    static std::uint32_t g_psLinetypeLengths[kPlotLinetypeCount];
    static std::uint32_t g_psLinetypeDefs[kPlotLinetypeCount][kMaxPlotDashes];

    CWzGDIContext();
    ~CWzGDIContext() override;

    // The pass.
    virtual QPainter* GetPainter() const { return m_painter; }
    virtual void SetPainter(QPainter* painter) { m_painter = painter; }
    /// Transparency is on when it was switched on in this context's own draw info, whatever `info` says.
    void BeginUpdate(const CWzViewDrawInfo& info) override;
    void EndUpdate() override;
    bool UseOdaConveyour() const override { return true; }
    bool PaintsInDrawOrder() const override { return true; }

    // Switches.
    /// Off, TrueType text is always drawn as filled outlines instead of as the painter's own text.
    void SetUseTTFOutput(bool on) { m_useTTFOutput = on; }
    bool IsUseTTFOutput() const { return m_useTTFOutput; }
    void SetUseTextAntialiasing(bool on) { m_useTextAntialiasing = on; }
    /// On, nothing is reduced to a pixel: for vector output, whose pixels are only a unit.
    void SetDisableSmallObjectsAsPoints(bool on) { m_disableSmallObjectsAsPoints = on; }

    // Primitives in model coordinates.
    using CWzGsMetafileContext::DrawPolygon;
    using CWzGsMetafileContext::DrawTextW;
    /// Marks the whole text as TrueType for the pieces into which a clip may cut it on the way.
    void DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                   const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style) override;
    void DrawPoint(const OdGePoint3d& point, std::uint32_t color, bool inOutputSpace) override;
    void DrawOwnerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping) override;
    void DrawImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                   const OdGiRasterImage* image, const OdGePoint2d* boundary, std::uint32_t boundaryCount,
                   bool transparent, double brightness, double contrast, double fade,
                   const OdGePoint2dArray* extraPoints) override;
    void DrawShell(std::int32_t vertexCount, const OdGePoint3d* vertices, std::int32_t faceListSize,
                   const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                   const OdGiVertexData* vertexData) override;
    void DrawGroupedData(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                         const OdGeExtents3d* extents, CWzModifierTransformations* modifiers) override;
    void DrawTrianglesIndexed(CWzIndexedVertexData data, const OdGeExtents3d* extents,
                              CWzModifierTransformations* modifiers) override;

    // The end of the conveyor, in the painter's coordinates.
    using OdGiGeometrySimplifier::polylineOut;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override { rayProc(first, second); }
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                      const OdGeVector3d* extrusion) override;
    bool ellipArcProc(const OdGeEllipArc3d& arc, double width) override;
    /// False when Qt cannot draw the arc truly, and nothing was drawn.
    virtual bool EllipArcProcBase(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                                  const OdGeVector3d* extrusion, const double* width);
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* text,
                  OdInt32 length, bool raw, const OdGiTextStyle* style, const OdGeVector3d* extrusion) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                         bool transparent, double brightness, double contrast, double fade) override;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;
    void polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal) override;
    void shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal) override;
    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;

    // Fills that need no context. None of them uses its rectangle.
    /// Fills without an outline; what is thinner than a pixel becomes a hairline, so that it does not vanish.
    static void DrawPolygon(QPainter* painter, const QRectF&, const QPointF* points, int count, bool);
    /// Blends the corners' colours across a triangle: into an RGB32 or ARGB32 image or, without one, opaquely onto the
    /// painter.
    static void DrawTriangle(QPainter* painter, QImage* image, const QRectF&, const QPointF* points,
                             const QColor* colors);
    static void DrawTriangle(QImage& image, const QRectF& rect, const QPointF* points, const QColor* colors);
    static void DrawTriangle(QPainter* painter, const QRectF& rect, const QPointF* points, const QColor* colors);

    /// One after the other, these take the field of view to pixels, without turning y over. The identity for null.
    static OdGeMatrix3d GetGDIProjectionMatrix(const CWzViewDrawInfo* info);
    static OdGeMatrix3d GetGDIViewportMatrix(const CWzViewDrawInfo* info);
    static OdGeExtents3d GetTriStripeExtents(std::size_t count, const OdGePoint3d* points, const OdGeMatrix3d& matrix);

protected:
    CWzGDIObjectsCache& GetGDICache() { return m_cache; }
    /// For a painter that covers only a part of the device: the device pixel at which that part begins.
    void SetOutputOrigin(const QPointF& origin) { m_outputOrigin = origin; }
    void OnTraitsModified() override;
    /// Leaves the vector empty for a solid line and for a type that has no pattern.
    void GetDashPattern(const OdPs::LineType& type, QVector<double>& dashes) const;
    void wz_draw(const OdGiDrawable* drawable) override;
    void wz_ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                        const OdGiSelfGdiDrawable* drawable, bool dcAligned, bool allowClipping) override;
    void wz_rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                          const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 boundaryCount,
                          bool transparent, double brightness, double contrast, double fade) override;

private:
    struct ImageLook;
    class OffscreenFill;
    class TrueTypeScope;

    /// The points in the scratch buffer, which has room for one more.
    QPointF* ToPainterPoints(OdInt32 count, const OdGePoint3d* points);
    void FillFaceWithHoles(OdInt32 faceListSize, const OdInt32* faceList);
    /// Draws a polyline with the highlight's dashes laid on the screen rather than from its first point, so that lines
    /// that cover each other, such as the edge of two faces drawn once each way, show the same dashes.
    void DrawAnchoredHighlightDashes(const QPointF* points, int count);
    /// Draws a polyline whose plot-style dashes run on from the one drawn last when that ended where this one begins
    /// in the same pen: the conveyor hands a polyline over one segment at a time, and a cached one comes whole.
    void DrawRunningDashes(const QPointF* points, int count);
    void ClipToView(CWzView* view, bool contextToo);
    /// What is painted past the conveyor has not met the clips of the blocks around it.
    void ClipToBlockBoundaries();

    bool NeedsOutlineText(const CWzTextRun& text, const OdGeVector3d* extrusion) const;
    void DrawOutlineText(const CWzTextRun& text, const OdGeVector3d* extrusion);

    void PaintImage(const OdGiRasterImage& image, const OdGeMatrix3d& pixelToOutput, const OdGePoint2d* boundary,
                    std::uint32_t boundaryCount, const ImageLook& look);
    QRect OwnerDrawnPlacement(const OdGePoint3d& origin, const OdGePoint3d& opposite, const QSize& size) const;

    bool CanFillOffscreen() const;
    std::uint8_t FillAlpha() const;
    bool FillTrianglesOffscreen(const CWzIndexedVertexData& data, const OdGeExtents3d* extents);
    void Compose(const OffscreenFill& fill);
    QImage InHighlightPattern(const OffscreenFill& fill) const;

    std::vector<QPointF> m_points;
    /// How far the dashes of the last polyline drawn in a plot style's pen had run, where it ended, and in which pen.
    struct DashRun
    {
        QPen pen;
        QPointF end;
        double pixels = 0.0;
    };
    std::optional<DashRun> m_dashRun;
    /// Off while cached polylines are drawn, which need no carrying on.
    bool m_runsDashesOn = true;
    CWzGDIObjectsCache m_cache;
    CWzNativeText m_nativeText;
    int m_lastPenWidth = 0;
    /// The pen has the highlight's dashes.
    bool m_highlightDashes = false;
    /// A fill of the drawable being drawn took the highlight's pattern. What the drawable outlines afterwards lies
    /// over the fill, and takes its own highlight instead of the fill's.
    bool m_hasHighlightedFill = false;
    int m_drawableDepth = 0;
    /// The pen was changed for the sake of text, and does not suit what follows.
    bool m_penAdjusted = false;
    bool m_forceRoundCaps = false;
    /// TrueType text is being painted: its letters take no line weight, and neither do the lines under and over them.
    bool m_isPaintingTrueType = false;
    /// The pen's caps were cut off for the dashes of a linetype, which text is never cut into.
    bool m_capsCutForDashes = false;
    bool m_useTTFOutput = true;
    bool m_useTextAntialiasing = true;
    bool m_disableSmallObjectsAsPoints = false;
    /// The clips at the bottom of the stack, which the painter has too.
    std::size_t m_viewClipCount = 0;
    QPointF m_outputOrigin;
    QPainter* m_painter = nullptr;
};
