#pragma once

#include "kernel/WzOsnapPoint.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/OdDbFullSubentPath.h"

#include <memory>
#include <utility>
#include <vector>

/// The path to an entity or subentity of a drawing, shared by the snap points that were found on it.
class CWzSubentPath
{
public:
    explicit CWzSubentPath(OdDbFullSubentPath path) : m_path(std::move(path)) {}
    const OdDbFullSubentPath& path() const { return m_path; }

private:
    OdDbFullSubentPath m_path;
};

/// Stands in for a path where the entity belongs to no drawing, as a tracking curve does.
using CWzSubentRxPath = OdSmartPtr<OdDbEntity>;

/// Something that can be snapped to: a path into the drawing, or else a free entity. Cheap to copy.
struct CWzDetailedSubentPath
{
    CWzDetailedSubentPath() = default;
    /// A path without ids is not kept.
    explicit CWzDetailedSubentPath(const OdDbFullSubentPath& fullPath);
    explicit CWzDetailedSubentPath(CWzSubentRxPath entity) : rxPath(std::move(entity)) {}

    /// Empty when there is none.
    const OdDbFullSubentPath& fullPath() const;

    std::shared_ptr<const CWzSubentPath> subentPath;
    CWzSubentRxPath rxPath;
};

using CWzDetailedSubentPathPair = std::pair<CWzDetailedSubentPath, CWzDetailedSubentPath>;
using CWzSubentPaths = std::vector<CWzDetailedSubentPath>;

/// The record of a snap point, as the snap search reports it.
struct CWzOsnapPointNode
{
    void set(CWzOsnapPoint::OsnapMode newMode, const OdGePoint3d& newPoint, CWzDetailedSubentPathPair newPaths)
    {
        *this = {newMode, newPoint, std::move(newPaths)};
    }
    void clear() { *this = {}; }
    /// The same mode, the same paths, and points no farther apart than the tolerance.
    bool isEqualTo(const CWzOsnapPointNode& other, double tolerance) const;

    CWzOsnapPoint::OsnapMode mode = CWzOsnapPoint::kUnset;
    OdGePoint3d point;
    CWzDetailedSubentPathPair paths;
};

using CWzOsnapPointNodes = std::vector<CWzOsnapPointNode>;
