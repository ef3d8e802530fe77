/// Setting traits, and resolving them.
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/OdDbObject.h"
#include "sdk/gi/CWzGiExtension.h"
#include "sdk/gi/OdGiBaseVectorizer.h"

namespace
{
// Lineweight values count hundredths of a millimetre, so 25 becomes 0.25 mm. effectivePlotStyle
// uses this, as plot styles hold millimetres.
constexpr double kMillimetresPerLineWeightUnit = 0.01;

// Without an extension the answer is yes, so entities on layer zero take the layer of their block
// by default.
bool usesEffectiveLayer()
{
    const CWzGiExtension* extension = GetWzGiExtension();
    return !extension || extension->UseEffectiveLayer();
}

// Lets affectTraits skip resolveByBlock, with its copy of the block's traits and possible layer
// switch, for entities that inherit nothing from a block. A trait added to resolveByBlock must be
// tested here too, or it may stay unresolved.
bool hasByBlockValue(const OdGiSubEntityTraitsData& traits)
{
    return traits.trueColor().isByBlock() || traits.lineWeight() == OdDb::kLnWtByBlock ||
           traits.transparency().isByBlock() || traits.plotStyleNameType() == OdDb::kPlotStyleNameByBlock ||
           OdGiContext::isLinetypeByBlock(traits.lineType());
}
} // namespace

// The trait setters write through here, which marks the resolved copy as stale. Resolving waits
// for the next question or primitive, so a run of setters costs one pass. Do not keep the
// reference: a write made after a later resolve would go unnoticed.
OdGiSubEntityTraitsData& OdGiBaseVectorizer::changedTraits()
{
    m_areTraitsStale = true;
    return m_entityTraits;
}

// Only the pointer is kept, so the traits must outlive their use here. A change made inside them
// is not noticed until something marks the traits stale again. Null means that there is no
// enclosing block.
void OdGiBaseVectorizer::setByBlockTraitsData(OdGiSubEntityTraitsData* traits)
{
    m_byBlockTraits = traits;
    m_areTraitsStale = true;
}

const OdGiSubEntityTraitsData& OdGiBaseVectorizer::effectiveTraits() const
{
    if (m_areTraitsStale)
        resolveTraits();
    return m_effectiveTraits;
}

// The given traits replace the entity's own and are resolved like any others, so ByLayer and
// ByBlock values in them are still looked up. Resolving at once, not on demand, also runs
// onTraitsModified before this returns.
void OdGiBaseVectorizer::setEffectiveTraits(const OdGiSubEntityTraitsData& traits)
{
    changedTraits() = traits;
    resolveTraits();
}

// Rebuilds all that follows from the entity's traits: the resolved copy, the layer's visibility,
// the linetype and the plot style. It is const because the getters trigger it.
void OdGiBaseVectorizer::resolveTraits() const
{
    // Cleared first, so that a hook asking for the effective traits during the work does not start
    // it again. If the hook changes a trait, the flag is raised anew and survives for the next
    // question.
    m_areTraitsStale = false;
    m_effectiveTraits = m_entityTraits;
    affectTraits(m_byBlockTraits, m_effectiveTraits);

    // Read after affectTraits, which may have replaced layer zero by the layer of the block.
    // Visibility then follows the replacement.
    OdDbStub* const layerId = m_effectiveTraits.layer();
    loadLayer(layerId);
    const OdUInt32 flags = m_layerTraits.flags();
    m_isLayerFrozen = (flags & OdGiLayerTraits::kFrozen) || (layerId && !layerVisible(layerId));
    // A layer that is not plottable counts as off, but only while plotting; on screen it still
    // shows.
    m_isLayerOff =
        (flags & OdGiLayerTraits::kOff) || (!(flags & OdGiLayerTraits::kPlottable) && context()->isPlotGeneration());

    loadLinetype();
    // The cached plot style was derived from the old traits, so it is dropped here and built again
    // on demand. The hook comes last and finds everything else up to date.
    m_plotStyle.reset();
    self().onTraitsModified();
}

// Each control flag lifts only its own obstacle. On a layer that is both frozen and off,
// kDrawLayerFrozen alone still draws nothing.
bool OdGiBaseVectorizer::effectivelyVisible() const
{
    if (m_areTraitsStale)
        resolveTraits();
    return (!m_isLayerFrozen || (m_controlFlags & kDrawLayerFrozen)) &&
           (!m_isLayerOff || (m_controlFlags & kDrawLayerOff));
}

