/*
 * Applies the traits of single edges and faces to the entity's traits, and sets the entity's own
 * values back on destruction. The public methods all go through `change`, which skips equal values
 * and remembers what a trait held before its first change. Until the destructor runs, a changed
 * trait keeps its value from one edge or face to the next.
 */
#include "sdk/gi/OdGiTraitsOverride.h"

using Traits = OdGiSubEntityTraits;

OdGiTraitsOverride::~OdGiTraitsOverride()
{
    // Each test asks whether a value was remembered, not what it is, so a null layer or a zero
    // marker is restored too.
    if (m_color)
        m_traits->setTrueColor(*m_color);
    if (m_layer)
        m_traits->setLayer(*m_layer);
    if (m_lineType)
        m_traits->setLineType(*m_lineType);
    if (m_marker)
        m_traits->setSelectionMarker(*m_marker);
    if (m_fillType)
        m_traits->setFillType(*m_fillType);
    if (m_drawFlags)
        m_traits->setDrawFlags(*m_drawFlags);
}

template <class Value, class Getter, class Setter>
void OdGiTraitsOverride::change(std::optional<Value>& original, const Value& value, Getter get, Setter set)
{
    if (!m_traits)
        return;
    const Value current = (m_traits->*get)();
    if (current == value)
        return;
    // Only the first change is remembered: a marker going from 5 to 1 to 2 is restored to 5.
    if (!original)
        original = current;
    (m_traits->*set)(value);
}

void OdGiTraitsOverride::setMarker(OdGsMarker marker)
{
    change(m_marker, marker, &Traits::selectionMarker, &Traits::setSelectionMarker);
}

void OdGiTraitsOverride::setLineType(OdDbStub* linetypeId)
{
    change(m_lineType, linetypeId, &Traits::lineType, &Traits::setLineType);
}

void OdGiTraitsOverride::setFilled(bool isFilled)
{
    change(m_fillType, isFilled ? kOdGiFillAlways : kOdGiFillNever, &Traits::fillType, &Traits::setFillType);
    // Adds its bit to the flags in force, so the entity's other draw flags survive.
    if (m_traits && isFilled)
        change(m_drawFlags, m_traits->drawFlags() | Traits::kDrawPolygonFill, &Traits::drawFlags,
               &Traits::setDrawFlags);
}

template <class Data>
bool OdGiTraitsOverride::applyCommon(const Data& data, OdInt32 index)
{
    // A silhouette counts as hidden here too, and a hidden part leaves before any trait is
    // touched.
    if (data.visibility() && data.visibility()[index] != kOdGiVisible)
        return false;
    // True colours win when both colour arrays are given.
    if (data.trueColors())
        change(m_color, data.trueColors()[index], &Traits::trueColor, &Traits::setTrueColor);
    else if (data.colors())
        change(m_color, OdCmEntityColor::fromIndex(data.colors()[index]), &Traits::trueColor, &Traits::setTrueColor);
    if (data.layerIds())
        change(m_layer, data.layerIds()[index], &Traits::layer, &Traits::setLayer);
    if (data.selectionMarkers())
        setMarker(data.selectionMarkers()[index]);
    return true;
}

bool OdGiTraitsOverride::applyEdge(const OdGiEdgeData* data, OdInt32 index)
{
    if (!data)
        return true;
    if (!applyCommon(*data, index))
        return false;
    if (data->linetypeIds())
        setLineType(data->linetypeIds()[index]);
    return true;
}

bool OdGiTraitsOverride::applyFace(const OdGiFaceData* data, OdInt32 index)
{
    return !data || applyCommon(*data, index);
}
