/*
 * Stores a text style's font and setting, and turns them into the style that drawing code takes.
 * The typeface decides which kind of font is passed on.
 */
#include "sdk/db/tables/OdDbTextStyleTableRecord.h"

#include "sdk/gi/OdGiTextStyle.h"

ODDB_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, "STYLE")

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const
{
    typeface = m_typeface;
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily)
{
    modify(m_typeface, typeface);
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
}

// Built afresh on each call, so later changes to the record do not reach a style already handed
// out. The text size is not passed on; callers apply it themselves, as linetype texts do.
OdGiTextStyle OdDbTextStyleTableRecord::giStyle() const
{
    OdGiTextStyle style;
    style.setBigFontFileName(m_bigFontFileName);
    // A typeface wins even when a file name is set too.
    if (m_typeface.isEmpty())
        style.setFileName(m_fileName);
    else
        style.setFont(m_typeface, m_bold, m_italic);

    style.setStyleName(getName());
    style.setXScale(m_xScale);
    style.setObliquingAngle(m_obliquingAngle);
    style.setVertical(m_vertical);
    style.setBackward(m_backwards);
    style.setUpsideDown(m_upsideDown);
    return style;
}
