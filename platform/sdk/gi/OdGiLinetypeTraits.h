/// The dash pattern that a linetype record hands over in `setAttributes`.
#pragma once

#include "sdk/gi/OdGiDrawableTraits.h"
#include "sdk/rx/OdArray.h"

class OdGiLinetypeTraits : public OdGiDrawableTraits
{
public:
    static OdGiLinetypeTraits* from(OdGiDrawableTraits* traits)
    {
        return traits ? traits->asLinetypeTraits() : nullptr;
    }
    OdGiLinetypeTraits* asLinetypeTraits() final { return this; }

    /// A positive length is a dash, a negative one a gap, and zero a dot. None at all is a continuous line.
    const OdGeDoubleArray& dashes() const { return m_dashes; }
    void setDashes(OdGeDoubleArray dashes) { m_dashes = std::move(dashes); }

private:
    OdGeDoubleArray m_dashes;
};
