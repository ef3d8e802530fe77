#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"

#include <vector>

class OdGiFaceData;
class OdGiVertexData;
class OdGiWorldGeometry;

/// What shells and meshes share: vertices with optional colours and normals, and faces that are the subentities.
/// Only an implementation base.
class OdDbFacetedEntity : public OdDbDrawnEntity
{
public:
    const OdGePoint3dArray& vertices() const { return m_vertices; }
    /// One for each vertex, or none; another count throws eInvalidInput. New geometry drops them.
    void setVertexColors(const OdArray<OdCmEntityColor>& colors);
    void setVertexNormals(const OdArray<OdGeVector3d>& normals);
    /// Whether the faces are filled in wireframe views too.
    void setFilled(bool filled) { modify(m_filled, filled); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    void setVertices(const OdGePoint3dArray& vertices, unsigned faceCount);
    virtual void drawFaces(OdGiWorldGeometry& geometry, const OdGiFaceData& faces,
                           const OdGiVertexData* vertices) const = 0;
    /// The loops of every face in order, as a shell's face list.
    virtual OdInt32Array faceList() const = 0;

    unsigned numSubentities() const override { return static_cast<unsigned>(m_faceMarkers.size()); }
    OdDb::SubentType subentityType() const override { return OdDb::kFaceSubentType; }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

private:
    OdGePoint3dArray m_vertices;
    OdArray<OdCmEntityColor> m_colors;
    OdArray<OdGeVector3d> m_normals;
    std::vector<OdGsMarker> m_faceMarkers;
    bool m_filled = false;
};

/// Flat faces, possibly concave and with holes, over shared vertices.
class OdDbShell : public OdDbFacetedEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbShell);

    /// Each loop of the face list is a count followed by as many vertex indices; a negative count makes it a hole
    /// in the face before it. Throws eInvalidInput for a malformed list.
    void setShell(const OdGePoint3dArray& vertices, const OdInt32Array& faceList);

protected:
    void drawFaces(OdGiWorldGeometry& geometry, const OdGiFaceData& faces,
                   const OdGiVertexData* vertices) const override;
    OdInt32Array faceList() const override { return m_faceList; }

private:
    OdInt32Array m_faceList;
};
using OdDbShellPtr = OdSmartPtr<OdDbShell>;
