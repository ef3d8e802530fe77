#pragma once

#include "sdk/rx/OdRxObject.h"

/// Replaces some behaviour of the objects of a class that it finds itself applicable to.
class OdRxOverrule : public OdRxObject
{
public:
    /// While off, as it is at first, no overrule is even looked for.
    static inline bool s_bIsOverruling = false;

    virtual bool isApplicable(const OdRxObject* subject) const = 0;
};
