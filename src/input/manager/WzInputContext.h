#pragma once

#include "input/context/WzTrackerStatus.h"
#include "input/snap/WzOrthoPointImpl.h"
#include "input/snap/WzOsnapPointImpl.h"
#include "input/snap/WzOtrackPointImpl.h"
#include "kernel/WzOtrackCurve.h"
#include "sdk/ge/OdGePlane.h"

#include <memory>
#include <optional>
#include <vector>

class CWzDocument;
class CWzSelectionSet;
class CWzView;

/// The state of one input request: which snapping it wants, its base points and trackers, and the points of the
/// current event. The host makes one for each request and its manager makes it current; the manager fills it.
/// A copy is independent of its source.
class WZRENDER_EXPORT CWzInputContext
{
public:
    explicit CWzInputContext(CWzDocument* document);
    CWzInputContext(const CWzInputContext&) = default;
    CWzInputContext& operator=(const CWzInputContext&) = default;
    virtual ~CWzInputContext();
    virtual void FinalRelease() {}

    // Switching one of the first three drops the point that it concerns.
    virtual void EnableOrthoCalculation(bool enable);
    void EnableOsnapCalculation(bool enable);
    void EnableOtrackCalculation(bool enable);
    void EnableGripsCalculation(bool enable) { m_isGripsEnabled = enable; }
    void EnableSnapCalculation(bool enable) { m_isSnapEnabled = enable; }
    void EnableOtrackPolarCalculation(bool enable) { m_isOtrackPolarEnabled = enable; }
    bool IsOrthoCalculationEnabled() const { return m_isOrthoEnabled; }
    bool IsOsnapCalculationEnabled() const { return m_isOsnapEnabled; }
    bool IsOtrackCalculationEnabled() const { return m_isOtrackEnabled; }
    bool IsGripsCalculationEnabled() const { return m_isGripsEnabled; }
    bool IsSnapCalculationEnabled() const { return m_isSnapEnabled; }
    bool IsOtrackPolarCalculationEnabled() const { return m_isOtrackPolarEnabled; }

    void InvalidateWorkingPlane() { m_workingPlane.Drop(); }
    /// The centres of the curves that the cursor has passed over; they stay snappable from event to event.
    const CWzOsnapPointNodes& GetOsnapCenterPoints() const { return m_osnapCenterPoints; }
    void ClearOsnapCenterPoints() { m_osnapCenterPoints.clear(); }

    /// What can be snapped to among a set's entities at the primary point; collected once for a cursor position.
    const CWzSubentPaths& SelectOsnapSubentPaths(const CWzView* view, CWzSelectionSet* set, bool checkAbort,
                                                 bool& aborted);

private:
    friend class CWzInputPointManagerImpl;

    /// A value that is worked out on demand. Unlike an optional, it stays where it is when dropped, since callers
    /// hold pointers to it across a recalculation.
    template <class T>
    struct Lazy
    {
        template <class Source>
        void Set(const Source& source)
        {
            value = source;
            isComputed = true;
        }
        void Drop() { isComputed = false; }
        const T* Get() const { return isComputed ? &value : nullptr; }

        T value{};
        bool isComputed = false;
    };

    /// Owns a clone of a tracking curve, or nothing; copying clones it again.
    class CurveClone
    {
    public:
        CurveClone(const CWzOtrackCurve* curve = nullptr) : m_curve(curve ? curve->Clone() : nullptr) {}
        CurveClone(const CurveClone& other) : CurveClone(other.get()) {}
        CurveClone& operator=(CurveClone other)
        {
            m_curve.swap(other.m_curve);
            return *this;
        }
        const CWzOtrackCurve* get() const { return m_curve.get(); }

    private:
        std::unique_ptr<CWzOtrackCurve> m_curve;
    };

    // For the whole request
    std::int16_t m_osmode;
    Lazy<OdGePlane> m_workingPlane;
    OdGePoint3dArray m_basePoints;
    bool m_isLastPointDisabled = false;
    std::vector<CWzOsnapPointImpl> m_otrackBasePoints; ///< The acquired points, oldest first.
    CWzOsnapPointNodes m_osnapCenterPoints;
    std::int32_t m_pendingCount = 0;
    bool m_isOsnapEnabled = false;
    bool m_isOtrackEnabled = false;
    bool m_isOrthoEnabled = false;
    bool m_isGripsEnabled = false;
    bool m_isSnapEnabled = false;
    bool m_isOtrackPolarEnabled = false;
    CWzTrackerMap m_trackers;

    // For one cursor position
    OdGePoint3d m_primaryPoint;
    Lazy<CWzSubentPaths> m_osnapPaths;
    Lazy<OdGePoint3d> m_gridSnapPoint;
    Lazy<CWzOrthoPointImpl> m_orthoPoint;
    Lazy<CWzOsnapPointImpl> m_osnapPoint;
    std::vector<CWzOsnapPointImpl> m_osnapCandidates;
    bool m_areCandidatesSorted = false;
    /// Waiting input ended the last search before it was done, so that it has decided nothing yet.
    bool m_isOsnapSearchCutShort = false;
    Lazy<CWzOtrackPointImpl> m_otrackPoint;
    CurveClone m_firstOtrackCurve;
    CurveClone m_secondOtrackCurve;
    Lazy<OdGePoint3d> m_rubberLinePoint;
    Lazy<OdGePoint3d> m_cursorPoint;
};
