/*
 * Answers what to draw with by reading the gate's resolved traits afresh at each call, and passes
 * changes back to the gate while telling the context that its derived traits are stale. Recorded
 * traits come in through SetAttributes, which replays them through the same setters that single
 * changes use. A colour is first resolved to a base colour and then, outside plot generation,
 * faded towards the background. In plot-style mode the plot style replaces the entity's own
 * colour, pen and fill. StartVectorization has to come first, since the methods use both of its
 * pointers without testing them.
 */
#include "views/traits/WzGsTraitsCalculator.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsLayerNode.h"
#include "kernel/WzSettings.h"
#include "kernel/WzView.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/traits/WzGiSubEntityTraitsData.h"

namespace
{
using Record = CWzGiSubEntityTraitsData;

constexpr int kAlphaShift = 24;
constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMask = 0xFF;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;
constexpr double kPercent = 100.0;

OdCmEntityColor FromColorWord(std::uint32_t word)
{
    // The casts keep the low byte of each shifted word: 0x00102030 gives red 0x30, green 0x20 and
    // blue 0x10. The top byte is dropped, so a highlight colour brings no alpha with it; BaseColor
    // takes that from the traits.
    return {std::uint8_t(word), std::uint8_t(word >> kChannelBits), std::uint8_t(word >> 2 * kChannelBits)};
}

/// Whether the geometry was recorded for a block of another drawing, or for an entity of one that keeps its own
/// geometry, as a hatch does: a reference's fills fade with its lines.
bool BelongsToXref(const CWzGsGroupedGeometry* geometry)
{
    // No geometry, or geometry without an owner node, counts as the drawing's own and gets no
    // reference fade from here.
    const CWzGsNodeImpl* owner = geometry ? geometry->GetOwnerNode() : nullptr;
    return owner && owner->HasFlag(kGsNodeXref);
}

bool IsLocked(OdDbStub* layer)
{
    // A layer for which no node is found counts as unlocked, so its entities are not faded.
    const CWzGsLayerNode* node = CWzGsLayerNode::FromStub(layer);
    return node && node->IsLocked();
}
} // namespace

void CWzGsTraitsCalculator::StartVectorization(CWzGsMetafileContext* context, CWzGsViewGate* gate)
{
    // Both pointers are borrowed and must stay valid for as long as this object is used with them.
    m_context = context;
    m_gate = gate;
}

std::uint32_t CWzGsTraitsCalculator::GetVectorizationControlFlags() const
{
    return m_gate->controlFlags();
}

void CWzGsTraitsCalculator::SetVectorizationControlFlags(std::uint32_t flags) const
{
    m_gate->setControlFlags(flags);
}

OdGsMarker CWzGsTraitsCalculator::GetGsMarker() const
{
    return m_gate->selectionMarker();
}

OdGiLayerTraitsTaker& CWzGsTraitsCalculator::GetLayerTraits()
{
    return m_gate->layerTraitsTaker();
}

const OdGiSubEntityTraitsData& CWzGsTraitsCalculator::GetEntityTraitsData() const
{
    return m_gate->entityTraitsData();
}

void CWzGsTraitsCalculator::SetEntityTraitsData(const OdGiSubEntityTraitsData& traits)
{
    m_gate->entityTraitsData() = traits;
    // The assignment above goes through a reference, so the gate has to be told separately that
    // its resolved traits no longer match.
    m_gate->setEntityTraitsDataChanged();
    // Ends a fill plane that was set earlier, so that it does not carry over to the new traits.
    m_gate->setFillPlane(nullptr);
}

void CWzGsTraitsCalculator::SetEntityTraitsDataChanged()
{
    m_gate->setEntityTraitsDataChanged();
}

OdGiSubEntityTraitsData* CWzGsTraitsCalculator::GetByBlockTraitsData() const
{
    return m_gate->byBlockTraitsData();
}

void CWzGsTraitsCalculator::SetByBlockTraitsData(OdGiSubEntityTraitsData* traits)
{
    m_gate->setByBlockTraitsData(traits);
}

void CWzGsTraitsCalculator::AffectTraits(const OdGiSubEntityTraitsData* source,
                                         OdGiSubEntityTraitsData& destination) const
{
    // The method is const and still changes the context, which it reaches through a pointer.
    m_context->InvalidateContextTraits();
    m_gate->affectTraits(source, destination);
}

