#pragma once

#include "sdk/db/entities/text/OdDbText.h"

/// The template of an attribute, kept in a block. By itself it shows its tag. Through a block reference it shows
/// its text when it is constant, and otherwise nothing, since the reference's own attribute stands in for it.
class OdDbAttributeDefinition : public OdDbText
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAttributeDefinition);

    OdString tag() const { return m_tag; }
    void setTag(const OdString& tag) { modify(m_tag, tag); }
    bool isConstant() const { return m_constant; }
    void setConstant(bool constant) { modify(m_constant, constant); }
    void setInvisible(bool invisible) { modify(m_invisible, invisible); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;

private:
    OdString shownString(bool isBeingPlaced) const;

    OdString m_tag;
    bool m_constant = false;
    bool m_invisible = false;
};
using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
