#include "kernel/WzOsnapPoint.h"

#include "kernel/WzOsnapPointNode.h"
#include "kernel/WzTrackerContext.h"

std::uint32_t CWzOsnapPoint::GetCenterColor(const CWzTrackerContext* context)
{
    return context->GetForeground();
}

CWzDetailedSubentPath::CWzDetailedSubentPath(const OdDbFullSubentPath& fullPath)
{
    if (!fullPath.objectIds().isEmpty())
        subentPath = std::make_shared<const CWzSubentPath>(fullPath);
}

const OdDbFullSubentPath& CWzDetailedSubentPath::fullPath() const
{
    static const OdDbFullSubentPath kEmpty;
    return subentPath ? subentPath->path() : kEmpty;
}

bool CWzOsnapPointNode::isEqualTo(const CWzOsnapPointNode& other, double tolerance) const
{
    return mode == other.mode && point.distanceTo(other.point) <= tolerance &&
           paths.first.fullPath() == other.paths.first.fullPath() &&
           paths.second.fullPath() == other.paths.second.fullPath();
}
