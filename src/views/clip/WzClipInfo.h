#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiClipBoundary.h"

#include <memory>
#include <vector>

class QDataStream;
namespace OdGeTess
{
struct Triangulation;
}

/// One clip boundary as the library keeps it: the SDK's boundary, the model-to-output matrix that was current when
/// it was pushed, and the contours of an inverted or multi-contour boundary.
/// Lives on the matrix calculator's clip stack and in node modifiers. The derived polygons are computed once,
/// because a renderer needs them for everything it draws while the clip is active.
class WZRENDER_EXPORT CLIP_INFO
{
public:
    using Polygons = std::vector<OdGePoint2dArray>;

    CLIP_INFO() = default;
    CLIP_INFO(const OdGiClipBoundary& boundary, const OdGeMatrix3d& modelToOutput,
              const OdGiAbstractClipBoundary* contours = nullptr);

    const OdGeMatrix3d& GetModelToOutput() const { return m_modelToOutput; }
    /// A cached clip is placed anew for each instance that is drawn with it.
    void SetModelToOutput(const OdGeMatrix3d& modelToOutput) { m_modelToOutput = modelToOutput; }

    /// Keeps the region where it is for a push in other model coordinates, which `oldToNew` leads to.
    void ChangeModelSpace(const OdGeMatrix3d& oldToNew) { m_boundary.m_xInverseBlockRefXForm.preMultBy(oldToNew); }

    const OdGiClipBoundary& GetClipBoundary() const { return m_boundary; }
    /// The point count of each contour; the signs mean nothing here.
    const OdArray<int>& GetCounts() const { return m_counts; }
    /// The points of all contours, one contour after another.
    const OdGePoint2dArray& GetAdditionalPoints() const { return m_contourPoints; }
    /// The contours as the SDK takes them; null for a plain boundary.
    std::unique_ptr<OdGiAbstractClipBoundary> MakeAbstractBoundary() const;
    /// Takes the points of the boundary and its contours to output coordinates.
    OdGeMatrix3d GetBoundaryToOutput() const { return m_modelToOutput * GetBoundaryToModel(); }
    /// Takes them to the model coordinates in which the boundary was pushed.
    OdGeMatrix3d GetBoundaryToModel() const;

    /// One polygon for each contour: what is drawn as the clip's frame.
    const Polygons& GetOriginBoundaries() const;
    /// The clip region as convex pieces: what is filled into a stencil.
    const Polygons& GetConvexPolygons() const;

    /// Two points stand for the rectangle that they span and become its corners; other arrays pass unchanged.
    static OdGePoint2dArray PreparePointsFromBoundary(const OdGePoint2dArray& points);
    /// Convex pieces that cover the polygon by the odd-even rule, also where its edges cross.
    static void PolygonToConvexPolygons(const OdGePoint2dArray& points, Polygons& pieces);

    /// Both answer false when the stream has no device or has failed.
    bool Serialize(QDataStream& stream) const;
    bool Deserialize(QDataStream& stream);

private:
    static void CrossingPolygonToTriangles(const OdGePoint2dArray& points, const OdGeTess::Triangulation& triangles,
                                           Polygons& pieces);
    static void Transfer(const auto& io, auto& clip);

    OdGeMatrix3d m_modelToOutput;
    OdGiClipBoundary m_boundary;
    OdArray<int> m_counts;
    OdGePoint2dArray m_contourPoints;
    mutable bool m_convexPolygonsReady = false;
    mutable bool m_originBoundariesReady = false;
    mutable Polygons m_convexPolygons;
    mutable Polygons m_originBoundaries;
};
