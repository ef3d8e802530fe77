#pragma once

#include "sdk/rx/OdRxOverrule.h"

class OdGiDrawable;
class OdGiWorldDraw;

/// Lets an application draw chosen objects of a class in its own way. It is attached to the class as a protocol
/// extension, and counts only while overruling is switched on.
class OdGiDrawableOverrule : public OdRxOverrule
{
public:
    ODRX_DECLARE_MEMBERS(OdGiDrawableOverrule);

    /// The overrule that applies to the drawable at present, or null.
    static OdSmartPtr<OdGiDrawableOverrule> find(const OdGiDrawable* subject);

    /// Takes the place of the subject's own `worldDraw`, which this one runs.
    virtual bool worldDraw(const OdGiDrawable* subject, OdGiWorldDraw* draw) const;
};
