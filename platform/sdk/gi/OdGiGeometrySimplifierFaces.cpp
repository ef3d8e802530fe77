/// Meshes, shells and filled polygons.
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGeTess.h"
#include "sdk/gi/OdGiGeometrySimplifier.h"
#include "sdk/gi/OdGiTraitsOverride.h"
#include "sdk/gi/conveyor/OdGiPrimitives.h"

#include <QScopedValueRollback>
#include <QVarLengthArray>

#include <numeric>

namespace
{
// Breaks meshes, shells and filled polygons into triangles and edge lines. `meshProc` and
// `shellProc` put the vertices in `m_shell`, which the index-based operations read, then generate
// faces when filling is on and wires when `drawsWires` agrees. Faces pass through `meshFaceOut` or
// `shellFaceOut` to `triangleOut`, which hands three points to `polygonOut`. There a polygon
// becomes a shell of one face, unless it is already such a triangle, which ends as an outline.
// Triangles with corners that the shell lacks gather in `m_crossedFaces` and are sent once the
// shell's own faces and wires are done.
constexpr OdInt32 kTriangle = 3;
/// Loops up to this size need no allocation.
constexpr int kSmallLoop = 32;

// A face is a count followed by that many indices, and a negative count adds a hole to the face
// before it, so the first count must not be negative. `areIndicesValid` has to be read last, since
// the walk over the loops sets it.
bool isWellFormed(OdInt32 vertexCount, OdInt32 faceListSize, const OdInt32* faceList)
{
    bool areIndicesValid = true;
    const auto check = [&](std::span<const OdInt32> loop, bool) {
        areIndicesValid &= std::ranges::all_of(loop, [&](OdInt32 index) { return index >= 0 && index < vertexCount; });
    };
    return faceListSize > 0 && faceList[0] >= 0 && odgiForEachLoop(faceListSize, faceList, check) && areIndicesValid;
}

// Normals are counted by face, holes not included. Null means that the face brings no normal of
// its own.
const OdGeVector3d* faceNormal(const OdGiFaceData* faceData, OdInt32 face)
{
    return faceData && faceData->normals() ? faceData->normals() + face : nullptr;
}

/// A face laid flat, with its vertices numbered anew in the order of its loops.
struct FlatFace
{
    // The list {3, 7, 2, 9} gives `loops` {3, 0, 1, 2} and `shellIndices` {7, 2, 9}. A hole's
    // count is stored as a positive number too.
    FlatFace(const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList)
    {
        odgiForEachLoop(faceListSize, faceList, [&](std::span<const OdInt32> loop, bool) {
            loops.append(OdInt32(loop.size()));
            for (const OdInt32 index : loop)
            {
                // The size before the append is the new number of this corner, so this line must
                // precede the next one.
                loops.append(shellIndices.size());
                shellIndices.append(index);
                corners.append(vertices[index]);
            }
        });
        // The outer loop comes first in `corners`, so its count is enough to keep the holes out of
        // the normal.
        const OdGeVector3d normal = findNormal(faceList[0]);
        xAxis = normal.perpVector();
        yAxis = normal.crossProduct(xAxis);
        for (const OdGePoint3d& corner : corners)
            points.append({xAxis.dotProduct(corner - corners[0]), yAxis.dotProduct(corner - corners[0])});
    }

    /// Either of the two normals. Areas are added whichever way they turn, since the lobes of a loop that cuts itself
    /// would cancel out.
    OdGeVector3d findNormal(OdInt32 outerCount) const
    {
        OdGeVector3d sum;
        // A fan of triangles around corner 0, each giving twice its area as a vector.
        for (OdInt32 i = 1; i + 1 < outerCount; ++i)
        {
            const OdGeVector3d area = (corners[i] - corners[0]).crossProduct(corners[i + 1] - corners[0]);
            // The loop (0,0), (2,2), (2,0), (0,2) crosses itself and gives -4 and then +4 along z.
            // Turning the second one round makes the sum -8 instead of 0.
            sum += area.dotProduct(sum) < 0 ? -area : area;
        }
        // With no area at all, as when the corners lie on one line, the z axis stands in, so that
        // the face still gets two axes.
        return sum.lengthSqrd() > 0 ? sum.normal() : OdGeVector3d::kZAxis;
    }

