#pragma once

#include "kernel/WzOsnapPointNode.h"

class CWzView;

namespace WzSelectionSetHelper
{
/// What the aperture filter leaves out, and how deep it looks.
enum FilterBits : std::uint32_t
{
    kNoHatches = 0x8,
    kNoDimensions = 0x40,
    kNoUnderlays = 0x80,
    kNoImages = 0x100,
    kIntoBlocks = 0x80000000,
};

enum FilterResult : int
{
    kFiltered = 0,
    kFilterAborted = 2,
};

/// Narrows entities that a pick around a world point has found down to what can be snapped to there: the entities
/// inside block references, and of a curve the segments, that pass within `aperture` pixels of the point.
/// Replaces the paths. With `checkAbort`, waiting input ends the work.
FilterResult FilterObjectsByAperture(const CWzView* view, const OdDbObjectIdArray& ids, std::uint32_t filter,
                                     CWzSubentPaths& paths, const OdGePoint3d& point, double aperture, bool checkAbort);
} // namespace WzSelectionSetHelper