// The order matters. The layer is settled first because ByLayer values are read from it, and
// ByBlock goes before ByLayer because a block's value may itself lead to a layer. The default
// lineweight comes last, since the layer may be what supplies it.
void OdGiBaseVectorizer::affectTraits(const OdGiSubEntityTraitsData* byBlock, OdGiSubEntityTraitsData& traits) const
{
    if (byBlock && OdGiContext::isLayerZero(traits.layer()) && usesEffectiveLayer())
        traits.setLayer(byBlock->layer());
    if (hasByBlockValue(traits))
        resolveByBlock(byBlock, traits);
    resolveByLayer(traits);
    if (traits.trueColor().isForeground())
        traits.setColor(OdCmEntityColor::kACIforeground);
    if (traits.lineWeight() == OdDb::kLnWtByLwDefault)
        traits.setLineWeight(context()->defaultLineWeight());
}

// Works on a copy, so the caller's block traits stay untouched, and recurses one level at most
// because the inner call has no block. With a null block the ByBlock values take those of freshly
// constructed traits.
void OdGiBaseVectorizer::resolveByBlock(const OdGiSubEntityTraitsData* byBlock, OdGiSubEntityTraitsData& traits) const
{
    // The block's own traits may be unresolved too: by its layer, or by a block that is not there.
    OdGiSubEntityTraitsData block;
    if (byBlock)
    {
        block = *byBlock;
        resolveByBlock(nullptr, block);
        // The block's ByLayer values are read from the block's layer, not the entity's. A ByBlock
        // entity on a blue layer, in a ByLayer block on a red layer, comes out red. This leaves
        // the block's layer loaded, so resolveByLayer must load the entity's again.
        resolveByLayer(block);
    }
    if (traits.trueColor().isByBlock())
        traits.setTrueColor(block.trueColor());
    if (OdGiContext::isLinetypeByBlock(traits.lineType()))
        traits.setLineType(block.lineType());
    if (traits.lineWeight() == OdDb::kLnWtByBlock)
        traits.setLineWeight(block.lineWeight());
    if (traits.transparency().isByBlock())
        traits.setTransparency(block.transparency());
    if (traits.plotStyleNameType() == OdDb::kPlotStyleNameByBlock)
        traits.setPlotStyleName(block.plotStyleNameType(), block.plotStyleNameId());
}

void OdGiBaseVectorizer::resolveByLayer(OdGiSubEntityTraitsData& traits) const
{
    loadLayer(traits.layer());
    if (traits.trueColor().isByLayer())
        traits.setTrueColor(m_layerTraits.color());
    if (OdGiContext::isLinetypeByLayer(traits.lineType()))
        traits.setLineType(m_layerTraits.linetype());
    if (traits.lineWeight() == OdDb::kLnWtByLayer)
        traits.setLineWeight(m_layerTraits.lineweight());
    if (traits.transparency().isByLayer())
        traits.setTransparency(m_layerTraits.transparency());
    if (traits.plotStyleNameType() == OdDb::kPlotStyleNameByLayer)
        traits.setPlotStyleName(m_layerTraits.plotStyleNameType(), m_layerTraits.plotStyleNameId());
    // A null material is what stands for ByLayer here.
    if (!traits.material())
        traits.setMaterial(m_layerTraits.materialId());
}

// Remembers one layer by its id, so repeated primitives on a layer do not open it again. Changes
// to the layer record are not seen while the id stays the same; switchLayer reads it afresh
// regardless.
void OdGiBaseVectorizer::loadLayer(OdDbStub* layerId) const
{
    if (m_loadedLayer == layerId)
        return;
    m_loadedLayer = layerId;
    switchLayer(layerId);
}

OdDbStub* OdGiBaseVectorizer::switchLayer(OdDbStub* layerId) const
{
    // Recorded before the layer is opened and drawn, so a nested loadLayer for the same id returns
    // at once. The reset keeps the previous layer's values from showing through if this one cannot
    // be used.
    m_loadedLayer = layerId;
    m_layerTraits.reset();
    // An erased layer still tells how the entities left on it look, as the cached graphics read it. A corrupt
    // drawing may name another kind of object as an entity's layer: that lends nothing, and draws nothing here.
    const OdDbObjectPtr layer = OdDbObjectId(layerId).openObject(OdDb::kForRead, true);
    if (layer && layer->ownerId() == layer->database()->getLayerTableId())
    {
        m_layerTraits.setFlags(layer->setAttributes(&m_layerTraits));
        layer->viewportDraw(&self());
    }
    return layerId;
}