    // Undoes the flattening, but lands in the plane through corner 0. A corner of a face that is
    // not quite flat would not come back to its own place, so this serves only for added points.
    OdGePoint3d lift(const OdGePoint2d& point) const { return corners[0] + xAxis * point.x + yAxis * point.y; }
    std::span<const OdGePoint2d> span() const { return {points.data(), std::size_t(points.size())}; }

    QVarLengthArray<OdInt32, kSmallLoop> shellIndices;
    QVarLengthArray<OdInt32, kSmallLoop> loops;
    QVarLengthArray<OdGePoint3d, kSmallLoop> corners;
    QVarLengthArray<OdGePoint2d, kSmallLoop> points;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
};

// Reads all `kMaxSources` slots, so even a slot without weight must hold a valid index into
// `colors`.
OdCmEntityColor blendColors(std::span<const OdCmEntityColor> colors, const OdGeTess::Triangulation::Blend& blend)
{
    double red = 0.0, green = 0.0, blue = 0.0;
    for (std::size_t i = 0; i < blend.kMaxSources; ++i)
    {
        const OdCmEntityColor& source = colors[std::size_t(blend.sources[i])];
        red += blend.weights[i] * source.red();
        green += blend.weights[i] * source.green();
        blue += blend.weights[i] * source.blue();
    }
    // Clamped before narrowing, because 256 would wrap round to 0 in eight bits.
    const auto channel = [](double value) { return std::uint8_t(std::clamp(std::lround(value), 0L, 255L)); };
    return {channel(red), channel(green), channel(blue)};
}

OdGeVector3d blendNormals(std::span<const OdGeVector3d> normals, const OdGeTess::Triangulation::Blend& blend)
{
    OdGeVector3d sum;
    for (std::size_t i = 0; i < blend.kMaxSources; ++i)
        sum += normals[std::size_t(blend.sources[i])] * blend.weights[i];
    // Opposed normals can cancel out, and a zero vector has no direction; the first source's
    // normal is used then.
    return sum.lengthSqrd() > 0.0 ? sum.normal() : normals[std::size_t(blend.sources[0])];
}

/// Appends the values at the given corners, in the numbering of the face's triangulation: first the face's own
/// corners, which take the shell's values, then the points that the triangulation added, which blend their sources.
template <class Value, class Blend>
void keepValuesOfCorners(const Value* shellValues, std::span<const OdInt32> shellIndices,
                         const OdGeTess::Triangulation& triangulation, std::span<const OdInt32> corners, Blend blend,
                         std::vector<Value>& kept)
{
    std::vector<Value> values;
    values.reserve(shellIndices.size() + triangulation.addedBlends.size());
    for (const OdInt32 index : shellIndices)
        values.push_back(shellValues[index]);
    // `values` grows as it is read, so a blend can draw on the face's corners and on points added
    // before it, but not on later ones.
    for (const OdGeTess::Triangulation::Blend& sources : triangulation.addedBlends)
        values.push_back(blend(values, sources));
    for (const OdInt32 corner : corners)
        kept.push_back(values[std::size_t(corner)]);
}
} // namespace

// Unfilled geometry needs its wires to be seen at all. Filled geometry gets them only in the modes
// that show edges, and not when its draw flags mark it as a filled area. Without a context
// everything is filled, so there are no wires.
bool OdGiGeometrySimplifier::drawsWires() const
{
    if (!fillMode())
        return true;
    const bool showsEdges = m_renderMode == OdDb::kHiddenLine || m_renderMode >= OdDb::kFlatShadedWithWireframe;
    constexpr OdUInt32 kAreaFlags = OdGiSubEntityTraits::kDrawPolygonFill | OdGiSubEntityTraits::kDrawGradientFill;
    return showsEdges && m_drawContext && !(m_drawContext->effectiveTraits().drawFlags() & kAreaFlags);
}

