/*
 * Switches a request's snapping on and off, and collects the geometry under the aperture that
 * osnap searches work from. A switch discards its cached point only if the setting really changes.
 * Collected paths stay marked as computed, so later calls reuse them instead of filtering again.
 */
#include "input/manager/WzInputContext.h"

#include "kernel/WzSelectionSetHelper.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUtils.h"

namespace
{
std::uint32_t ApertureFilter()
{
    using namespace WzSelectionSetHelper;
    const CWzSettings& settings = WzSettings();
    // A snap that is on contributes no bit; one that is off contributes its exclusion bit. With
    // only hatches off the filter is kIntoBlocks | kNoHatches.
    const auto unless = [](bool snaps, FilterBits bit) { return snaps ? 0u : bit; };
    return kIntoBlocks | unless(settings.snapToHatches, kNoHatches) | unless(settings.snapToDimensions, kNoDimensions) |
           unless(settings.snapToUnderlays, kNoUnderlays) | unless(settings.snapToImages, kNoImages);
}
} // namespace

CWzInputContext::CWzInputContext(CWzDocument*) : m_osmode(CWzUtils::ConvertToOSMODE(CWzOsnapPoint::kSuspended)) {}

CWzInputContext::~CWzInputContext() = default;

void CWzInputContext::EnableOrthoCalculation(bool enable)
{
    // The exchange yields the old setting: true to true keeps the point, false to true drops it.
    if (std::exchange(m_isOrthoEnabled, enable) != enable)
        m_orthoPoint.Drop();
}

void CWzInputContext::EnableOsnapCalculation(bool enable)
{
    if (std::exchange(m_isOsnapEnabled, enable) != enable)
        m_osnapPoint.Drop();
}

void CWzInputContext::EnableOtrackCalculation(bool enable)
{
    if (std::exchange(m_isOtrackEnabled, enable) != enable)
        m_otrackPoint.Drop();
}

const CWzSubentPaths& CWzInputContext::SelectOsnapSubentPaths(const CWzView* view, CWzSelectionSet* set,
                                                              bool checkAbort, bool& aborted)
{
    // The abort test comes first, so even finished paths are returned with aborted set; callers
    // must look at the flag.
    aborted = checkAbort && Wz::IsCalculationAbortEvent();
    if (aborted || m_osnapPaths.isComputed)
        return m_osnapPaths.value;

    aborted = WzSelectionSetHelper::FilterObjectsByAperture(view, set->ss_impl()->GetIdArray(), ApertureFilter(),
                                                            m_osnapPaths.value, m_primaryPoint, WzSettings().aperture,
                                                            checkAbort) == WzSelectionSetHelper::kFilterAborted;
    // What was cut short is not kept, so that the next request tries again.
    m_osnapPaths.isComputed = !aborted;
    if (aborted)
        m_osnapPaths.value.clear();
    return m_osnapPaths.value;
}