// Resolving may itself change the loaded layer, so the effective layer id is obtained first.
// loadLayer then makes sure that m_layerTraits describes that layer and not one loaded in between.
const OdGiLayerTraitsTaker& OdGiBaseVectorizer::effectiveLayerTraits() const
{
    loadLayer(OdGiBaseVectorizer::effectiveTraits().layer());
    return m_layerTraits;
}

void OdGiBaseVectorizer::loadLinetype() const
{
    OdDbStub* const linetypeId = m_effectiveTraits.lineType();
    if (linetypeId != m_loadedLinetype)
    {
        m_loadedLinetype = linetypeId;
        // Emptying the remembered scale makes the comparison at the end fail, so a new linetype
        // reaches the linetyper even when its scale equals the old one.
        m_loadedLinetypeScale.reset();
        m_linetypeTraits = {};
        if (const OdGiDrawablePtr linetype = context()->openDrawable(linetypeId))
            linetype->setAttributes(&m_linetypeTraits);
    }
    // The three factors multiply: 0.5 on the entity, 2.0 in the context and a multiplier of 1 give
    // 1.0. A linetype without dashes always counts as 1.0, so scale changes do not reload it.
    const double scale = m_linetypeTraits.dashes().empty() ? 1.0
                                                           : m_effectiveTraits.lineTypeScale() *
                                                                 context()->linetypeScale() * linetypeScaleMultiplier();
    if (std::exchange(m_loadedLinetypeScale, scale) != scale)
        m_linetyper.setLinetype(m_linetypeTraits, scale);
}

// Picks the pen by plot style name or colour index and fills what it leaves open from the entity.
// The result is a copy, so the context's own style is not altered.
const OdPsPlotStyleData& OdGiBaseVectorizer::effectivePlotStyle() const
{
    // This has to come before the cache is tested, because resolving stale traits is what clears
    // m_plotStyle.
    const OdGiSubEntityTraitsData& traits = OdGiBaseVectorizer::effectiveTraits();
    if (m_plotStyle)
        return *m_plotStyle;

    const OdPsPlotStyleData* style = nullptr;
    if (context()->plotStyleType() == OdGiContext::kPsByName)
        style = context()->plotStyle(traits.plotStyleNameId());
    else if (traits.trueColor().isByACI()) // True colours have no pen, and are plotted as they are.
        style = context()->plotStyle(int(traits.color()));

    m_plotStyle = style ? *style : OdPsPlotStyleData();
    // In a plot style, a ByLayer colour and a negative lineweight mean that the object's own value
    // is used. The traits are resolved by now, so a lineweight of 50 becomes 0.5 mm.
    if (m_plotStyle->color().isByLayer())
        m_plotStyle->setColor(traits.trueColor());
    if (m_plotStyle->lineweight() < 0)
        m_plotStyle->setLineweight(int(traits.lineWeight()) * kMillimetresPerLineWeightUnit);
    return *m_plotStyle;
}

// The marker is kept apart from the entity's traits, so setting it resolves nothing anew.
void OdGiBaseVectorizer::setSelectionMarker(OdGsMarker marker)
{
    m_selectionMarker = marker;
}

OdGsMarker OdGiBaseVectorizer::selectionMarker() const
{
    return m_selectionMarker;
}

// A null or zero-length normal clears the plane, so a stored plane always has a direction.
void OdGiBaseVectorizer::setFillPlane(const OdGeVector3d* normal)
{
    m_fillPlane = normal && !normal->isZeroLength() ? std::optional(*normal) : std::nullopt;
}

// When no plane is set, the argument is left as it was; callers must look at the result before
// using it.
bool OdGiBaseVectorizer::fillPlane(OdGeVector3d& normal) const
{
    if (m_fillPlane)
        normal = *m_fillPlane;
    return m_fillPlane.has_value();
}

void OdGiBaseVectorizer::setColor(OdUInt16 colorIndex)
{
    changedTraits().setColor(colorIndex);
}

void OdGiBaseVectorizer::setTrueColor(const OdCmEntityColor& color)
{
    changedTraits().setTrueColor(color);
}

// A new layer can change the visibility as well as every ByLayer value, all at the next resolve.
void OdGiBaseVectorizer::setLayer(OdDbStub* layerId)
{
    changedTraits().setLayer(layerId);
}

void OdGiBaseVectorizer::setLineType(OdDbStub* linetypeId)
{
    changedTraits().setLineType(linetypeId);
}

void OdGiBaseVectorizer::setFillType(OdGiFillType fillType)
{
    changedTraits().setFillType(fillType);
}