void OdGiGeometrySimplifier::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                      const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                      const OdGiVertexData* vertexData)
{
    // A single row or column passes: it has no faces, but its wires can still be drawn.
    if (rows < 1 || columns < 1)
        return;
    // Puts back the previous shell on leaving, so a mesh sent while another shell is being
    // processed leaves that one's indices valid.
    const QScopedValueRollback shell(m_shell, Shell{vertices, rows * columns, vertexData});
    if (fillMode())
        generateMeshFaces(rows, columns, faceData);
    if (drawsWires())
        generateMeshWires(rows, columns, edgeData, faceData);
}

void OdGiGeometrySimplifier::shellProc(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                       const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                       const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
    // One bad index or count drops the whole shell, because the steps below read the list and the
    // vertices without further checks.
    if (!isWellFormed(vertexCount, faceListSize, faceList))
        return;
    const QScopedValueRollback shell(m_shell, Shell{vertices, vertexCount, vertexData});
    if (fillMode())
        generateShellFaces(faceListSize, faceList, edgeData, faceData);
    if (drawsWires())
        generateShellWires(faceListSize, faceList, edgeData, faceData);
    // Has to come after the faces, which fill `m_crossedFaces`, and before `m_shell` is put back,
    // since the orientation flag is read from it.
    drawCrossedFaces(faceData);
}

void OdGiGeometrySimplifier::drawCrossedFaces(const OdGiFaceData* faceData)
{
    if (m_crossedFaces.corners.empty())
        return;
    // Taken first, since the triangles go through a shell of their own.
    CrossedFaces crossed = std::exchange(m_crossedFaces, {});
    // Triangles that came from no face of the shell take no face's traits.
    constexpr OdInt32 kNoFace = -1;
    // Makes every corner belong to a run. If the first recorded run starts at corner 6, the one
    // inserted here covers corners 0 to 5.
    if (crossed.runs.empty() || crossed.runs.front().firstCorner > 0)
        crossed.runs.insert(crossed.runs.begin(), {kNoFace, 0});
    OdGiVertexData vertexData;
    if (m_shell.vertexData)
        vertexData.setOrientationFlag(m_shell.vertexData->orientationFlag());
    for (std::size_t run = 0; run < crossed.runs.size(); ++run)
    {
        const std::size_t first = crossed.runs[run].firstCorner;
        const std::size_t end =
            run + 1 < crossed.runs.size() ? crossed.runs[run + 1].firstCorner : crossed.corners.size();
        OdGiTraitsOverride traits(m_drawContext);
        if (crossed.runs[run].face != kNoFace)
            traits.applyFace(faceData, crossed.runs[run].face);
        // Colours and normals run parallel to the corners, so they are moved on by the same offset
        // as the corners sent below.
        vertexData.setTrueColors(crossed.colors.empty() ? nullptr : crossed.colors.data() + first);
        vertexData.setNormals(crossed.normals.empty() ? nullptr : crossed.normals.data() + first);
        odgiSendFaces(*this, std::span(crossed.corners).subspan(first, end - first), kTriangle, &vertexData);
    }
}

void OdGiGeometrySimplifier::generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* faceData)
{
    OdGiTraitsOverride traits(m_drawContext);
    OdInt32 face = 0;
    for (OdInt32 row = 0; row + 1 < rows; ++row)
    {
        // `face` advances even when a face is not drawn, which keeps it in step with the face
        // data.
        for (OdInt32 column = 0; column + 1 < columns; ++column, ++face)
        {
            // In a mesh of 3 rows and 4 columns, row 1 and column 2 give `first` 6, the corners 6,
            // 7, 10, 11 and face 5.
            const OdInt32 first = row * columns + column;
            const OdInt32 corners[] = {first, first + 1, first + columns, first + columns + 1};
            if (traits.applyFace(faceData, face))
                meshFaceOut(corners, faceNormal(faceData, face));
        }
    }
}

