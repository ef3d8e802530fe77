#pragma once

#include "sdk/db/entities/areas/OdDbShell.h"

/// A grid of four-sided faces.
class OdDbPolygonMesh : public OdDbFacetedEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbPolygonMesh);

    /// Vertices are given row by row. Throws eInvalidInput unless they make a grid of at least 2 by 2.
    void setMesh(int rows, int columns, const OdGePoint3dArray& vertices);

protected:
    void drawFaces(OdGiWorldGeometry& geometry, const OdGiFaceData& faces,
                   const OdGiVertexData* vertices) const override;
    OdInt32Array faceList() const override;

private:
    int m_rows = 0;
    int m_columns = 0;
};
using OdDbPolygonMeshPtr = OdSmartPtr<OdDbPolygonMesh>;
