/*
 * Keeps one settings object for each document pointer in a single map.
 */
#include "commands/WzHighlightSettings.h"

#include <map>

namespace
{
std::map<const CWzDocument*, CWzHighlightSettings>& Instances()
{
    static std::map<const CWzDocument*, CWzHighlightSettings> instances;
    return instances;
}
} // namespace

// Map elements stay in place, so the reference survives changes for other documents.
CWzHighlightSettings& CWzHighlightSettings::GetInstance(const CWzDocument* document)
{
    return Instances()[document];
}

void CWzHighlightSettings::DeleteInstance(const CWzDocument* document)
{
    Instances().erase(document);
}