void OdGiGeometrySimplifier::generateMeshWires(OdInt32 rows, OdInt32 columns, const OdGiEdgeData* edgeData,
                                               const OdGiFaceData*)
{
    OdGiTraitsOverride traits(m_drawContext);
    OdInt32 edge = 0;
    // Edges are numbered along all rows first, then along all columns. With 3 rows and 4 columns,
    // 0 to 8 lie in the rows and 9 to 16 in the columns.
    const auto drawLine = [&](OdInt32 first, OdInt32 step, OdInt32 count) {
        QVarLengthArray<OdInt32, kSmallLoop> line;
        for (OdInt32 i = 0; i < count; ++i)
            line.append(first + i * step);
        // Without edge data no edge differs from the next, so the whole line goes out as one
        // polyline.
        if (!edgeData && count > 1)
            polylineOut(count, line.data());
        for (OdInt32 i = 0; edgeData && i + 1 < count; ++i)
            if (traits.applyEdge(edgeData, edge++))
                polylineOut(2, line.data() + i);
    };
    for (OdInt32 row = 0; row < rows; ++row)
        drawLine(row * columns, 1, columns);
    for (OdInt32 column = 0; column < columns; ++column)
        drawLine(column, columns, rows);
}

void OdGiGeometrySimplifier::generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData*,
                                                const OdGiFaceData* faceData)
{
    OdGiTraitsOverride traits(m_drawContext);
    for (OdInt32 start = 0, face = 0; start < faceListSize; ++face)
    {
        // Steps over the outer loop, then over each hole. In {4, 0, 1, 2, 3, -3, 4, 5, 6} `end` is
        // first 5, and the -3 found there moves it on by 4 to 9.
        OdInt32 end = start + faceList[start] + 1;
        while (end < faceListSize && faceList[end] < 0)
            end += 1 - faceList[end];
        // A face with fewer than three corners is skipped but still counted.
        if (faceList[start] >= kTriangle && traits.applyFace(faceData, face))
        {
            const std::size_t crossedCorners = m_crossedFaces.corners.size();
            shellFaceOut(end - start, faceList + start, faceNormal(faceData, face));
            // The run starts at the size noted before the call, so it covers just the corners that
            // this face added.
            if (m_crossedFaces.corners.size() > crossedCorners)
                m_crossedFaces.runs.push_back({face, crossedCorners});
        }
        start = end;
    }
}

void OdGiGeometrySimplifier::generateShellWires(OdInt32 faceListSize, const OdInt32* faceList,
                                                const OdGiEdgeData* edgeData, const OdGiFaceData* faceData)
{
    OdGiTraitsOverride traits(m_drawContext);
    OdInt32 edge = 0;
    OdInt32 face = -1;
    odgiForEachLoop(faceListSize, faceList, [&](std::span<const OdInt32> loop, bool isHole) {
        // Starting from -1, the first outer loop becomes face 0, and a hole keeps the number of
        // the face it belongs to.
        face += isHole ? 0 : 1;
        if (loop.empty())
            return;
        QVarLengthArray<OdInt32, kSmallLoop> closed(loop.begin(), loop.end());
        // Repeating the first corner closes the loop and also supplies the second end of its last
        // edge.
        closed.append(loop.front());
        if (!edgeData && traits.applyFace(faceData, face))
            polylineOut(closed.size(), closed.data());
        for (std::size_t i = 0; edgeData && i < loop.size(); ++i)
            if (traits.applyEdge(edgeData, edge++))
                polylineOut(2, closed.data() + i);
    });
}

// The indices mean something only while `meshProc` or `shellProc` has its vertices in `m_shell`.
void OdGiGeometrySimplifier::polylineOut(OdInt32 count, const OdInt32* vertexIndices)
{
    QVarLengthArray<OdGePoint3d, kSmallLoop> points;
    for (OdInt32 i = 0; i < count; ++i)
        points.append(m_shell.vertices[vertexIndices[i]]);
    polylineOut(count, points.data());
}

void OdGiGeometrySimplifier::polygonOut(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal)
{
    // A triangle that comes back here has found nobody to fill it.
    if (m_isInTriangle)
        return outline(count, points);

    // Four points give the list {4, 0, 1, 2, 3}. The one normal can serve as the array of face
    // normals because there is just one face.
    QVarLengthArray<OdInt32, kSmallLoop> faceList(count + 1);
    std::iota(faceList.begin() + 1, faceList.end(), 0);
    faceList[0] = count;
    OdGiFaceData faceData;
    faceData.setNormals(normal);
    shellProc(count, points, faceList.size(), faceList.data(), nullptr, &faceData);
}

