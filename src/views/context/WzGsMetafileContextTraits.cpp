// Traits as a drawable sets them: into the record being written, if there is one, else into the vectorizer.

#include "views/context/WzGsMetafileContext.h"

#include "views/traits/WzGiSubEntityTraitsData.h"

// The record pointer is tested anew on each call, so a color set while a record is open goes into
// that record alone and m_traits is not touched. The other setters here keep the same rule:
// exactly one of the two targets gets the value.
void CWzGsMetafileContext::wz_setTrueColor(const OdCmEntityColor& color)
{
    if (m_writableTraits)
        m_writableTraits->SetTrueColor(color);
    else
        m_traits.SA_setTrueColor(color);
}

void CWzGsMetafileContext::wz_setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    if (m_writableTraits)
        m_writableTraits->SetPlotStyleName(type, id);
    else
        m_traits.SA_setPlotStyleName(type, id);
}

void CWzGsMetafileContext::wz_setColor(std::uint16_t index)
{
    if (m_writableTraits)
        m_writableTraits->SetColor(index);
    else
        m_traits.SA_setColor(index);
}

void CWzGsMetafileContext::wz_setLayer(OdDbStub* layer)
{
    // The record takes m_model along with the layer, while the direct path passes the layer alone.
    // This is the only setter here that gives the record more than the drawable supplied.
    if (m_writableTraits)
        m_writableTraits->SetLayer(layer, m_model);
    else
        m_traits.SA_setLayer(layer);
}

void CWzGsMetafileContext::wz_setLineType(OdDbStub* linetype)
{
    if (m_writableTraits)
        m_writableTraits->SetLineType(linetype);
    else
        m_traits.SA_setLineType(linetype);
}

void CWzGsMetafileContext::wz_setFillType(OdGiFillType type)
{
    if (m_writableTraits)
        m_writableTraits->SetFillType(type);
    else
        m_traits.SA_setFillType(type);
}

void CWzGsMetafileContext::wz_setFillPlane(const OdGeVector3d* normal)
{
    // The pointer is forwarded untested, so a null normal reaches the target as null and its
    // meaning is decided there.
    if (m_writableTraits)
        m_writableTraits->SetFillPlane(normal);
    else
        m_traits.SA_setFillPlane(normal);
}

void CWzGsMetafileContext::wz_setLineWeight(OdDb::LineWeight weight)
{
    // The weight goes on as the enumerator it came as. Its width in pixels depends on the
    // lineweight scale or table that the gate sets for the pass.
    if (m_writableTraits)
        m_writableTraits->SetLineWeight(weight);
    else
        m_traits.SA_setLineWeight(weight);
}

void CWzGsMetafileContext::wz_setLineTypeScale(double scale)
{
    // The scale goes on as given: 2.0 arrives as 2.0. The multiplier that the gate derives from
    // the view is set on the vectorizer and is not folded in here.
    if (m_writableTraits)
        m_writableTraits->SetLineTypeScale(scale);
    else
        m_traits.SA_setLineTypeScale(scale);
}

void CWzGsMetafileContext::wz_setThickness(double thickness)
{
    if (m_writableTraits)
        m_writableTraits->SetThickness(thickness);
    else
        m_traits.SA_setThickness(thickness);
}

void CWzGsMetafileContext::wz_setSelectionMarker(OdGsMarker marker)
{
    if (m_writableTraits)
        m_writableTraits->SetGsMarker(marker);
    else
        m_traits.SA_setGsMarker(marker);
}

void CWzGsMetafileContext::wz_setMaterial(OdDbStub* material)
{
    if (m_writableTraits)
        m_writableTraits->SetMaterial(material);
    else
        m_traits.SA_setMaterial(material);
}

void CWzGsMetafileContext::wz_setMapper(const OdGiMapper* mapper)
{
    // No copy of the mapper is made at this point; the caller's pointer is handed on, null
    // included.
    if (m_writableTraits)
        m_writableTraits->SetMapper(mapper);
    else
        m_traits.SA_setMapper(mapper);
}

void CWzGsMetafileContext::wz_setVisualStyle(OdDbStub* style)
{
    if (m_writableTraits)
        m_writableTraits->SetVisualStyle(style);
    else
        m_traits.SA_setVisualStyle(style);
}

void CWzGsMetafileContext::wz_setTransparency(const OdCmTransparency& transparency)
{
    if (m_writableTraits)
        m_writableTraits->SetTransparency(transparency);
    else
        m_traits.SA_setTransparency(transparency);
}

void CWzGsMetafileContext::wz_setDrawFlags(std::uint32_t flags)
{
    // The whole word is passed on, without merging it here with flags set earlier.
    if (m_writableTraits)
        m_writableTraits->SetDrawFlags(flags);
    else
        m_traits.SA_setDrawFlags(flags);
}

void CWzGsMetafileContext::wz_setSelectionGeom(bool on)
{
    if (m_writableTraits)
        m_writableTraits->SetSelectionGeom(on);
    else
        m_traits.SA_setSelectionGeom(on);
}

void CWzGsMetafileContext::wz_setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags)
{
    if (m_writableTraits)
        m_writableTraits->SetShadowFlags(flags);
    else
        m_traits.SA_setShadowFlags(flags);
}

void CWzGsMetafileContext::wz_setSectionable(bool on)
{
    if (m_writableTraits)
        m_writableTraits->SetSectionable(on);
    else
        m_traits.SA_setSectionable(on);
}