void OdGiBaseVectorizer::setLineWeight(OdDb::LineWeight lineWeight)
{
    changedTraits().setLineWeight(lineWeight);
}

// The linetyper learns of the new scale only when loadLinetype runs in the next resolve.
void OdGiBaseVectorizer::setLineTypeScale(double scale)
{
    changedTraits().setLineTypeScale(scale);
}

void OdGiBaseVectorizer::setThickness(double thickness)
{
    changedTraits().setThickness(thickness);
}

void OdGiBaseVectorizer::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleId)
{
    changedTraits().setPlotStyleName(type, plotStyleId);
}

void OdGiBaseVectorizer::setMaterial(OdDbStub* materialId)
{
    changedTraits().setMaterial(materialId);
}

void OdGiBaseVectorizer::setMapper(const OdGiMapper* mapper)
{
    changedTraits().setMapper(mapper);
}

void OdGiBaseVectorizer::setVisualStyle(OdDbStub* visualStyleId)
{
    changedTraits().setVisualStyle(visualStyleId);
}

void OdGiBaseVectorizer::setTransparency(const OdCmTransparency& transparency)
{
    changedTraits().setTransparency(transparency);
}

void OdGiBaseVectorizer::setDrawFlags(OdUInt32 drawFlags)
{
    changedTraits().setDrawFlags(drawFlags);
}

void OdGiBaseVectorizer::setSelectionGeom(bool isSelectionGeometry)
{
    changedTraits().setSelectionGeom(isSelectionGeometry);
}

void OdGiBaseVectorizer::setShadowFlags(ShadowFlags flags)
{
    changedTraits().setShadowFlags(flags);
}

void OdGiBaseVectorizer::setSectionable(bool isSectionable)
{
    changedTraits().setSectionable(isSectionable);
}

void OdGiBaseVectorizer::setSelectionFlags(SelectionFlags flags)
{
    changedTraits().setSelectionFlags(flags);
}

// This and the getters below return what was set, not what it resolves to. A colour given as
// ByLayer is still ByLayer here, while effectiveTraits() holds the layer's colour.
OdUInt16 OdGiBaseVectorizer::color() const
{
    return m_entityTraits.color();
}

OdCmEntityColor OdGiBaseVectorizer::trueColor() const
{
    return m_entityTraits.trueColor();
}

// May still be layer zero where the effective layer is that of the block.
OdDbStub* OdGiBaseVectorizer::layer() const
{
    return m_entityTraits.layer();
}

OdDbStub* OdGiBaseVectorizer::lineType() const
{
    return m_entityTraits.lineType();
}

OdGiFillType OdGiBaseVectorizer::fillType() const
{
    return m_entityTraits.fillType();
}

OdDb::LineWeight OdGiBaseVectorizer::lineWeight() const
{
    return m_entityTraits.lineWeight();
}

double OdGiBaseVectorizer::lineTypeScale() const
{
    return m_entityTraits.lineTypeScale();
}

double OdGiBaseVectorizer::thickness() const
{
    return m_entityTraits.thickness();
}

OdDb::PlotStyleNameType OdGiBaseVectorizer::plotStyleNameType() const
{
    return m_entityTraits.plotStyleNameType();
}

OdDbStub* OdGiBaseVectorizer::plotStyleNameId() const
{
    return m_entityTraits.plotStyleNameId();
}

// Null here means that the layer's material applies, as resolveByLayer fills it in.
OdDbStub* OdGiBaseVectorizer::material() const
{
    return m_entityTraits.material();
}

const OdGiMapper* OdGiBaseVectorizer::mapper() const
{
    return m_entityTraits.mapper();
}

OdDbStub* OdGiBaseVectorizer::visualStyle() const
{
    return m_entityTraits.visualStyle();
}

OdCmTransparency OdGiBaseVectorizer::transparency() const
{
    return m_entityTraits.transparency();
}

OdUInt32 OdGiBaseVectorizer::drawFlags() const
{
    return m_entityTraits.drawFlags();
}

bool OdGiBaseVectorizer::selectionGeom() const
{
    return m_entityTraits.selectionGeom();
}

OdGiSubEntityTraits::ShadowFlags OdGiBaseVectorizer::shadowFlags() const
{
    return m_entityTraits.shadowFlags();
}

bool OdGiBaseVectorizer::sectionable() const
{
    return m_entityTraits.sectionable();
}

OdGiSubEntityTraits::SelectionFlags OdGiBaseVectorizer::selectionFlags() const
{
    return m_entityTraits.selectionFlags();
}
