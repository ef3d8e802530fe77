/*
 * Paints an embedded object's picture into its frame, once per viewport, since the world pass
 * returns false.
 */
#include "sdk/db/entities/images/OdDbOle2Frame.h"

#include "sdk/db/entities/common/OdDbDrawHelpers.h"
#include "sdk/gi/OdGiViewportDraw.h"

#include <QPainter>

ODDB_DEFINE_MEMBERS(OdDbOle2Frame, OdDbEntity, "OLE2FRAME")

bool OdDbOle2Frame::Content::draw(const OdGiCommonDraw*, QPainter& painter, const QRect& placement) const
{
    // Reports that nothing was painted. The outline is drawn separately, so the frame shows even
    // without a picture.
    if (picture.isNull())
        return false;
    painter.drawImage(placement, picture);
    return true;
}

void OdDbOle2Frame::subViewportDraw(OdGiViewportDraw* draw) const
{
    beginPiece(draw);
    draw->geometry().ownerDrawDc(m_origin, m_u, m_v, &m_content);
    OdDbDrawHelpers::outlinePolygon(*draw, outline());
}
