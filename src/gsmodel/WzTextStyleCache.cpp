/*
 * Copies the settings of a text style that decide how text looks, so that copies taken at
 * different times can be compared member by member.
 */
#include "gsmodel/WzTextStyleCache.h"

#include "sdk/db/tables/OdDbTextStyleTableRecord.h"

CWzTextStyleCache::CWzTextStyleCache(OdDbObjectId styleId)
{
    const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject());
    // The defaults remain, so two ids that do not open give equal caches.
    if (!style)
        return;
    m_isShapeFile = style->isShapeFile();
    m_isVertical = style->isVertical();
    m_isBackwards = style->isBackwards();
    m_isUpsideDown = style->isUpsideDown();
    m_textSize = style->textSize();
    m_widthFactor = style->xScale();
    m_obliquingAngle = style->obliquingAngle();
    m_fileName = style->fileName();
    m_bigFontFileName = style->bigFontFileName();
    style->font(m_typeface, m_isBold, m_isItalic, m_characterSet, m_pitchAndFamily);
}
