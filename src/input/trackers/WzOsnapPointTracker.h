#pragma once

#include "input/snap/WzOsnapPointImpl.h"
#include "kernel/WzTracker.h"
#include "kernel/WzViewReactor.h"

#include <vector>

struct OdGsDCPoint;

/// Shows object snapping: the marker of the snap point, and crosses on the centres that the cursor has passed.
/// Tab steps through the snap candidates, and highlights the entities of the chosen one.
class WZRENDER_EXPORT CWzOsnapPointTracker : public CWzTracker, public CWzViewReactor
{
public:
    CWzOsnapPointTracker() : CWzTracker("CWzOsnapPointTracker") {}

    void Update(CWzTrackerContext* context, CWzHitTestInfo* hit) override;
    void DrawTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    void DrawDDTracker(CWzTrackerContext* context, const CWzHitTestInfo* hit) const override;
    bool CheckRegenAbort(const CWzInputPointManager*) const override;

    /// Forgets the centres.
    void OnWorldToEyeChanged(const CWzView* view) override;

protected:
    void SwitchToNextOsnapPoint(CWzTrackerContext& context);
    /// Whether the cursor has left all candidates of the cycle.
    bool CheckCyclingAbort(CWzTrackerContext& context) const;
    void EndTabCycling();
    static void DrawCenter(const OdGsDCPoint& center, CWzTrackerContext& context);

private:
    static constexpr int kNoCycle = -1;

    bool IsCycling() const { return m_cycleIndex != kNoCycle; }

    int m_cycleIndex = kNoCycle;
    std::vector<CWzOsnapPointImpl> m_cycleCandidates; ///< As they were when the cycle began, nearest first.
};