bool CWzGsTraitsCalculator::IsPlotStyleMode() const
{
    // The comparison relies on the order of the render modes: wireframe and hidden line come
    // before kFlatShaded and can use plot styles, while the shaded modes ignore them even if the
    // drawing has them.
    return m_gate->userGiContext()->plotStyleType() != OdGiContext::kPsNone &&
           m_context->GetViewDrawInfo()->GetRenderMode() < OdGsView::kFlatShaded;
}

OdPs::LineType CWzGsTraitsCalculator::GetEffectiveLineStyle() const
{
    // Without plot styles the pen itself stays solid. The entity's linetype is a separate matter,
    // answered by GetEffectiveLinetype.
    return IsPlotStyleMode() ? m_gate->effectivePlotStyle().linetype() : OdPs::kLtpSolid;
}

OdPs::LineEndStyle CWzGsTraitsCalculator::GetEffectiveLineEndStyle() const
{
    return IsPlotStyleMode() ? m_gate->effectivePlotStyle().endStyle() : OdPs::kLesSquare;
}

OdPs::LineJoinStyle CWzGsTraitsCalculator::GetEffectiveLineJoinStyle() const
{
    return IsPlotStyleMode() ? m_gate->effectivePlotStyle().joinStyle() : OdPs::kLjsBevel;
}

OdPs::FillStyle CWzGsTraitsCalculator::GetEffectiveFillStyle() const
{
    if (IsPlotStyleMode())
        return m_gate->effectivePlotStyle().fillStyle();
    // Only the fill type "always" forces a solid fill; any other leaves the fill to the object.
    return GetEffectiveFillType() == kOdGiFillAlways ? OdPs::kFsSolid : OdPs::kFsUseObject;
}

OdDbStub* CWzGsTraitsCalculator::GetEffectiveMaterial() const
{
    // Plot-style mode turns materials off: the answer is null even for an entity that has one.
    return IsPlotStyleMode() ? nullptr : m_gate->effectiveTraits().material();
}

OdGiFillType CWzGsTraitsCalculator::GetEffectiveFillType() const
{
    return m_gate->effectiveTraits().fillType();
}

std::uint32_t CWzGsTraitsCalculator::GetEffectiveDrawFlags() const
{
    return m_gate->effectiveTraits().drawFlags();
}

double CWzGsTraitsCalculator::GetEffectiveThickness() const
{
    return m_gate->effectiveTraits().thickness();
}

bool CWzGsTraitsCalculator::IsVisible() const
{
    return m_gate->IsEffectivelyVisible();
}

OdDbStub* CWzGsTraitsCalculator::GetEffectiveLinetype() const
{
    return m_gate->effectiveTraits().lineType();
}

double CWzGsTraitsCalculator::GetEffectiveLinetypeScale() const
{
    // The factors multiply, so an entity scale of 0.5 under a context scale of 2 and a multiplier
    // of 10 gives 10.
    return m_gate->effectiveTraits().lineTypeScale() * m_gate->context()->linetypeScale() *
           m_gate->linetypeScaleMultiplier();
}

bool CWzGsTraitsCalculator::IsEffectiveLinetypeContinuous() const
{
    // Resolving the traits is what hands the linetype to the linetyper.
    m_gate->effectiveTraits();
    return m_gate->IsContinuousLinetype();
}

bool CWzGsTraitsCalculator::IsEffectiveLinetypeDashing() const
{
    // Called for its effect, with the result dropped: the linetyper must hold the linetype of the
    // current traits before it is asked, or it would answer for an earlier one.
    m_gate->effectiveTraits();
    return m_gate->GetLinetyper()->cutsIntoDashes();
}

OdCmEntityColor CWzGsTraitsCalculator::GetEffectiveEntityColor() const
{
    // Comes before the highlight tests, so a plot style's colour is not replaced by a highlight
    // colour.
    if (IsPlotStyleMode())
        return m_gate->effectivePlotStyle().color();
    // Under the stipple style a highlight leaves the colour alone. Under the others it replaces
    // the colour, and the track highlight wins where both kinds apply.
    if (m_context->GetEntityHighlightStyle() != WzEntityHighlightStyle::Stipple)
    {
        if (m_context->IsTrackHighlightedRendered())
            return FromColorWord(m_context->GetTrackHighlightColor());
        if (m_context->IsNegativeHighlightedRendered())
            return FromColorWord(m_context->GetHighlightColor());
    }
    return m_gate->effectiveTraits().trueColor();
}

std::uint32_t CWzGsTraitsCalculator::GetEffectiveColor() const
{
    std::uint32_t color = BaseColor();
    // A plot keeps full-strength colours, so locked layers and referenced drawings are faded only
    // in other passes.
    if (!m_context->GetViewDrawInfo()->IsPlotGeneration())
        ApplyFades(color);
    return color;
}

