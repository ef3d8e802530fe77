#pragma once

#include "sdk/db/tables/OdDbSymbolTable.h"

class OdGiTextStyle;

/// A font and the way it is set. A typeface names an outline font; without one the file name names the font.
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord
{
public:
    ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

    const OdString& fileName() const { return m_fileName; }
    void setFileName(const OdString& value) { modify(m_fileName, value); }
    const OdString& bigFontFileName() const { return m_bigFontFileName; }
    void setBigFontFileName(const OdString& value) { modify(m_bigFontFileName, value); }
    void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
    void setFont(const OdString& typeface, bool bold, bool italic, int charset = 0, int pitchAndFamily = 0);

    /// 0 leaves the height to each text.
    double textSize() const { return m_textSize; }
    void setTextSize(double value) { modify(m_textSize, value); }
    double xScale() const { return m_xScale; }
    void setXScale(double value) { modify(m_xScale, value); }
    double obliquingAngle() const { return m_obliquingAngle; }
    void setObliquingAngle(double value) { modify(m_obliquingAngle, value); }
    bool isShapeFile() const { return m_shapeFile; }
    void setIsShapeFile(bool on) { modify(m_shapeFile, on); }
    bool isVertical() const { return m_vertical; }
    void setIsVertical(bool on) { modify(m_vertical, on); }
    bool isBackwards() const { return m_backwards; }
    void setIsBackwards(bool on) { modify(m_backwards, on); }
    bool isUpsideDown() const { return m_upsideDown; }
    void setIsUpsideDown(bool on) { modify(m_upsideDown, on); }

    /// The same as the vectorizer takes it, at unit height and with its font loaded.
    OdGiTextStyle giStyle() const;

private:
    OdString m_typeface;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
    OdString m_fileName;
    OdString m_bigFontFileName;
    double m_textSize = 0.0;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    bool m_shapeFile = false;
    bool m_vertical = false;
    bool m_backwards = false;
    bool m_upsideDown = false;
    bool m_bold = false;
    bool m_italic = false;
};
using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;
