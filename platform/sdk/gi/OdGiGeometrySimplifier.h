/// The end of a conveyor: breaks every primitive down until only polylines, polygons and triangles are left.
#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/gi/OdGiConveyorGeometry.h"

#include <cmath>
#include <optional>
#include <vector>

struct OdGiConic;

/// Takes the dashes of a stretch one by one, as distances from its start. A dot ends where it starts.
class OdGiDashSink
{
public:
    virtual void dash(double from, double to) = 0;

protected:
    ~OdGiDashSink() = default;
};

/// A derived class overrides the `Proc` operations for what it can handle whole, and the `Out` operations for the
/// pieces. Each step goes through the virtual operation of the next simpler kind. Overriding the point-list
/// `polylineOut` alone is enough to see everything, filled areas as the outlines of their triangles.
class OdGiGeometrySimplifier : public OdGiConveyorGeometry
{
public:
    /// Also takes the context's render mode. Without a context, everything that can be filled is.
    void setDrawContext(OdGiConveyorContext* context);
    OdGiConveyorContext* drawContext() const { return m_drawContext; }
    /// An OdDb::RenderMode, or the same value of a view.
    int renderMode() const { return m_renderMode; }
    void setRenderMode(int mode) { m_renderMode = mode; }

    /// The deviation in the space that primitives arrive in; not owned. Until one is set, the context's eye
    /// deviation serves.
    void setDeviation(const OdGiDeviation* deviation);
    /// One fixed value for each OdGiDeviationType.
    void setDeviation(const OdGeDoubleArray& deviations);
    double deviationAt(OdGiDeviationType type, const OdGePoint3d& point) const;

    /// Whether polygons and faces are filled at present; and whether circles, sectors and chords are.
    bool fillMode() const;
    bool circleArcFillMode() const;
    /// True while a text or a shape is being turned into geometry.
    bool isProcessingText() const { return m_isProcessingText; }

    /// The mesh or shell being processed, which the index-based operations refer to.
    const OdGePoint3d* vertexDataList() const { return m_shell.vertices; }
    const OdGiVertexData* vertexData() const { return m_shell.vertexData; }

    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform = nullptr, OdUInt32 fromIndex = 0,
                   OdUInt32 numSegs = 0) override;
    void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr,
                      const OdGeVector3d* extrusion = nullptr, OdGsMarker baseSubEntMarker = -1) override;
    void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr,
                     const OdGeVector3d* extrusion = nullptr) override;
    /// Infinite lines are taken to be in eye space, and are cut a little outside the view.
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData = nullptr,
                  const OdGiFaceData* faceData = nullptr, const OdGiVertexData* vertexData = nullptr) override;
    void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                   const OdGiVertexData* vertexData = nullptr) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* extrusion = nullptr) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* extrusion = nullptr) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdGiArcType arcType = kOdGiArcSimple, const OdGeVector3d* extrusion = nullptr) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType = kOdGiArcSimple,
                         const OdGeVector3d* extrusion = nullptr) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints = nullptr,
                      OdGiArcType arcType = kOdGiArcSimple, const OdGeVector3d* extrusion = nullptr) override;
    void nurbsProc(const OdGeNurbCurve3d& curve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* message,
                  OdInt32 length, bool raw, const OdGiTextStyle* style,
                  const OdGeVector3d* extrusion = nullptr) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                   const OdGiTextStyle* style, const OdGeVector3d* extrusion = nullptr) override;
    /// Images and metafiles become their outlines.
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                         bool transparency = false, double brightness = 50.0, double contrast = 50.0,
                         double fade = 0.0) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) override;

    /// The cosine of the turn beyond which a wide polyline's corner is squared off instead of mitred, where a mitre
    /// would grow into a spike.
    static constexpr double kSharpestMitredTurn = -0.9;
    /// How far a wide polyline's mitred corner reaches from its vertex, in half widths.
    static double mitreReach() { return std::sqrt(2.0 / (1.0 + kSharpestMitredTurn)); }

    /// Is offered each arc of constant width in a polyline; answers false to have it drawn as a filled shell.
    virtual bool ellipArcProc(const OdGeEllipArc3d& arc, double width);
    /// Cuts a wide segment of a polyline, as long as that in the space that primitives arrive in, into the stretches
    /// that are drawn, in order. Here it is drawn whole; a stage that knows the linetype cuts it into its dashes.
    virtual void wideSegmentDashes(double length, OdGiDashSink& sink) { sink.dash(0.0, length); }

    virtual void generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* faceData);
    virtual void generateMeshWires(OdInt32 rows, OdInt32 columns, const OdGiEdgeData* edgeData,
                                   const OdGiFaceData* faceData);
    virtual void generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                    const OdGiFaceData* faceData);
    virtual void generateShellWires(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                    const OdGiFaceData* faceData);

    /// A single point is a dot. Does nothing here.
    virtual void polylineOut(OdInt32 count, const OdGePoint3d* points);
    virtual void polylineOut(OdInt32 count, const OdInt32* vertexIndices);
    /// A filled polygon, perhaps concave. Goes on as a shell of one face.
    virtual void polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr);
    /// Four indices: two neighbours in one row, then the same two in the next.
    virtual void meshFaceOut(const OdInt32* faceList, const OdGeVector3d* normal);
    /// One face with its holes.
    virtual void shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal);
    /// Goes on to `polygonOut`.
    virtual void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal);