std::uint32_t CWzGsTraitsCalculator::BaseColor() const
{
    OdCmEntityColor color = GetEffectiveEntityColor();
    OdCmTransparency transparency = m_gate->effectiveTraits().transparency();
    // The resolved colour can still refer to the layer. The layer then supplies the transparency
    // too, in place of the one read above, and its colour goes through the same palette test as an
    // entity's.
    if (color.isByLayer())
    {
        const OdGiLayerTraitsTaker& layer = m_gate->effectiveLayerTraits();
        color = layer.color();
        transparency = layer.transparency();
    }
    // The foreground is a palette entry too: it contrasts with the background.
    const std::uint32_t rgb = color.isByACI() || color.isForeground()
                                  ? m_context->GetViewDrawInfo()->GetColor(color.colorIndex())
                                  : wzColorWord(color.red(), color.green(), color.blue());
    // Alpha goes into the top byte: 0x80 with pure red, 0x0000FF, gives 0x800000FF. The mask
    // clears the top byte of the colour word, whose bits would otherwise mix with the alpha.
    return std::uint32_t(transparency.alpha()) << kAlphaShift | (rgb & kRgbMask);
}

void CWzGsTraitsCalculator::ApplyFades(std::uint32_t& color) const
{
    // Settings hold percentages, so 70 becomes a fade of 0.7. A setting of 0 leaves the colour as
    // it is.
    const auto fade = [&](std::int16_t percent) {
        ApplyFadeToColor(color, m_context->GetViewDrawInfo()->GetBackground(), percent / kPercent);
    };
    // The nesting fade and the reference fade exclude each other, and nesting wins when both
    // apply.
    if (m_context->GetFadeModeCounter() > 0)
        fade(WzSettings().nestingFadePercent);
    else if (BelongsToXref(m_context->GetActiveGeometry()) || m_context->IsDrawingReferencedDrawing())
        fade(WzSettings().xrefFadePercent);
    // This fade comes on top of either one above and works on channels already faded. Over a black
    // background, a channel of 200 goes to 100 and then to 50 when both settings are 50.
    if (IsLocked(m_gate->effectiveTraits().layer()))
        fade(WzSettings().lockedLayerFadePercent);
}

void CWzGsTraitsCalculator::ApplyFadeToColor(std::uint32_t& color, std::uint32_t background, double fade)
{
    // Written as a negation so that a fade that is not a number also returns here, with the colour
    // untouched.
    if (!(fade > 0.0))
        return;
    // Starts with the alpha byte alone, which is never faded; the loop then adds the three colour
    // channels at shifts 0, 8 and 16.
    std::uint32_t faded = color & ~kRgbMask;
    for (int shift = 0; shift < kAlphaShift; shift += kChannelBits)
    {
        // Each share is cut to a whole number before the two are added, so the sum can fall one
        // short: 255 faded by 0.3 towards 255 gives 178 + 76 = 254.
        const int kept = static_cast<int>((color >> shift & kChannelMask) * (1.0 - fade));
        const int taken = static_cast<int>((background >> shift & kChannelMask) * fade);
        // For fades up to 1 the sum stays within a byte. The mask keeps the result of a larger
        // fade from spilling into the other channels.
        faded |= (static_cast<std::uint32_t>(kept + taken) & kChannelMask) << shift;
    }
    color = faded;
}

int CWzGsTraitsCalculator::GetEffectivePenWidth() const
{
    // Tested first, so with lineweights off a line is one pixel wide whatever its plot style or an
    // override says.
    if (!m_context->GetViewDrawInfo()->UseLineWeights())
        return 1;
    const bool overridden = m_gate->controlFlags() & CWzGsViewGate::kLineweightOverride;
    if (IsPlotStyleMode())
    {
        // A plot style gives its weight in millimetres, and the converted width is rounded to
        // whole pixels: 1.6 becomes 2 and 0.4 becomes 0. The entity's weight below is an
        // enumerated value with conversions of its own.
        const double millimetres = m_gate->effectivePlotStyle().lineweight();
        return qRound(overridden ? m_gate->lineweightToPixelsOverride(millimetres, false)
                                 : m_gate->lineweightToPixels(millimetres));
    }
    const OdDb::LineWeight weight = m_gate->effectiveTraits().lineWeight();
    return overridden ? m_gate->lineweightToPixelsOverrideInt(weight) : m_gate->lineweightToPixels(weight);
}

