#pragma once

#include "common/WzExport.h"
#include "sdk/gi/OdGiSubEntityTraits.h"
#include "sdk/gi/OdPsPlotStyleData.h"

#include <cstdint>

class CWzGiSubEntityTraitsData;
class CWzGsEntityNodeImpl;
class CWzGsMetafileContext;
class CWzGsViewGate;
class OdGiLayerTraitsTaker;

/// Turns the traits that the vectorizer holds into what a renderer paints with: a faded colour, a pen width in
/// pixels, plot-style pens and fills. It is also the one road by which recorded traits return to the vectorizer.
/// Embedded in a draw context and bound to it by each pass; it caches nothing.
class WZRENDER_EXPORT CWzGsTraitsCalculator
{
public:
    void StartVectorization(CWzGsMetafileContext* context, CWzGsViewGate* gate);
    CWzGsViewGate* GetWzViewGate() const { return m_gate; }
    CWzGsMetafileContext* GetMetafileContext() const { return m_context; }

    // The vectorizer's own state.
    std::uint32_t GetVectorizationControlFlags() const;
    void SetVectorizationControlFlags(std::uint32_t flags) const;
    OdGsMarker GetGsMarker() const;
    OdGiLayerTraitsTaker& GetLayerTraits();
    const OdGiSubEntityTraitsData& GetEntityTraitsData() const;
    void SetEntityTraitsData(const OdGiSubEntityTraitsData& traits);
    void SetEntityTraitsDataChanged();
    /// The traits of the enclosing block reference, or null. Not owned.
    OdGiSubEntityTraitsData* GetByBlockTraitsData() const;
    void SetByBlockTraitsData(OdGiSubEntityTraitsData* traits);
    /// Resolves what is by block in the destination from the source.
    void AffectTraits(const OdGiSubEntityTraitsData* source, OdGiSubEntityTraitsData& destination) const;

    // What to paint with.
    OdCmEntityColor GetEffectiveEntityColor() const;
    /// 0xAABBGGRR, with the fades applied.
    std::uint32_t GetEffectiveColor() const;
    /// Moves the colour's channels towards the background's: not at all for 0, the whole way for 1.
    static void ApplyFadeToColor(std::uint32_t& color, std::uint32_t background, double fade);
    /// In pixels.
    int GetEffectivePenWidth() const;
    OdPs::LineType GetEffectiveLineStyle() const;
    OdPs::LineEndStyle GetEffectiveLineEndStyle() const;
    OdPs::LineJoinStyle GetEffectiveLineJoinStyle() const;
    OdPs::FillStyle GetEffectiveFillStyle() const;
    OdDbStub* GetEffectiveMaterial() const;
    OdGiFillType GetEffectiveFillType() const;
    std::uint32_t GetEffectiveDrawFlags() const;
    double GetEffectiveThickness() const;
    OdDbStub* GetEffectiveLinetype() const;
    /// The entity's, the drawing's and the viewport's linetype scales together.
    double GetEffectiveLinetypeScale() const;
    bool IsEffectiveLinetypeContinuous() const;
    /// The lines drawn now reach the context as the dashes of their linetype, which the pen must not lengthen.
    bool IsEffectiveLinetypeDashing() const;
    bool IsVisible() const;

    // Each setter also tells the context that its pens are out of date.
    void SA_setColor(std::uint16_t index);
    void SA_setTrueColor(const OdCmEntityColor& color);
    void SA_setLayer(OdDbStub* layer);
    void SA_setLineType(OdDbStub* linetype);
    void SA_setLineTypeScale(double scale);
    void SA_setLineTypeScaleToFit(bool fit);
    void SA_setLineWeight(OdDb::LineWeight weight);
    void SA_setThickness(double thickness);
    void SA_setFillType(OdGiFillType type);
    void SA_setFillPlane(const OdGeVector3d* normal);
    void SA_setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id);
    void SA_setMaterial(OdDbStub* material);
    void SA_setMapper(const OdGiMapper* mapper);
    void SA_setVisualStyle(OdDbStub* style);
    void SA_setTransparency(const OdCmTransparency& transparency);
    void SA_setDrawFlags(std::uint32_t flags);
    void SA_setSelectionGeom(bool on);
    void SA_setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags);
    void SA_setSectionable(bool on);
    void SA_setSelectionFlags(OdGiSubEntityTraits::SelectionFlags flags);
    /// Under a marker filter this also highlights, or skips, what follows.
    void SA_setGsMarker(OdGsMarker marker);

    /// Makes recorded traits the current ones, and answers the record's attribute flags.
    std::uint32_t SetAttributes(const CWzGiSubEntityTraitsData& traits);
    std::uint32_t SetAttributes(const CWzGsEntityNodeImpl* node);

private:
    bool IsPlotStyleMode() const;
    std::uint32_t BaseColor() const;
    void ApplyFades(std::uint32_t& color) const;
    void ApplyMarkerFilter(OdGsMarker marker);
    OdDb::LineWeight LineWeightFor(const CWzGiSubEntityTraitsData& traits) const;
    void SetShapingAttributes(const CWzGiSubEntityTraitsData& traits);

    CWzGsViewGate* m_gate = nullptr;
    CWzGsMetafileContext* m_context = nullptr;
};
