#pragma once

#include "sdk/rx/OdRxObject.h"

#include <vector>

/// The protocol extension through which the host edits the properties of a class of objects. The classes of the
/// extensions form a hierarchy of their own, in which a mixed selection finds the properties that it has in common.
class CWzPropertyBase : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(CWzPropertyBase);

    /// Null when the host has attached none.
    static OdSmartPtr<CWzPropertyBase> GetPropertyPE(const OdRxObject* object) { return cast(object); }
    /// What GetPropertyPE answers for any object of the class, without one at hand: an extension is attached to a
    /// class, and objects do not answer for their own.
    static OdSmartPtr<CWzPropertyBase> GetPropertyPEOfClass(const OdRxClass* rxClass)
    {
        return rxClass ? cast(rxClass->getX(desc())) : nullptr;
    }
};

/// The host's support for parametric blocks, where it has any. It takes over the editing of references in place.
class CWzCustBlockUtils
{
public:
    virtual ~CWzCustBlockUtils() = default;

    /// Not owned; null without such support.
    static CWzCustBlockUtils* Get();
    static void Set(CWzCustBlockUtils* utils);

    /// May change the classes of a selection before their common base is sought.
    virtual void AdjustClasses(std::vector<OdRxClass*>& classes) const = 0;
};
