#pragma once

#include "sdk/db/OdDbObjectId.h"
#include "sdk/rx/OdString.h"

/// What a text style contributes to the look of text, kept so that a modification that changes none of it costs
/// nothing.
class CWzTextStyleCache
{
public:
    /// Stays blank when the id does not open as a text style.
    explicit CWzTextStyleCache(OdDbObjectId styleId);

    bool operator==(const CWzTextStyleCache&) const = default;

private:
    bool m_isShapeFile = false;
    bool m_isVertical = false;
    bool m_isBackwards = false;
    bool m_isUpsideDown = false;
    double m_textSize = 0;
    double m_widthFactor = 0;
    double m_obliquingAngle = 0;
    OdString m_fileName;
    OdString m_bigFontFileName;
    OdString m_typeface;
    bool m_isBold = false;
    bool m_isItalic = false;
    int m_characterSet = 0;
    int m_pitchAndFamily = 0;
};
