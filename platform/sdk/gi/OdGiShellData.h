/// Optional attributes of the edges, faces and vertices of a mesh or shell. The records only point to arrays,
/// which the caller keeps alive for the call; a null array means that the attribute is not given.
#pragma once

#include "sdk/rx/OdTypes.h"

class OdCmEntityColor;
class OdDbStub;
class OdGeVector3d;

enum OdGiVisibility : OdUInt8
{
    kOdGiInvisible = 0,
    kOdGiVisible = 1,
    kOdGiSilhouette = 2,
};

enum OdGiOrientationType
{
    kOdGiCounterClockwise = -1,
    kOdGiNoOrientation = 0,
    kOdGiClockwise = 1,
};

/// A shell's edges count loop by loop, each leaving its vertex; a mesh's along the rows, then along the columns.
class OdGiEdgeData
{
public:
    const OdUInt16* colors() const { return m_colors; }
    void setColors(const OdUInt16* colors) { m_colors = colors; }
    const OdCmEntityColor* trueColors() const { return m_trueColors; }
    void setTrueColors(const OdCmEntityColor* trueColors) { m_trueColors = trueColors; }
    OdDbStub* const* layerIds() const { return m_layerIds; }
    void setLayers(OdDbStub* const* layerIds) { m_layerIds = layerIds; }
    OdDbStub* const* linetypeIds() const { return m_linetypeIds; }
    void setLinetypes(OdDbStub* const* linetypeIds) { m_linetypeIds = linetypeIds; }
    const OdGsMarker* selectionMarkers() const { return m_selectionMarkers; }
    void setSelectionMarkers(const OdGsMarker* selectionMarkers) { m_selectionMarkers = selectionMarkers; }
    const OdUInt8* visibility() const { return m_visibility; }
    void setVisibility(const OdUInt8* visibility) { m_visibility = visibility; }

private:
    const OdUInt16* m_colors = nullptr;
    const OdCmEntityColor* m_trueColors = nullptr;
    OdDbStub* const* m_layerIds = nullptr;
    OdDbStub* const* m_linetypeIds = nullptr;
    const OdGsMarker* m_selectionMarkers = nullptr;
    const OdUInt8* m_visibility = nullptr;
};

/// One entry for each face; holes have none.
class OdGiFaceData
{
public:
    const OdUInt16* colors() const { return m_colors; }
    void setColors(const OdUInt16* colors) { m_colors = colors; }
    const OdCmEntityColor* trueColors() const { return m_trueColors; }
    void setTrueColors(const OdCmEntityColor* trueColors) { m_trueColors = trueColors; }
    OdDbStub* const* layerIds() const { return m_layerIds; }
    void setLayers(OdDbStub* const* layerIds) { m_layerIds = layerIds; }
    const OdGsMarker* selectionMarkers() const { return m_selectionMarkers; }
    void setSelectionMarkers(const OdGsMarker* selectionMarkers) { m_selectionMarkers = selectionMarkers; }
    const OdUInt8* visibility() const { return m_visibility; }
    void setVisibility(const OdUInt8* visibility) { m_visibility = visibility; }
    const OdGeVector3d* normals() const { return m_normals; }
    void setNormals(const OdGeVector3d* normals) { m_normals = normals; }

private:
    const OdUInt16* m_colors = nullptr;
    const OdCmEntityColor* m_trueColors = nullptr;
    OdDbStub* const* m_layerIds = nullptr;
    const OdGsMarker* m_selectionMarkers = nullptr;
    const OdUInt8* m_visibility = nullptr;
    const OdGeVector3d* m_normals = nullptr;
};

/// One entry for each vertex.
class OdGiVertexData
{
public:
    const OdCmEntityColor* trueColors() const { return m_trueColors; }
    void setTrueColors(const OdCmEntityColor* trueColors) { m_trueColors = trueColors; }
    const OdGeVector3d* normals() const { return m_normals; }
    void setNormals(const OdGeVector3d* normals) { m_normals = normals; }
    OdGiOrientationType orientationFlag() const { return m_orientation; }
    void setOrientationFlag(OdGiOrientationType orientation) { m_orientation = orientation; }

private:
    const OdCmEntityColor* m_trueColors = nullptr;
    const OdGeVector3d* m_normals = nullptr;
    OdGiOrientationType m_orientation = kOdGiNoOrientation;
};
