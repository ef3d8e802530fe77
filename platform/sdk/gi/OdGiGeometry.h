/// The primitives that a drawable draws itself with. Points are in the current model space unless said otherwise.
#pragma once

#include "sdk/gi/OdGiShellData.h"

class OdGeEllipArc3d;
class OdGeMatrix3d;
class OdGeNurbCurve3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGiAbstractClipBoundary;
class OdGiDrawable;
class OdGiMetafile;
class OdGiPolyline;
class OdGiRasterImage;
class OdGiSelfGdiDrawable;
class OdGiTextStyle;
class OdString;
struct OdGiClipBoundary;

enum OdGiArcType
{
    kOdGiArcSimple = 0,
    kOdGiArcSector = 1,
    kOdGiArcChord = 2,
};

class OdGiGeometry
{
public:
    virtual ~OdGiGeometry() = default;

    virtual OdGeMatrix3d getModelToWorldTransform() const = 0;
    virtual OdGeMatrix3d getWorldToModelTransform() const = 0;
    virtual void pushModelTransform(const OdGeMatrix3d& transform) = 0;
    /// Enters the plane that has this normal.
    virtual void pushModelTransform(const OdGeVector3d& normal) = 0;
    virtual void popModelTransform() = 0;

    virtual void pushClipBoundary(const OdGiClipBoundary* boundary) = 0;
    virtual void pushClipBoundary(const OdGiClipBoundary* boundary, const OdGiAbstractClipBoundary* contours) = 0;
    virtual void popClipBoundary() = 0;

    /// Draws a nested drawable; the traits are the same afterwards as before.
    virtual void draw(const OdGiDrawable* drawable) = 0;

    virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
    virtual void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) = 0;
    virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                             const OdGeVector3d& startVector, double sweepAngle,
                             OdGiArcType arcType = kOdGiArcSimple) = 0;
    virtual void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                             OdGiArcType arcType = kOdGiArcSimple) = 0;
    /// `endPoints`, when given, are two points that replace the computed ends.
    virtual void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints = nullptr,
                          OdGiArcType arcType = kOdGiArcSimple) = 0;
    virtual void nurbs(const OdGeNurbCurve3d& curve) = 0;

    /// A single point draws a dot. With a positive base marker, segment i gets the marker base + i.
    virtual void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal = nullptr,
                          OdGsMarker baseSubEntMarker = -1) = 0;
    /// Filled or outlined, as the fill type says.
    virtual void polygon(OdInt32 count, const OdGePoint3d* points) = 0;
    virtual void polygon(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal) = 0;
    /// A count of 0 means all remaining segments.
    virtual void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0) = 0;
    /// A line between two points in world space.
    virtual void worldLine(const OdGePoint3d points[2]) = 0;
    virtual void xline(const OdGePoint3d& first, const OdGePoint3d& second) = 0;
    virtual void ray(const OdGePoint3d& base, const OdGePoint3d& through) = 0;

    virtual void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                      const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                      const OdGiVertexData* vertexData = nullptr) = 0;
    /// The face list holds, for each loop, its vertex count and its vertex indices. A negative count marks a hole
    /// in the face before it.
    virtual void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                       const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                       const OdGiVertexData* vertexData = nullptr) = 0;

    /// Text in the default stroke font.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      double height, double width, double oblique, const OdString& message) = 0;
    /// A length of -1 reads to the terminating zero. Raw text has no control codes.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      const OdChar* message, OdInt32 length, bool raw, const OdGiTextStyle* style) = 0;
};

class OdGiWorldGeometry : public OdGiGeometry
{
public:
    /// Declares the drawable's box by two opposite corners, for vectorizers that only measure.
    virtual void setExtents(const OdGePoint3d* corners) = 0;
    /// Tells that a block reference's attributes follow.
    virtual void startAttributesSegment() = 0;
};

/// Adds the primitives that need a view.
class OdGiViewportGeometry : public OdGiWorldGeometry
{
public:
    virtual void polylineEye(OdUInt32 count, const OdGePoint3d* points) = 0;
    virtual void polygonEye(OdUInt32 count, const OdGePoint3d* points) = 0;
    /// In the vectorizer's output space.
    virtual void polylineDc(OdUInt32 count, const OdGePoint3d* points) = 0;
    virtual void polygonDc(OdUInt32 count, const OdGePoint3d* points) = 0;

    /// In model space: the lower left corner, and the sides of one pixel. The boundary is in pixels from the centre
    /// of the top left pixel, y downwards; two points are a rectangle.
    virtual void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                               const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                               bool transparency = false, double brightness = 50.0, double contrast = 50.0,
                               double fade = 0.0) = 0;
    /// In model space: a corner and the two whole sides.
    virtual void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                            const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) = 0;
    virtual void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdGiSelfGdiDrawable* drawable, bool dcAligned = true,
                             bool allowClipping = false) = 0;
};

/// Holds a model transform for the length of a scope.
class OdGiModelTransformSaver
{
public:
    OdGiModelTransformSaver(OdGiGeometry& geometry, const OdGeMatrix3d& transform) : m_geometry(geometry)
    {
        geometry.pushModelTransform(transform);
    }
    OdGiModelTransformSaver(const OdGiModelTransformSaver&) = delete;
    ~OdGiModelTransformSaver() { m_geometry.popModelTransform(); }

private:
    OdGiGeometry& m_geometry;
};
