/// Gives part of a primitive traits of its own, and puts the entity's back at the end of the scope.
#pragma once

#include "sdk/gi/OdGiConveyorGeometry.h"
#include "sdk/gi/OdGiSubEntityTraits.h"

#include <optional>

/// Goes through the traits' virtual setters, so that a vectorizer that watches them sees every change, and calls
/// them only for values that differ. Without a context it does nothing.
class OdGiTraitsOverride
{
public:
    explicit OdGiTraitsOverride(OdGiConveyorContext* context)
        : m_traits(context ? &context->subEntityTraits() : nullptr)
    {
    }
    explicit OdGiTraitsOverride(OdGiSubEntityTraits& traits) : m_traits(&traits) {}
    OdGiTraitsOverride(const OdGiTraitsOverride&) = delete;
    ~OdGiTraitsOverride();

    void setMarker(OdGsMarker marker);
    void setLineType(OdDbStub* linetypeId);
    /// Makes polygons and shells filled areas without edges, or else outlines.
    void setFilled(bool isFilled);

    /// Both answer whether the edge or face is visible. The data may be null.
    bool applyEdge(const OdGiEdgeData* data, OdInt32 index);
    bool applyFace(const OdGiFaceData* data, OdInt32 index);

private:
    template <class Data>
    bool applyCommon(const Data& data, OdInt32 index);
    template <class Value, class Getter, class Setter>
    void change(std::optional<Value>& original, const Value& value, Getter get, Setter set);

    OdGiSubEntityTraits* m_traits;
    std::optional<OdCmEntityColor> m_color;
    std::optional<OdDbStub*> m_layer;
    std::optional<OdDbStub*> m_lineType;
    std::optional<OdGsMarker> m_marker;
    std::optional<OdGiFillType> m_fillType;
    std::optional<OdUInt32> m_drawFlags;
};
