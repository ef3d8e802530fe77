#pragma once

// The places that the input point manager keeps for editing features which this commands library does not have.

#include "kernel/WzTracker.h"

#include <algorithm>
#include <cstddef>

/// A string literal as a template argument.
template <std::size_t Size>
struct TWzTrackerName
{
    constexpr TWzTrackerName(const char (&literal)[Size]) { std::copy_n(literal, Size, text); }
    char text[Size];
};

/// A tracker that has only its name: it draws nothing and is never eager.
template <TWzTrackerName Name>
class TWzInertTracker : public CWzTracker
{
public:
    TWzInertTracker() : CWzTracker(Name.text) {}
};

// The manager computes ortho and grid points on demand. Asking for the cursor or rubber-line point from these two,
// which are updated before the snap trackers, would fix it before it is snapped.
using CWzOrthoTracker = TWzInertTracker<"CWzOrthoTracker">;
using CWzGridSnapTracker = TWzInertTracker<"CWzGridSnapTracker">;

using CWzArrowNudgeTracker = TWzInertTracker<"CWzArrowNudgeTracker">;
using CWzBlipTracker = TWzInertTracker<"CWzBlipTracker">;
using CWzDynamicGripPointTracker = TWzInertTracker<"CWzDynamicGripPointTracker">;
using CWzEllipticalArcTracker = TWzInertTracker<"CWzEllipticalArcTracker">;
using CWzGridTracker = TWzInertTracker<"CWzGridTracker">;
using CWzGripPointSetEx = TWzInertTracker<"CWzGripPointSetEx">;
using CWzHeadsUpDisplayTracker = TWzInertTracker<"CWzHeadsUpDisplayTracker">;
using CWzHyperlinkTracker = TWzInertTracker<"CWzHyperlinkTracker">;
using CWzObjectGripTracker = TWzInertTracker<"CWzObjectGripTracker">;
using CWzPictureNoteTracker = TWzInertTracker<"CWzPictureNoteTracker">;
using CWzPolyLineVertexTracker = TWzInertTracker<"CWzPolyLineVertexTracker">;
using CWzStatusBarTracker = TWzInertTracker<"CWzStatusBarTracker">;
using CWzTableEditTracker = TWzInertTracker<"CWzTableEditTracker">;
using CWzTableEditorSelectionTracker = TWzInertTracker<"CWzTableEditorSelectionTracker">;
using CWzWorkingSetHighlightTracker = TWzInertTracker<"CWzWorkingSetHighlightTracker">;
