// How the recorder turns the current traits into the item that receives a primitive.

#include "groupedgeometry/recorder/WzGiSimplifier.h"

#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "gsmodel/WzGsEntityNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "sdk/db/OdDbDatabase.h"
#include "views/context/WzGsMetafileContext.h"

namespace
{
bool HasStyle(const CWzGsGroupedGeometryItem& item, const CWzPolylineInfo& info)
{
    const CWzPolylineLinetypeRequest& request = item.GetTraits()->GetLinetypeRequest();
    return request.thin == !info.hasWidth && request.curved == info.isCurved && request.closed == info.isClosed;
}

/// "By layer" and "by block" count, since what they stand for can change without the entity being recorded again.
bool MayBeDashed(const CWzGsGroupedGeometryItem& item)
{
    const OdDbObjectId linetype = item.GetTraits()->GetLineType();
    return linetype.database() && linetype != linetype.database()->getLinetypeContinuousId();
}
} // namespace

CWzGsGroupedGeometryItem* CWzGiSimplifier::GetCurrentItem(bool noteLinetype, bool forceDrawOrder)
{
    if (!m_item || forceDrawOrder || (m_polylineInfo && !HasStyle(*m_item, *m_polylineInfo)))
    {
        m_item = FindItem(forceDrawOrder);
        m_isLinetypeNoted = false;
    }
    if (noteLinetype && m_root && !std::exchange(m_isLinetypeNoted, true) && MayBeDashed(*m_item))
        NoteDashedItem();
    return m_item;
}

/// An entity of several traits, such as a polyline whose wide bands are filled and whose thin segments are not, is
/// filed under several items; each that dashes by vectorising again draws all of the entity.
void CWzGiSimplifier::NoteDashedItem()
{
    m_item->AddNode(m_root);
    if (!m_firstDashedItem)
        m_firstDashedItem = m_item;
    else if (m_firstDashedItem != m_item)
        m_root->SetVectorizedFromSeveralItems();
}

CWzGsGroupedGeometryItem* CWzGiSimplifier::FindItem(bool forceDrawOrder)
{
    CWzGiSubEntityTraitsData traits;
    traits.SetFromTraits(subEntityTraits(), m_model, m_attributeFlags);
    traits.SetByBlockTraits(m_blockTraits);
    if (m_polylineInfo)
        traits.SetPolylineStyle(!m_polylineInfo->hasWidth, m_polylineInfo->isCurved, m_polylineInfo->isClosed);

    // What has thickness is drawn differently in each render mode.
    if (traits.GetThickness() != 0.0)
        SetRootFlag(kGsNodeGroupable, false);
    const int viewKey = m_root && m_root->HasFlag(kGsNodeGroupable)
                            ? CWzGsGroupedGeometry::CommonVPKey()
                            : CWzGsGroupedGeometry::GetVpNum(m_drawContext->GetViewDrawInfo());

    // What blends with the picture beneath it must be drawn in its turn, and so gets an item of its own.
    const bool blends = forceDrawOrder || effectiveTraits().transparency().alpha() < OdCmTransparency::kOpaque;
    const int drawOrder = m_root && blends ? static_cast<int>(m_root->GetDrawOrder()) : 0;
    if (drawOrder > 0)
        SetRootFlag(kGsNodeDrawOrderCurrent, false);

    return m_target->GetGroupedItem(m_model->GetWzTraitsManager().Acquire(traits), viewKey, true, drawOrder, 0);
}

