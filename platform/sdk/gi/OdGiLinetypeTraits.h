/// The dash pattern that a linetype record hands over in `setAttributes`.
#pragma once

#include "sdk/ge/OdGeVector2d.h"
#include "sdk/gi/OdGiDrawableTraits.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "sdk/rx/OdArray.h"

/// A text that a linetype draws at the end of one of its dashes or gaps. A single character is drawn as a shape.
struct OdGiLinetypeText
{
    std::size_t dashIndex = 0;
    std::wstring text;
    OdGiTextStyle style;
    /// Along and across the line, in the units of the dashes, as the height is.
    OdGeVector2d offset;
    double height = 1.0;
    double rotation = 0.0;
};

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
    const std::vector<OdGiLinetypeText>& texts() const { return m_texts; }
    void addText(OdGiLinetypeText text) { m_texts.push_back(std::move(text)); }

private:
    std::vector<OdGiLinetypeText> m_texts;
    OdGeDoubleArray m_dashes;
};
