/// The conveyor is a chain of stages that each take primitives and hand on changed ones. This is what a stage
/// takes, and what it may ask about the pass.
#pragma once

#include "sdk/db/OdDbEnums.h"
#include "sdk/gi/OdGiDeviation.h"
#include "sdk/gi/OdGiGeometry.h"
#include "sdk/rx/OdArray.h"

class OdCmTransparency;
class OdGiContext;
class OdGiSubEntityTraits;
class OdGiSubEntityTraitsData;
class OdGiViewport;

/// Closed contours in a plane.
using OdGiEdge2dArray = OdArray<OdArray<OdGePoint2d>>;

/// The arguments are those of OdGiGeometry; an extrusion sweeps the primitive along that vector.
class OdGiConveyorGeometry
{
public:
    virtual ~OdGiConveyorGeometry() = default;

    virtual void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* transform = nullptr,
                           OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0) = 0;
    virtual void polylineProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr,
                              const OdGeVector3d* extrusion = nullptr, OdGsMarker baseSubEntMarker = -1) = 0;
    virtual void polygonProc(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr,
                             const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) = 0;
    virtual void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) = 0;
    virtual void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                          const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                          const OdGiVertexData* vertexData = nullptr) = 0;
    virtual void shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdGiEdgeData* edgeData = nullptr,
                           const OdGiFaceData* faceData = nullptr, const OdGiVertexData* vertexData = nullptr) = 0;
    virtual void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                            const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                            const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                 OdGiArcType arcType = kOdGiArcSimple, const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                 const OdGeVector3d& startVector, double sweepAngle,
                                 OdGiArcType arcType = kOdGiArcSimple, const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints = nullptr,
                              OdGiArcType arcType = kOdGiArcSimple, const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void nurbsProc(const OdGeNurbCurve3d& curve) = 0;
    /// u and v hold the size, width and slant; the style is a prepared one (see odgiPrepareTextStyle).
    virtual void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                          const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style,
                          const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                           const OdGiTextStyle* style, const OdGeVector3d* extrusion = nullptr) = 0;
    virtual void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                                 bool transparency = false, double brightness = 50.0, double contrast = 50.0,
                                 double fade = 0.0) = 0;
    virtual void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                              const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) = 0;

    /// These three arrive as dots and polylines through `polylineProc` unless overridden; the points' own attributes
    /// are then not used.
    virtual void polypointProc(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* colors,
                               const OdCmTransparency* transparencies, const OdGeVector3d* normals,
                               const OdGeVector3d* extrusions, const OdGsMarker* markers, OdInt32 pointSize);
    virtual void rowOfDotsProc(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step);
    virtual void edgeProc(const OdGiEdge2dArray& edges, const OdGeMatrix3d* transform = nullptr);
};

/// A sink that drops everything: the destination of a stage that has been given none.
OdGiConveyorGeometry& odgiEmptyGeometry();

/// A stage that holds geometry back until it has seen the whole pass.
class OdGiDeferredOutput
{
public:
    virtual void flush() = 0;

protected:
    ~OdGiDeferredOutput() = default;
};

class OdGiConveyorContext
{
public:
    virtual ~OdGiConveyorContext() = default;

    virtual OdGiContext& giContext() const = 0;
    virtual const OdGiViewport* giViewport() const = 0;
    /// An OdDb::RenderMode, or the same value of a view.
    virtual int giRenderMode() const = 0;
    virtual bool regenAbort() const = 0;

    /// Through these a stage gives single faces, edges and segments their own traits, and puts the old ones back.
    virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
    /// The current traits with every by-layer and by-block value resolved.
    virtual const OdGiSubEntityTraitsData& effectiveTraits() const = 0;
    /// Makes traits that were effective earlier the current ones.
    virtual void setEffectiveTraits(const OdGiSubEntityTraitsData& traits) = 0;
    virtual bool effectivelyVisible() const = 0;

    virtual const OdGiDeviation& modelDeviation() const = 0;
    virtual const OdGiDeviation& worldDeviation() const = 0;
    virtual const OdGiDeviation& eyeDeviation() const = 0;

    /// Has the stage flushed when the pass ends.
    virtual void flushAtEnd(OdGiDeferredOutput& stage) = 0;
    /// What else than the traits decides how the context draws what it is given now, such as a highlight, in a word
    /// of the context's own. A stage that holds geometry back keeps it with each piece, and gives it back with the
    /// piece's traits when it hands the piece on.
    virtual OdUInt64 drawState() const = 0;
    virtual void setDrawState(OdUInt64 state) = 0;
};
