#pragma once

#include "sdk/ge/OdGeExtents3d.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

class CWzView;

/// A view's memory of its measured extents, each good for as long as the scene it was measured in is unchanged.
/// Plotting asks from another thread, so access is locked.
class CWzStaticSceneData
{
public:
    enum ExtentsKind : std::uint8_t
    {
        kEyeDisplay = 0,
        kEyePlot = 1,
        kWorldDisplay = 2,
        kWorldPlot = 3,
    };

    /// Identifies a state of the drawing and, for an eye box, of the camera.
    struct Stamp
    {
        bool operator==(const Stamp&) const = default;

        std::uint64_t drawing = 0;
        std::uint64_t view = 0;
    };

    /// Gives the present stamp, and the extents when they were stored under it. Taking the stamp before measuring
    /// means that a change made meanwhile is not missed.
    bool HasCachedExtents(ExtentsKind kind, const CWzView& view, Stamp& stamp, OdGeExtents3d& extents) const;
    void UpdateExtents(ExtentsKind kind, const Stamp& stamp, const OdGeExtents3d& extents);
    /// For changes that the drawing does not see, such as other drawables in the view.
    void Clear();

private:
    struct Entry
    {
        Stamp stamp;
        OdGeExtents3d extents;
    };

    mutable std::mutex m_mutex;
    std::array<std::optional<Entry>, 4> m_entries;
};