void OdGiGeometrySimplifier::meshFaceOut(const OdInt32* faceList, const OdGeVector3d* normal)
{
    // Starts from the opposite corner so that both halves turn the same way: 6, 7, 10, 11 gives
    // the triangles 6, 7, 10 and 11, 10, 7.
    const OdInt32 second[] = {faceList[3], faceList[2], faceList[1]};
    triangleOut(faceList, normal);
    triangleOut(second, normal);
}

void OdGiGeometrySimplifier::shellFaceOut(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal)
{
    // The count and three indices make four entries; a hole would make the list longer.
    if (faceListSize == kTriangle + 1)
        triangleOut(faceList + 1, normal);
    else
        triangulateFace(faceListSize, faceList, normal);
}

void OdGiGeometrySimplifier::triangulateFace(OdInt32 faceListSize, const OdInt32* faceList, const OdGeVector3d* normal)
{
    const FlatFace face(m_shell.vertices, faceListSize, faceList);
    const auto drawTriangle = [&](OdInt32 a, OdInt32 b, OdInt32 c) {
        const OdInt32 indices[] = {face.shellIndices[a], face.shellIndices[b], face.shellIndices[c]};
        triangleOut(indices, normal);
    };

    const OdInt32 count = face.points.size();
    // `count` includes the corners of holes, so it equals the outer count only when there are
    // none. A convex loop can then be fanned from corner 0, five corners giving three triangles.
    if (count == faceList[0] && OdGeTess::isConvex(face.span()))
    {
        for (OdInt32 i = 1; i + 1 < count; ++i)
            drawTriangle(0, i, i + 1);
        return;
    }

    const OdGeTess::Triangulation result =
        OdGeTess::triangulate(face.span(), {face.loops.data(), std::size_t(face.loops.size())});
    std::vector<OdInt32> crossed;
    for (std::size_t i = 0; i < result.indices.size(); i += kTriangle)
    {
        const auto triangle = std::span(result.indices).subspan(i, kTriangle);
        // Numbers from `count` up are points added by the triangulation. They have no index in the
        // shell, so a triangle that uses one cannot go through `triangleOut`.
        if (std::ranges::max(triangle) < count)
            drawTriangle(triangle[0], triangle[1], triangle[2]);
        else
            crossed.insert(crossed.end(), triangle.begin(), triangle.end());
    }
    if (crossed.empty())
        return;

    for (const OdInt32 index : crossed)
        m_crossedFaces.corners.push_back(index < count ? face.corners[index]
                                                       : face.lift(result.addedPoints[std::size_t(index - count)]));
    const std::span<const OdInt32> shellIndices(face.shellIndices.data(), std::size_t(count));
    const OdGiVertexData* data = m_shell.vertexData;
    // The vertex data stays the same for all faces of a shell, so the kept colours are either
    // absent or match the corners one for one, as do the normals.
    if (data && data->trueColors())
        keepValuesOfCorners(data->trueColors(), shellIndices, result, crossed, blendColors, m_crossedFaces.colors);
    if (data && data->normals())
        keepValuesOfCorners(data->normals(), shellIndices, result, crossed, blendNormals, m_crossedFaces.normals);
}

void OdGiGeometrySimplifier::triangleOut(const OdInt32* vertexIndices, const OdGeVector3d* normal)
{
    const OdGePoint3d* vertices = m_shell.vertices;
    const OdGePoint3d corners[] = {vertices[vertexIndices[0]], vertices[vertexIndices[1]], vertices[vertexIndices[2]]};
    // While this is set, the base `polygonOut` draws an outline; without it, the triangle would
    // become a shell again and return here endlessly.
    const QScopedValueRollback inTriangle(m_isInTriangle, true);
    polygonOut(kTriangle, corners, normal);
}