protected:
    /// The part of the picture's plane that is worth drawing in: the view with a margin. False without a context.
    bool getDrawingArea(OdGePoint2d& min, OdGePoint2d& max) const;
    /// The parameter range of `base + t * direction` within the drawing area, which in perspective is what the eye
    /// sees of that area; false when nothing of it is. A line seen end on has no range of its own.
    bool cutToDrawingArea(const OdGePoint3d& base, const OdGeVector3d& direction, double& from, double& to) const;
    /// The picture of the line is one point: it runs along the view, or in perspective through the eye.
    bool isSeenEndOn(const OdGePoint3d& base, const OdGeVector3d& direction) const;
    /// The direction of a line seen end on, rid of the rounding that would carry its far points across the picture:
    /// straight along the view in a parallel view. In perspective it stays as given.
    OdGeVector3d seenEndOnDirection(const OdGeVector3d& direction) const;
    /// Where a line seen end on shows, from the part of its range that the eye can see; nothing when it sees none.
    std::optional<OdGePoint3d> seenEndOnAt(const OdGePoint3d& base, const OdGeVector3d& direction, double from,
                                           double to) const;

private:
    struct Shell
    {
        const OdGePoint3d* vertices = nullptr;
        OdInt32 vertexCount = 0;
        const OdGiVertexData* vertexData = nullptr;
    };
    /// The triangles of faces that cut themselves. They have corners that the shell lacks, so they follow it as a
    /// shell of their own, with the colours and normals of the shell's vertices blended at the corners it lacks, and
    /// each face's traits.
    struct CrossedFaces
    {
        /// The triangles that one face of the shell gave, from `firstCorner` to the next run's.
        struct Run
        {
            OdInt32 face = 0;
            std::size_t firstCorner = 0;
        };
        OdGePoint3dArray corners;
        /// One for each corner, where the shell's vertices have them.
        std::vector<OdCmEntityColor> colors;
        std::vector<OdGeVector3d> normals;
        std::vector<Run> runs;
    };
    class PlineDrawer;
    class GlyphDrawer;

    bool drawsWires() const;
    /// The context's perspective; nothing in a parallel view.
    std::optional<OdGeMatrix3d> perspective() const;
    void drawCrossedFaces(const OdGiFaceData* faceData);
    void triangulateFace(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal);
    void infiniteLine(const OdGePoint3d& base, const OdGePoint3d& through, double from);
    void extrude(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d& extrusion);
    void outline(OdInt32 count, const OdGePoint3d* points);
    void tessellateArc(const OdGiConic& conic, const OdGePoint3d* endPoints, OdGiArcType arcType,
                       const OdGeVector3d* extrusion);

    OdGiConveyorContext* m_drawContext = nullptr;
    const OdGiDeviation* m_deviation = nullptr;
    OdGeDoubleArray m_fixedDeviations;
    int m_renderMode = OdDb::k2DOptimized;
    Shell m_shell;
    bool m_isProcessingText = false;
    bool m_isInTriangle = false;
    /// Kept between curves, so that tessellating allocates nothing.
    OdGePoint3dArray m_curvePoints;
    /// Kept between texts, so that placing their strokes allocates nothing.
    std::vector<OdGePoint3d> m_glyphPoints;
    CrossedFaces m_crossedFaces;
};
