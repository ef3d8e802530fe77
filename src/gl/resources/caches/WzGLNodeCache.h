#pragma once

#include "gl/resources/caches/WzGLElementsCache.h"
#include "sdk/rx/OdRxObject.h"

class OdGiEdgeData;
class OdGiFaceData;

/// A shell that is drawn again and again, triangulated once for one graphics model.
/// Lives in the cache slot of the shell's record, where the vectorizer's hook puts it.
class WZRENDER_EXPORT CWzGLNodeCache : public OdRxObject
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzGLNodeCache);

    /// True when it was built for this model. Otherwise it forgets what it holds, and is that model's from now on.
    bool ValidateModel(const CWzGsModelImpl* model);
    /// The context whose model the next Build registers with.
    void SetDrawContext(CWzGsMetafileContext* context) { m_context = context; }
    /// The box must live until the next Draw has ended.
    void SetExtents(const OdGeExtents3d* extents) { m_extents = extents; }

    /// The attributes may be null. Faces with true colours are left out. Throws OdError_InvalidIndex for a face list
    /// that runs past its end or names a vertex that is not there.
    void Build(OdInt32 vertexCount, const OdGePoint3d* points, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData);
    void Draw(CWzGsMetafileContext* context, bool draw, bool useKeyColours);

private:
    const CWzGsModelImpl* m_model = nullptr;
    CWzGsMetafileContext* m_context = nullptr;
    const OdGeExtents3d* m_extents = nullptr;
    std::unique_ptr<CWzGLElementsCache> m_elements;
};
