/// What `OdGiDrawable::setAttributes` writes into. Each kind of drawable looks for its own kind of traits, with
/// that kind's `from`, which gives null for null or for another kind.
#pragma once

class OdGiLayerTraits;
class OdGiLinetypeTraits;
class OdGiSubEntityTraits;

class OdGiDrawableTraits
{
public:
    virtual ~OdGiDrawableTraits() = default;

    virtual OdGiSubEntityTraits* asSubEntityTraits() { return nullptr; }
    virtual OdGiLayerTraits* asLayerTraits() { return nullptr; }
    virtual OdGiLinetypeTraits* asLinetypeTraits() { return nullptr; }
};
