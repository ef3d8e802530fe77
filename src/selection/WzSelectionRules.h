#pragma once

#include "kernel/WzSelectionSet.h"

class CWzDocument;
class OdDbEntity;
class OdDbViewport;

/// The counter of one reason for leaving an entity out.
using WzRemoveReason = std::uint32_t CWzSelectionSet::RemoveInfo::*;

/// What a word of remove flags rules out in a document, as it stands when the rules are made. Shared by selecting,
/// which keeps such entities from entering a set, and by `RemoveInvalid`, which takes them out.
class CWzSelectionRules
{
public:
    /// With the id of a paper-space viewport, the layers frozen in it count as frozen too.
    CWzSelectionRules(const CWzDocument* document, int removeFlags, const OdDbObjectId& viewportId = {});

    bool Has(CWzSelectionSet::RemoveFlag flag) const { return (m_removeFlags & flag) != 0; }

    bool IsOutsideWorkingSet(const OdDbObjectId& id) const;
    bool IsExcludedViewport(const OdDbEntity& entity) const;
    /// Why the space of the top-level entity, or else the layer of the entity in it, is ruled out; null when neither
    /// is.
    WzRemoveReason CheckSpaceAndLayer(const OdDbEntity& topLevel, const OdDbEntity& entity) const;
    bool IsCloud(const OdDbEntity& entity) const;
    /// Such a dimension can only be edited by a constraint solver; true when the host has none. No flag governs it.
    static bool IsOrphanedConstraint(const OdDbEntity& entity);

private:
    const CWzDocument* m_document;
    int m_removeFlags;
    OdDbObjectId m_activeSpaceId;
    OdDbObjectId m_overallVportId;
    const OdDbViewport* m_viewport = nullptr;
};
