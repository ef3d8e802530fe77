#pragma once

#include "kernel/WzTracker.h"
#include "sdk/ge/OdGePoint3d.h"

#include <optional>

class CWzDocument;

/// The state of a document's entry fields at the cursor. The fields are the host's, which reports here what the user
/// does in them: the crosshair stands still while one is edited, and a typed point overrides every snapped one.
class CWzDynamicInputTracker : public CWzTracker
{
public:
    CWzDynamicInputTracker() : CWzTracker("CWzDynamicInputTracker") {}
    ~CWzDynamicInputTracker() override;
    Q_DISABLE_COPY_MOVE(CWzDynamicInputTracker)

    /// Makes this the document's tracker.
    void Init(const CWzDocument* document);
    /// Null when the document has none.
    static CWzDynamicInputTracker* GetTracker(const CWzDocument* document);

    bool isControlOpenedForEditing() const { return m_isEditing; }
    void setControlOpenedForEditing(bool editing) { m_isEditing = editing; }
    bool isLocked() const { return m_lockedPoint.has_value(); }
    /// Only while locked.
    const OdGePoint3d& GetLockedPoint() const { return *m_lockedPoint; }
    void SetLockedPoint(const std::optional<OdGePoint3d>& point) { m_lockedPoint = point; }

private:
    std::optional<OdGePoint3d> m_lockedPoint;
    bool m_isEditing = false;
};
