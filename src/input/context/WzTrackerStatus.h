#pragma once

#include <cstdint>
#include <map>

class CWzTracker;

/// What the input point manager knows about one registered tracker.
struct CWzTrackerStatus
{
    /// How long a kind of call has taken, in milliseconds.
    struct Durations
    {
        std::int32_t last = 0;
        std::int32_t longest = 0;
    };

    CWzTrackerStatus() = default;
    CWzTrackerStatus(CWzTracker* registered, bool global) : tracker(registered), isGlobal(global) {}

    Durations updateTime;
    Durations drawTime;
    bool draw = true;     ///< Takes part in the current drawing pass.
    bool update = true;   ///< Takes part in the current dispatch.
    bool called = false;  ///< Has been updated in the current dispatch.
    bool cacheMe = false; ///< Belongs to the static pass.
    std::int32_t callOrder = 0;
    /// Counts the trackers added before it, so that those of one call order are called in the order they came.
    std::uint64_t registration = 0;
    CWzTracker* tracker = nullptr;
    bool isGlobal = false; ///< Registered with the manager rather than with one request.
};

using CWzTrackerMap = std::map<CWzTracker*, CWzTrackerStatus, std::less<>>;
