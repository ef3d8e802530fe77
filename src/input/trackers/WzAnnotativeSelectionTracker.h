#pragma once

#include "common/WzExport.h"
#include "kernel/WzSelectionSetReactor.h"
#include "kernel/WzTracker.h"
#include "sdk/db/OdDbEntity.h"

#include <map>
#include <vector>

class CWzDocument;

/// Shows, faded, how the selected annotative entities look at their other scales. It keeps a clone for each scale,
/// made when the selection or the entity changes, and draws in the static pass.
class WZRENDER_EXPORT CWzAnnotativeSelectionTracker : public CWzTracker, public OdStaticRxObject<CWzSelectionSetReactor>
{
public:
    ~CWzAnnotativeSelectionTracker() override;

    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    bool CheckRegenAbort(const CWzInputPointManager*) const override;
    void OnMainSelectionSetChanged(const CWzHitTestInfo*) override;
    void OnObjectModified(const OdDbObjectId& id) override;

private:
    void AddRepresentations(const OdDbObjectId& id);
    void RemoveRepresentations(const OdDbObjectId& id) { m_representations.erase(id); }
    void RequestRedraw() const;

    CWzDocument* m_document = nullptr; ///< Known from the first selection on.
    /// By selected entity, in the order of its scales.
    std::map<OdDbObjectId, std::vector<OdDbEntityPtr>> m_representations;
};