void CWzGsTraitsCalculator::SA_setColor(std::uint16_t index)
{
    // The qualified name calls the Vectorizer's setter directly, without virtual dispatch, so an
    // override of it in the gate does not run. The invalidation comes after the change, and the
    // setters below with the same two lines work alike.
    m_gate->Vectorizer::setColor(index);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setTrueColor(const OdCmEntityColor& color)
{
    m_gate->Vectorizer::setTrueColor(color);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setLayer(OdDbStub* layer)
{
    m_gate->Vectorizer::setLayer(layer);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setLineType(OdDbStub* linetype)
{
    m_gate->Vectorizer::setLineType(linetype);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setLineTypeScale(double scale)
{
    m_gate->Vectorizer::setLineTypeScale(scale);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setLineWeight(OdDb::LineWeight weight)
{
    m_gate->Vectorizer::setLineWeight(weight);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setThickness(double thickness)
{
    m_gate->Vectorizer::setThickness(thickness);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setFillType(OdGiFillType type)
{
    m_gate->Vectorizer::setFillType(type);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setFillPlane(const OdGeVector3d* normal)
{
    m_gate->Vectorizer::setFillPlane(normal);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    m_gate->Vectorizer::setPlotStyleName(type, id);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setMaterial(OdDbStub* material)
{
    m_gate->Vectorizer::setMaterial(material);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setMapper(const OdGiMapper* mapper)
{
    m_gate->Vectorizer::setMapper(mapper);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setVisualStyle(OdDbStub* style)
{
    m_gate->Vectorizer::setVisualStyle(style);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setTransparency(const OdCmTransparency& transparency)
{
    m_gate->Vectorizer::setTransparency(transparency);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setDrawFlags(std::uint32_t flags)
{
    m_gate->Vectorizer::setDrawFlags(flags);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setSelectionGeom(bool on)
{
    m_gate->Vectorizer::setSelectionGeom(on);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags)
{
    m_gate->Vectorizer::setShadowFlags(flags);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setSectionable(bool on)
{
    m_gate->Vectorizer::setSectionable(on);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setSelectionFlags(OdGiSubEntityTraits::SelectionFlags flags)
{
    m_gate->Vectorizer::setSelectionFlags(flags);
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setLineTypeScaleToFit(bool)
{
    m_context->InvalidateContextTraits();
}

void CWzGsTraitsCalculator::SA_setGsMarker(OdGsMarker marker)
{
    // Setting the marker that is already in force does not run the filter again, but the context
    // is invalidated either way.
    if (GetGsMarker() != marker)
    {
        m_gate->Vectorizer::setSelectionMarker(marker);
        ApplyMarkerFilter(marker);
    }
    m_context->InvalidateContextTraits();
}

/// A plain pass highlights the listed parts of a node; a decorated pass draws only those.
void CWzGsTraitsCalculator::ApplyMarkerFilter(OdGsMarker marker)
{
    const CWzNodeStatus* status = m_context->GetActiveNodeStatus();
    // Without an active node, or with an empty list of markers, the draw state stays as it is; an
    // empty list does not mean that every part is skipped.
    if (!status || !status->GetGsNode() || m_context->GetHighlightedMarkers().empty())
        return;
    const bool listed = m_context->PassesMarkerFilter(marker);
    CWzViewDrawInfo& info = *m_context->GetViewDrawInfo();
    // Both branches write their state for unlisted markers as well as listed ones. A listed part
    // after an unlisted one is therefore drawn again, and an unlisted part after a listed one
    // loses its highlight. The highlight bit is cleared before it is set, which leaves the other
    // draw mode bits alone.
    if (info.GetDrawDecoration() != CWzViewDrawInfo::kNoDecoration)
        info.SetDrawSkipped(!listed);
    else
        m_context->SetDrawMode((m_context->GetDrawMode() & ~WzDrawMode::kHighlighted) |
                               (listed ? WzDrawMode::kHighlighted : 0));
}

std::uint32_t CWzGsTraitsCalculator::SetAttributes(const CWzGsEntityNodeImpl* node)
{
    // A node without recorded traits changes nothing, and the 0 reads as a record with no
    // attributes.
    return node->GetTraits() ? SetAttributes(*node->GetTraits()) : 0;
}

std::uint32_t CWzGsTraitsCalculator::SetAttributes(const CWzGiSubEntityTraitsData& traits)
{
    CWzNodeStatus* status = m_context->GetActiveNodeStatus();
    // There may be no active status; the traits are then still applied in full.
    if (status)
        status->SetFlagsOfSetAttributes(traits.GetAttributeFlags());
    if (traits.Has(Record::kTrueColor))
        SA_setTrueColor(traits.GetColor());
    // Both kinds of colour come from the record's one colour value. With both flags set, the index
    // is applied last and takes effect.
    if (traits.Has(Record::kColorIndex))
        SA_setColor(traits.GetColor().colorIndex());
    if (traits.Has(Record::kLayer))
        SA_setLayer(traits.GetLayer());

    // A point or a box needs nothing but its colour.
    if (!status || !status->IsReducedToPointOrBox())
        SetShapingAttributes(traits);
    // These are the flags of the whole record, even when the shaping attributes were left out.
    return traits.GetAttributeFlags();
}

void CWzGsTraitsCalculator::SetShapingAttributes(const CWzGiSubEntityTraitsData& traits)
{
    if (traits.Has(Record::kPlotStyleName))
        SA_setPlotStyleName(traits.GetPlotStyleNameType(), traits.GetPlotStyleNameId());
    // Linetype and fill type are set even when the record lacks them, so that those of an earlier
    // record do not leak into this one. The other attributes keep their current values when they
    // are absent.
    SA_setLineType(traits.Has(Record::kLineType) ? traits.GetLineType() : nullptr);
    const bool wireframe = m_context->GetViewDrawInfo()->GetRenderMode() < OdGsView::kHiddenLine;
    // Without a recorded fill type, the modes before hidden line never fill and those from hidden
    // line on always do, which GetEffectiveFillStyle turns into a solid fill outside plot-style
    // mode.
    const OdGiFillType usualFill = wireframe ? kOdGiFillNever : kOdGiFillAlways;
    SA_setFillType(traits.Has(Record::kFillType) ? traits.GetFillType() : usualFill);
    // The weight set here can differ from the recorded one, as LineWeightFor may replace it with
    // zero.
    if (traits.Has(Record::kLineWeight))
        SA_setLineWeight(LineWeightFor(traits));
    if (traits.Has(Record::kLineTypeScale))
        SA_setLineTypeScale(traits.GetLineTypeScale());
    if (traits.Has(Record::kThickness))
        SA_setThickness(traits.GetThickness());
    if (traits.Has(Record::kMaterial))
        SA_setMaterial(traits.GetMaterial());
    // A zero-length normal in the record means that there is no plane, and is passed on as null.
    if (traits.Has(Record::kFillPlane))
        SA_setFillPlane(traits.GetFillPlane().isZeroLength() ? nullptr : &traits.GetFillPlane());
    // Going through this setter means that a replayed record also runs the marker filter, and so
    // can change what is highlighted or skipped from here on.
    if (traits.Has(Record::kGsMarker))
        SA_setGsMarker(traits.GetGsMarker());
    if (traits.Has(Record::kMapper))
        SA_setMapper(traits.GetMapper());
    if (traits.Has(Record::kVisualStyle))
        SA_setVisualStyle(traits.GetVisualStyle());
    if (traits.Has(Record::kTransparency))
        SA_setTransparency(traits.GetTransparency());
    if (traits.Has(Record::kDrawFlags))
        SA_setDrawFlags(traits.GetDrawFlags());
    if (traits.Has(Record::kSelectionGeom))
        SA_setSelectionGeom(traits.IsSelectionGeom());
    if (traits.Has(Record::kShadowFlags))
        SA_setShadowFlags(traits.GetShadowFlags());
    if (traits.Has(Record::kSectionable))
        SA_setSectionable(traits.IsSectionable());
    if (traits.Has(Record::kSelectionFlags))
        SA_setSelectionFlags(traits.GetSelectionFlags());
}

/// Where extruded lines become surfaces, their edges take no lineweight.
OdDb::LineWeight CWzGsTraitsCalculator::LineWeightFor(const CWzGiSubEntityTraitsData& traits) const
{
    const CWzViewDrawInfo& info = *m_context->GetViewDrawInfo();
    // For a negative highlight the mode of the view decides, if there is one, rather than that of
    // the pass, so that the weight follows how the view itself shows the entity.
    const bool highlightsOverView = info.HasDecoration(CWzViewDrawInfo::kNegativeHighlight) && info.GetWzView();
    const OdGsView::RenderMode mode = highlightsOverView ? info.GetWzView()->mode() : info.GetRenderMode();
    // A line with thickness 5 gets zero weight in hidden line mode and keeps its own in wireframe;
    // with thickness 0 it keeps its own in both.
    return mode >= OdGsView::kHiddenLine && OdNonZero(traits.GetThickness()) ? OdDb::kLnWt000 : traits.GetLineWeight();
}
