/*
 * Decides whether an attribute shows, then passes drawing, measuring and moving on to either the
 * single-line base or the owned multi-line text.
 */
#include "sdk/db/entities/text/OdDbAttribute.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/gi/OdGiWorldDraw.h"

ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText, "ATTRIB")

namespace
{
enum AttributeMode
{
    kShowNone,
    kShowVisible,
    kShowAll
};
} // namespace

bool OdDbAttribute::isShown(const OdDbDatabase* database, bool invisible)
{
    // Without a database the mode counts as 1, so only attributes not marked invisible are shown.
    const int mode = database ? database->getATTMODE() : int(kShowVisible);
    return mode == kShowAll || (mode != kShowNone && !invisible);
}

void OdDbAttribute::drawScaled(OdGiWorldDraw* draw, double factor) const
{
    if (!isShown(settingsDatabase(), m_invisible))
        return;
    if (isMTextAttribute())
        m_mtext.get()->drawScaled(draw, factor);
    else
        OdDbText::drawScaled(draw, factor);
}

OdResult OdDbAttribute::getGeomExtents(OdGeExtents3d& extents) const
{
    if (!isShown(settingsDatabase(), m_invisible))
        return eInvalidExtents;
    if (!isMTextAttribute())
        return OdDbText::getGeomExtents(extents);
    const OdResult result = m_mtext.get()->getGeomExtents(extents);
    // The owned text measures with its own factor, so this attribute's factor is applied
    // afterwards, about the text's location.
    extents.transformBy(OdGeMatrix3d::scaling(currentFactor(), m_mtext.get()->location()));
    return result;
}

OdResult OdDbAttribute::transformBy(const OdGeMatrix3d& xform)
{
    const OdResult result = OdDbText::transformBy(xform);
    // The base goes first: if it refuses the matrix, the owned text is left where it was too.
    return result == eOk && isMTextAttribute() ? m_mtext.get()->transformBy(xform) : result;
}
