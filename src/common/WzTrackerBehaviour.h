#pragma once

/// The two passes in which trackers are drawn.
enum TrackerBehaviour : int
{
    StaticTrackers = 0, ///< Those that asked to be cached: drawn once, into a picture that is kept.
    DynamicTrackers = 1 ///< All others: drawn anew in every frame.
};
