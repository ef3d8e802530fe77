/*
 * Supplies the sink that ends an unconnected chain, and the default forms of three primitives.
 * Those defaults break dots and contours down into `polylineProc` calls on the same object, so a
 * stage that overrides only `polylineProc` still receives them. The sink holds no state, which
 * lets all unlinked outputs share it.
 */
#include "sdk/gi/OdGiConveyorGeometry.h"

#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiConveyorNode.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGiConveyorNode, OdRxObject)

namespace
{
// Overrides just the pure virtual methods. The three with defaults still run their loops here and
// end in the empty `polylineProc`.
class EmptyGeometry final : public OdGiConveyorGeometry
{
public:
    void plineProc(const OdGiPolyline&, const OdGeMatrix3d*, OdUInt32, OdUInt32) override {}
    void polylineProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override {}
    void polygonProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*) override {}
    void xlineProc(const OdGePoint3d&, const OdGePoint3d&) override {}
    void rayProc(const OdGePoint3d&, const OdGePoint3d&) override {}
    void meshProc(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                  const OdGiVertexData*) override
    {
    }
    void shellProc(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
                   const OdGiVertexData*) override
    {
    }
    void circleProc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, const OdGeVector3d*) override {}
    void circleProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*) override {}
    void circularArcProc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType,
                         const OdGeVector3d*) override
    {
    }
    void circularArcProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType,
                         const OdGeVector3d*) override
    {
    }
    void ellipArcProc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType, const OdGeVector3d*) override {}
    void nurbsProc(const OdGeNurbCurve3d&) override {}
    void textProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                  const OdGiTextStyle*, const OdGeVector3d*) override
    {
    }
    void shapeProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, int, const OdGiTextStyle*,
                   const OdGeVector3d*) override
    {
    }
    void rasterImageProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                         const OdGePoint2d*, OdUInt32, bool, double, double, double) override
    {
    }
    void metafileProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                      bool) override
    {
    }
};
} // namespace

OdGiConveyorGeometry& odgiEmptyGeometry()
{
    // Built on the first call, so entry points and nodes that take its address as their initial
    // destination can be constructed at any time, even during static initialization.
    static EmptyGeometry geometry;
    return geometry;
}

void OdGiConveyorGeometry::polypointProc(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor*,
                                         const OdCmTransparency*, const OdGeVector3d*, const OdGeVector3d*,
                                         const OdGsMarker*, OdInt32)
{
    // A count of zero or less sends nothing. Each point goes out as a polyline of one, without
    // normal or extrusion and with the marker -1.
    for (OdInt32 i = 0; i < count; ++i)
        polylineProc(1, points + i);
}

void OdGiConveyorGeometry::rowOfDotsProc(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step)
{
    for (OdInt32 i = 0; i < count; ++i)
    {
        // Computed from the start each time, so rounding does not add up along the row: start x 1
        // and step x 2 give 1, 3, 5. The point lives for one turn only, so a stage that holds
        // geometry back must copy it.
        const OdGePoint3d dot = start + step * i;
        polylineProc(1, &dot);
    }
}

void OdGiConveyorGeometry::edgeProc(const OdGiEdge2dArray& edges, const OdGeMatrix3d* transform)
{
    const OdGeMatrix3d& matrix = transform ? *transform : OdGeMatrix3d::kIdentity;
    for (const OdGePoint2dArray& contour : edges)
    {
        OdGePoint3dArray points;
        // Running up to and including the size repeats the first point and closes the contour:
        // with 4 points, i = 4 wraps to index 0 and 5 points go out. The test for empty keeps the
        // remainder from dividing by zero.
        for (std::size_t i = 0; !contour.empty() && i <= contour.size(); ++i)
            points.push_back(matrix * OdGePoint3d(contour[i % contour.size()], 0.0));
        polylineProc(OdInt32(points.size()), points.data());
    }
}
