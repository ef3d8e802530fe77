/*
 * Draws into memory so that tests can measure the result. The fixture ties a context to the test
 * database and sends the vectorizer's output to a collector, which records strokes, triangles,
 * coloured corners and wide arcs. Drawing goes through Pass, which empties the collector, opens
 * the view, runs the draw and closes the view again; DrawModel is a Pass over model space.
 */
#pragma once

#include "sdk/db/DatabaseFixture.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/gi/OdGiBaseVectorizer.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"

#include <functional>

namespace GiTest
{
// A polyline with the traits and marker in force when it arrived; the draw context moves on to
// other settings afterwards.
struct Stroke
{
    OdGePoint3dArray points;
    OdGiSubEntityTraitsData traits;
    OdGsMarker marker = 0;
};

/// Keeps what comes off the end of a conveyor.
class Collector : public OdGiGeometrySimplifier
{
public:
    using OdGiGeometrySimplifier::polylineOut;
    void polylineOut(OdInt32 count, const OdGePoint3d* points) override
    {
        // The points are copied, so the stroke doesn't depend on the sender's buffer.
        strokes.push_back({OdGePoint3dArray(points, points + count), drawContext()->effectiveTraits(),
                           drawContext()->subEntityTraits().selectionMarker()});
    }

    void triangleOut(const OdInt32* indices, const OdGeVector3d*) override
    {
        const OdGePoint3d* vertices = vertexDataList();
        // Indices mean something only against the current vertex list, so the corners are stored
        // as points.
        triangles.push_back({vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]});
        // The condition also guards against missing vertex data or colours, in which case nothing
        // is added. A corner shared by several triangles is recorded once for each.
        for (int i = 0; vertexData() && vertexData()->trueColors() && i < 3; ++i)
            coloredCorners.emplace_back(vertices[indices[i]], vertexData()->trueColors()[indices[i]]);
    }

    /// Takes the arcs of constant width that reach it whole, when `takesWideArcs` says so, as a renderer may.
    bool ellipArcProc(const OdGeEllipArc3d&, double width) override
    {
        // Returning false declines the arc, which then arrives broken down into simpler geometry.
        if (takesWideArcs)
            wideArcs.push_back(width);
        return takesWideArcs;
    }

    // Adds up every stroke, so an edge that two faces send is counted twice.
    double Length() const
    {
        double length = 0.0;
        for (const Stroke& stroke : strokes)
            for (std::size_t i = 1; i < stroke.points.size(); ++i)
                length += stroke.points[i].distanceTo(stroke.points[i - 1]);
        return length;
    }

    // Half the cross product's length holds in any plane and for either winding. Overlapping
    // triangles add up and don't cancel.
    double Area() const
    {
        double area = 0.0;
        for (const auto& [a, b, c] : triangles)
            area += (b - a).crossProduct(c - a).length() / 2;
        return area;
    }

    // Looks along z and ignores height. A point is inside a triangle when it is on the same side
    // of its three edges, whichever way the triangle winds.
    bool Covers(const OdGePoint3d& point) const
    {
        const auto side = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
            return (to - from).crossProduct(point - from).z >= 0;
        };
        return std::ranges::any_of(triangles, [&](const auto& t) {
            return side(t[0], t[1]) == side(t[1], t[2]) && side(t[1], t[2]) == side(t[2], t[0]);
        });
    }

    // With nothing collected the box stays invalid, which tests use to show that nothing was
    // drawn. Wide arcs are left out, as only their widths are kept.
    OdGeExtents3d Extents() const
    {
        OdGeExtents3d box;
        for (const Stroke& stroke : strokes)
            for (const OdGePoint3d& point : stroke.points)
                box.addPoint(point);
        for (const auto& triangle : triangles)
            for (const OdGePoint3d& point : triangle)
                box.addPoint(point);
        return box;
    }

    /// Where each stroke starts and ends along x, rounded to a millionth.
    std::vector<std::pair<double, double>> SpansInX() const
    {
        // Rounding lets spans be compared with plain equality. They keep the order and direction
        // of the strokes, so the first value may be the larger.
        const auto rounded = [](double x) { return std::round(x * 1e6) / 1e6; };
        std::vector<std::pair<double, double>> spans;
        for (const Stroke& stroke : strokes)
            spans.emplace_back(rounded(stroke.points.front().x), rounded(stroke.points.back().x));
        return spans;
    }

    // Off again at the start of each pass, so a draw that wants wide arcs sets it itself.
    bool takesWideArcs = false;
    /// The widths of the wide arcs taken.
    std::vector<double> wideArcs;
    std::vector<Stroke> strokes;
    std::vector<std::array<OdGePoint3d, 3>> triangles;
    // Stays empty for triangles without true colours.
    std::vector<std::pair<OdGePoint3d, OdCmEntityColor>> coloredCorners;
};

class Vectorizer : public OdGiBaseVectorizer
{
public:
    static constexpr double kPixelsPerUnit = 50.0;
    // Half a pixel, 0.01 units: the scale of error that tests of curved shapes have to allow.
    static constexpr double kDeviation = 0.5 / kPixelsPerUnit;

    // The same density at every point, so curves are sampled alike wherever they lie.
    void getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& density, bool) const override
    {
        density = {kPixelsPerUnit, kPixelsPerUnit};
    }
    int giRenderMode() const override { return mode; }

    // Survives from pass to pass, unlike the collector's settings.
    OdDb::RenderMode mode = OdDb::k2DOptimized;
};

/// A drawing, and a vectorizer that draws it into a collector.
class GiFixture : public DatabaseFixture
{
protected:
    using Spans = std::vector<std::pair<double, double>>;

    GiFixture()
    {
        // The links made here last for the whole test: Pass assigns a new value to the collector,
        // but the object that the output points to stays the same.
        m_context->setDatabase(m_db);
        m_vectorizer.setContext(m_context);
        m_vectorizer.output().setDestGeometry(m_collector);
    }

    /// One pass, in which `draw` uses the vectorizer directly.
    const Collector& Pass(const std::function<void(OdGiBaseVectorizer&)>& draw)
    {
        // The assignment resets the base class too, so the draw context has to be set after it and
        // before the view begins.
        m_collector = {};
        m_collector.setDrawContext(&m_vectorizer);
        m_vectorizer.beginViewVectorization();
        draw(m_vectorizer);
        m_vectorizer.endViewVectorization();
        return m_collector;
    }

    const Collector& DrawModel()
    {
        return Pass([&](OdGiBaseVectorizer& vectorizer) { vectorizer.draw(m_modelSpaceId.openObject()); });
    }

    OdDbObjectId AddBlock(const OdString& name)
    {
        return AddRecord<OdDbBlockTableRecord>(m_db->getBlockTableId(), name);
    }

    static OdSmartPtr<OdDbBlockReference> Insert(OdDbObjectId blockId, OdDbObjectId ownerId)
    {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(blockId);
        // Append gives back an id, through which the reference is opened again so that the caller
        // can go on changing it.
        return Edit<OdDbBlockReference>(Append(ownerId, reference));
    }

    OdGiContextForDbDatabasePtr m_context = OdGiContextForDbDatabase::createObject();
    Vectorizer m_vectorizer;
    Collector m_collector;
};
} // namespace GiTest
