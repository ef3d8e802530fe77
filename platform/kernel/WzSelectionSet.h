#pragma once

#include "sdk/db/OdDbFullSubentPath.h"

/// A set of entities and subentities of one document.
class CWzSelectionSet
{
public:
    virtual ~CWzSelectionSet() = default;

    virtual bool SubentAdd(const OdDbFullSubentPath& path) = 0;
    virtual bool SubentRemove(const OdDbFullSubentPath& path) = 0;
    virtual bool Remove(const OdDbObjectId& id) = 0;
    virtual void Clear() = 0;
    virtual void SetHighlightEnabled(bool enabled) = 0;
};
