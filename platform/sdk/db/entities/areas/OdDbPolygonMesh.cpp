/*
 * Keeps a grid of rows and columns over vertices held by the base class, which also holds one
 * marker per cell. Drawing passes the grid on whole, while faceList spells the cells out as loops
 * of vertex indices, which the base class uses for snapping. Edge markers and loops both count the
 * cells row by row.
 */
#include "sdk/db/entities/areas/OdDbPolygonMesh.h"

#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity, "POLYLINE")

void OdDbPolygonMesh::setMesh(int rows, int columns, const OdGePoint3dArray& vertices)
{
    if (rows < 2 || columns < 2 || OdInt64(rows) * columns != std::ssize(vertices))
        throw OdError(eInvalidInput);
    setVertices(vertices, (rows - 1) * (columns - 1));
    m_rows = rows;
    m_columns = columns;
}

void OdDbPolygonMesh::drawFaces(OdGiWorldGeometry& geometry, const OdGiFaceData& faces,
                                const OdGiVertexData* vertexData) const
{
    // An edge is picked as a face next to it, so that the faces can be told apart in a wireframe too.
    std::vector<OdGsMarker> markers;
    // The last row and column have no face beyond them, so they take the one before: with 3 rows
    // and 4 columns, the edge at row 2, column 1 gets face 1 * 3 + 1 = 4, counted from 0.
    const auto mark = [&](int row, int column) {
        markers.push_back(kFirstMarker + std::min(row, m_rows - 2) * (m_columns - 1) + std::min(column, m_columns - 2));
    };
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column + 1 < m_columns; ++column)
            mark(row, column);
    for (int column = 0; column < m_columns; ++column)
        for (int row = 0; row + 1 < m_rows; ++row)
            mark(row, column);

    OdGiEdgeData edges;
    edges.setSelectionMarkers(markers.data());
    geometry.mesh(m_rows, m_columns, vertices().getPtr(), &edges, &faces, vertexData);
}

OdInt32Array OdDbPolygonMesh::faceList() const
{
    constexpr OdInt32 kCorners = 4;
    OdInt32Array faces;
    // Goes around each cell: with 3 columns the first face is 4, 0, 1, 4, 3.
    for (int row = 0; row + 1 < m_rows; ++row)
        for (int corner = row * m_columns; corner + 1 < (row + 1) * m_columns; ++corner)
            faces.insert(faces.end(), {kCorners, corner, corner + 1, corner + m_columns + 1, corner + m_columns});
    return faces;
}
