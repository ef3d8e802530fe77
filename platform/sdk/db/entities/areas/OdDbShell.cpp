/*
 * Draws, measures, transforms and snaps to faces over shared vertices, leaving the form of the
 * faces to the derived class through drawFaces and faceList. A derived class checks its input and
 * then calls setVertices, which fixes the number of faces and so the markers. Colours and normals
 * are set after the geometry, since new geometry clears them. The shell keeps its face list as
 * given, once countFaces has accepted it.
 */
#include "sdk/db/entities/areas/OdDbShell.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/gi/OdGiWorldDraw.h"

#include <numeric>

ODDB_DEFINE_MEMBERS(OdDbShell, OdDbEntity, "SHELL")

namespace
{
constexpr OdInt64 kMinLoopSize = 3;

/// Throws eInvalidInput unless every loop is whole and names only vertices that exist.
unsigned countFaces(const OdInt32Array& faceList, OdInt64 vertexCount)
{
    unsigned faces = 0;
    for (auto entry = faceList.begin(); entry != faceList.end();)
    {
        const OdInt64 count = *entry++;
        // Taken in 64 bits, where even the lowest 32-bit count has an absolute value.
        const OdInt64 size = std::abs(count);
        faces += count > 0;
        // No face yet means that the list starts with a hole. The size is compared with the
        // entries left before the indices are read, so a count of 9 with 4 entries left never runs
        // past the end.
        if (faces == 0 || size < kMinLoopSize || size > faceList.end() - entry ||
            !std::all_of(entry, entry + size, [&](OdInt32 index) { return index >= 0 && index < vertexCount; }))
            throw OdError(eInvalidInput);
        entry += size;
    }
    return faces;
}
} // namespace

void OdDbFacetedEntity::setVertices(const OdGePoint3dArray& vertices, unsigned faceCount)
{
    modify(m_vertices, vertices);
    // Their counts matched the old vertices and may not match the new ones.
    m_colors.clear();
    m_normals.clear();
    m_faceMarkers.resize(faceCount);
    std::iota(m_faceMarkers.begin(), m_faceMarkers.end(), kFirstMarker);
}

void OdDbFacetedEntity::setVertexColors(const OdArray<OdCmEntityColor>& colors)
{
    if (!colors.isEmpty() && colors.size() != m_vertices.size())
        throw OdError(eInvalidInput);
    modify(m_colors, colors);
}

void OdDbFacetedEntity::setVertexNormals(const OdArray<OdGeVector3d>& normals)
{
    if (!normals.isEmpty() && normals.size() != m_vertices.size())
        throw OdError(eInvalidInput);
    modify(m_normals, normals);
}

bool OdDbFacetedEntity::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (m_faceMarkers.empty())
        return true;
    OdGiFaceData faces;
    faces.setSelectionMarkers(m_faceMarkers.data());
    OdGiVertexData vertices;
    vertices.setTrueColors(m_colors.isEmpty() ? nullptr : m_colors.getPtr());
    vertices.setNormals(m_normals.isEmpty() ? nullptr : m_normals.getPtr());

    if (m_filled)
        draw->subEntityTraits().setFillType(kOdGiFillAlways);
    drawFaces(beginPiece(draw), faces, vertices.trueColors() || vertices.normals() ? &vertices : nullptr);
    return true;
}

OdResult OdDbFacetedEntity::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdDbDrawHelpers::extentsOf(m_vertices);
    return statusOf(extents);
}

OdResult OdDbFacetedEntity::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (OdGePoint3d& vertex : m_vertices)
        vertex = xform * vertex;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling: when
    // x is doubled, a normal along (1, 1, 0) turns towards (0.5, 1, 0), not (2, 1, 0).
    const OdGeMatrix3d forNormals = xform.inverse().transpose();
    for (OdGeVector3d& normal : m_normals)
        normal = (forNormals * normal).normal();
    return eOk;
}

void OdDbFacetedEntity::collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const
{
    const OdInt32Array loops = faceList();
    OdGsMarker face = 0;
    for (auto entry = loops.begin(); entry != loops.end();)
    {
        // A hole has a negative count and keeps the number of its face: in 4, 0, 1, 2, 3, -3, 4,
        // 5, 6 both loops belong to face 1.
        face += *entry > 0;
        OdGePoint3dArray loop(std::abs(*entry++));
        for (OdGePoint3d& corner : loop)
            corner = m_vertices[*entry++];
        if (query.includes(face))
            query.snapToPath(loop, true, points);
    }
}

void OdDbShell::setShell(const OdGePoint3dArray& vertices, const OdInt32Array& faceList)
{
    // The list is checked before setVertices runs, so a malformed one leaves the shell as it was.
    setVertices(vertices, countFaces(faceList, vertices.length()));
    m_faceList = faceList;
}

void OdDbShell::drawFaces(OdGiWorldGeometry& geometry, const OdGiFaceData& faces,
                          const OdGiVertexData* vertexData) const
{
    geometry.shell(vertices().length(), vertices().getPtr(), m_faceList.length(), m_faceList.getPtr(), nullptr, &faces,
                   vertexData);
}