/// The current traits as a compound object lends them to its contents. They stay unresolved, but for what this object
/// takes from one around it: an item keeps only one set of lent traits.
OdGiSubEntityTraitsData CWzGiSimplifier::GetTraitsForContents() const
{
    OdGiSubEntityTraitsData traits = entityTraitsData();
    if (!m_blockTraits)
        return traits;
    const OdGiSubEntityTraitsData& outer = *m_blockTraits;
    if (OdGiContext::isLayerZero(traits.layer()))
        traits.setLayer(outer.layer());

    // The outer object's "by layer" would name the wrong layer here, so that alone is taken resolved.
    const OdGiSubEntityTraitsData& resolved = traits.layer() == outer.layer() ? outer : effectiveTraits();
    if (traits.trueColor().isByBlock() && !outer.trueColor().isByBlock())
        traits.setTrueColor(resolved.trueColor());
    if (OdGiContext::isLinetypeByBlock(traits.lineType()) && !OdGiContext::isLinetypeByBlock(outer.lineType()))
        traits.setLineType(resolved.lineType());
    if (traits.lineWeight() == OdDb::kLnWtByBlock && outer.lineWeight() != OdDb::kLnWtByBlock)
        traits.setLineWeight(resolved.lineWeight());
    if (traits.transparency().isByBlock() && !outer.transparency().isByBlock())
        traits.setTransparency(resolved.transparency());
    return traits;
}

void CWzGiSimplifier::setFillType(OdGiFillType fillType)
{
    SetRootFlag(kGsNodeFillDependent);
    m_item = nullptr;
    Vectorizer::setFillType(fillType);
}

void CWzGiSimplifier::setColor(OdUInt16 colorIndex)
{
    m_item = nullptr;
    Vectorizer::setColor(colorIndex);
}

void CWzGiSimplifier::setTrueColor(const OdCmEntityColor& color)
{
    m_item = nullptr;
    Vectorizer::setTrueColor(color);
}

void CWzGiSimplifier::setLayer(OdDbStub* layerId)
{
    m_item = nullptr;
    Vectorizer::setLayer(layerId);
}

void CWzGiSimplifier::setLineType(OdDbStub* linetypeId)
{
    m_item = nullptr;
    Vectorizer::setLineType(linetypeId);
}

void CWzGiSimplifier::setFillPlane(const OdGeVector3d* normal)
{
    m_item = nullptr;
    Vectorizer::setFillPlane(normal);
}

void CWzGiSimplifier::setLineWeight(OdDb::LineWeight lineWeight)
{
    m_item = nullptr;
    Vectorizer::setLineWeight(lineWeight);
}

void CWzGiSimplifier::setLineTypeScale(double scale)
{
    m_item = nullptr;
    Vectorizer::setLineTypeScale(scale);
}

void CWzGiSimplifier::setThickness(double thickness)
{
    m_item = nullptr;
    Vectorizer::setThickness(thickness);
}

void CWzGiSimplifier::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id)
{
    m_item = nullptr;
    Vectorizer::setPlotStyleName(type, id);
}

void CWzGiSimplifier::setMaterial(OdDbStub* materialId)
{
    m_item = nullptr;
    Vectorizer::setMaterial(materialId);
}

void CWzGiSimplifier::setMapper(const OdGiMapper* mapper)
{
    m_item = nullptr;
    Vectorizer::setMapper(mapper);
}

void CWzGiSimplifier::setVisualStyle(OdDbStub* visualStyleId)
{
    m_item = nullptr;
    Vectorizer::setVisualStyle(visualStyleId);
}

void CWzGiSimplifier::setTransparency(const OdCmTransparency& transparency)
{
    m_item = nullptr;
    Vectorizer::setTransparency(transparency);
}

void CWzGiSimplifier::setDrawFlags(OdUInt32 drawFlags)
{
    m_item = nullptr;
    Vectorizer::setDrawFlags(drawFlags);
}

void CWzGiSimplifier::setSelectionGeom(bool isSelectionGeometry)
{
    m_item = nullptr;
    Vectorizer::setSelectionGeom(isSelectionGeometry);
}

void CWzGiSimplifier::setShadowFlags(ShadowFlags flags)
{
    m_item = nullptr;
    Vectorizer::setShadowFlags(flags);
}

void CWzGiSimplifier::setSectionable(bool isSectionable)
{
    m_item = nullptr;
    Vectorizer::setSectionable(isSectionable);
}

void CWzGiSimplifier::setSelectionFlags(SelectionFlags flags)
{
    m_item = nullptr;
    Vectorizer::setSelectionFlags(flags);
}
