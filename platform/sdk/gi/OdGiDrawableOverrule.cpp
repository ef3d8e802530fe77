/*
 * Decides at each `worldDraw` whether an overrule or the drawable's own `subWorldDraw` does the
 * drawing.
 */
#include "sdk/gi/OdGiDrawableOverrule.h"

#include "sdk/gi/OdGiDrawable.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdGiDrawableOverrule, OdRxObject)

OdSmartPtr<OdGiDrawableOverrule> OdGiDrawableOverrule::find(const OdGiDrawable* subject)
{
    if (!s_bIsOverruling)
        return nullptr;
    const OdSmartPtr<OdGiDrawableOverrule> overrule = cast(subject);
    return overrule && overrule->isApplicable(subject) ? overrule : nullptr;
}

bool OdGiDrawableOverrule::worldDraw(const OdGiDrawable* subject, OdGiWorldDraw* draw) const
{
    // Goes to `subWorldDraw` directly: calling the subject's `worldDraw` would find this overrule
    // again and recurse without end.
    return subject->subWorldDraw(draw);
}

bool OdGiDrawable::worldDraw(OdGiWorldDraw* draw) const
{
    const OdSmartPtr<OdGiDrawableOverrule> overrule = OdGiDrawableOverrule::find(this);
    return overrule ? overrule->worldDraw(this, draw) : subWorldDraw(draw);
}
