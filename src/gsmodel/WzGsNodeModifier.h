#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <memory>

class CLIP_INFO;
class CWzGsMetafileContext;
class CWzGsNodeModifierList;
class QDataStream;

/// How one instance of a nested node, or one infinite line, is placed: its transform, its clip and its depth.
/// Owns its clip, which a copy copies.
class WZRENDER_EXPORT CWzGsNodeModifier
{
public:
    CWzGsNodeModifier();
    CWzGsNodeModifier(const CWzGsNodeModifier& other);
    CWzGsNodeModifier& operator=(const CWzGsNodeModifier& other);
    ~CWzGsNodeModifier();

    /// False for the identity.
    bool HasTransform() const { return m_hasTransform; }
    const OdGeMatrix3d& GetTransform() const { return m_transform; }
    /// Answers HasTransform.
    bool SetTransform(const OdGeMatrix3d& transform);

    CLIP_INFO* GetClip() const { return m_clip.get(); }
    /// Keeps a copy; null removes the clip.
    void SetClip(const CLIP_INFO* clip);

    /// Pushes the transform and then the clip onto the context's stacks; Pop undoes it.
    void Push(CWzGsMetafileContext* context) const;
    void Pop(CWzGsMetafileContext* context) const;

    /// The box of geometry as this instance shows it; false when the clip leaves nothing.
    bool PlaceExtents(const OdGeExtents3d& extents, OdGeExtents3d& placed) const;

    bool Serialize(QDataStream& stream) const;
    bool Deserialize(QDataStream& stream);

    bool isDrawOrderSet = false;
    bool isOffsetSet = false;
    float drawOrder = 0;
    float drawOrderScale = 1;
    float offset = 0;

private:
    bool m_hasTransform = false;
    std::unique_ptr<CLIP_INFO> m_clip;
    OdGeMatrix3d m_transform;
};

/// Points `modifiers` at a new list of the instances that the context would show; the old list is left as it is.
/// With `points`, an instance smaller than a pixel goes there as its centre instead, and into `small` when given.
WZRENDER_EXPORT void wzCalculateModifiedExtents(CWzGsNodeModifierList& modifiers, CWzGsMetafileContext* context,
                                                const OdGeExtents3d& geometryExtents, OdGePoint3dArray* points,
                                                CWzGsNodeModifierList* small);
