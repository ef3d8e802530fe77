/// Draw contexts that paint nothing, but note which faces or edges of one entity lie under the cursor.
#pragma once

#include "sdk/ge/FacetModeler.h"
#include "views/context/WzGsMetafileContext.h"

#include <map>

/// Collects the selection markers of the primitives that a derived context finds to be hit. Serves for one pass.
class CWzGsMetafileContextWithGsMarker : public CWzGsMetafileContext
{
public:
    /// Draws the drawable and answers the markers that were hit, nearest first and each once. An OdError ends the
    /// pass, and what was hit until then counts.
    OdGsMarkerArray Pick(const CWzViewDrawInfo& info, const OdGiDrawable* drawable);

protected:
    explicit CWzGsMetafileContextWithGsMarker(const OdGePoint3d& pickPoint) : m_pickPoint(pickPoint) {}

    OdGePoint3d GetPickPointInEye() const { return GetWzGsMatrixCalculator().GetWorldToEyeMatrix() * m_pickPoint; }
    OdGsMarker GetCurrentMarker() const { return GetWzGsViewGate().selectionMarker(); }
    void AddHit(double depth) { m_hits.emplace(depth, GetCurrentMarker()); }

private:
    OdGePoint3d m_pickPoint;
    std::multimap<double, OdGsMarker, std::greater<>> m_hits;
};

class CWzFaceByPointContext final : public CWzGsMetafileContextWithGsMarker
{
public:
    explicit CWzFaceByPointContext(const OdGePoint3d& pickPoint) : CWzGsMetafileContextWithGsMarker(pickPoint) {}

    void triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal) override;
};

/// Tests only the edges that have one of the given markers.
class CWzEdgesByFaceContext final : public CWzGsMetafileContextWithGsMarker
{
public:
    CWzEdgesByFaceContext(const OdGePoint3d& pickPoint, OdGsMarkerArray edgeMarkers)
        : CWzGsMetafileContextWithGsMarker(pickPoint), m_edgeMarkers(std::move(edgeMarkers))
    {
    }

    void BeginUpdate(const CWzViewDrawInfo& info) override;
    /// Indexed polylines arrive here too.
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override;

private:
    bool TestSegment(const OdGePoint3d& start, const OdGePoint3d& end);

    OdGsMarkerArray m_edgeMarkers;
    FacetModeler::Profile2D m_pickSquare;
};

/// The pick box in the view's eye units.
double wzGetPickRadius(const CWzView* view);
/// The world corners of a square in the view plane, `radius` to each side of the point.
void wzMakePickSquare(OdGePoint3dArray& corners, const OdGePoint3d& point, double radius, const CWzView* view);
