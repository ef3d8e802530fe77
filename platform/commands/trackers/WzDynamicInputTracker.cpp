/*
 * Maps each document to the tracker last registered for it, owning neither.
 */
#include "commands/trackers/WzDynamicInputTracker.h"

#include <map>

namespace
{
std::map<const CWzDocument*, CWzDynamicInputTracker*> g_trackers;
}

CWzDynamicInputTracker::~CWzDynamicInputTracker()
{
    // Searched by value, since one tracker may be registered for several documents; an entry left
    // behind would dangle.
    std::erase_if(g_trackers, [this](const auto& entry) { return entry.second == this; });
}

void CWzDynamicInputTracker::Init(const CWzDocument* document)
{
    g_trackers[document] = this;
}

CWzDynamicInputTracker* CWzDynamicInputTracker::GetTracker(const CWzDocument* document)
{
    const auto found = g_trackers.find(document);
    return found == g_trackers.end() ? nullptr : found->second;
}
