/// How one pen, or one named style, is plotted.
#pragma once

#include "sdk/db/OdCmColor.h"

namespace OdPs
{
enum LineType
{
    kLtpSolid = 0,
    kLtpDashed = 1,
    kLtpDotted = 2,
    kLtpDashDot = 3,
    /// The values up to this one name further dash patterns, which the renderers have tables for.
    kLtpLastPattern = 30,
    kLtpUseObject = 31,
};

enum LineEndStyle
{
    kLesButt = 0,
    kLesSquare = 1,
    kLesRound = 2,
    kLesDiamond = 3,
    kLesUseObject = 4,
};

enum LineJoinStyle
{
    kLjsMiter = 0,
    kLjsBevel = 1,
    kLjsRound = 2,
    kLjsDiamond = 3,
    kLjsUseObject = 5,
};

enum FillStyle : int
{
    kFsSolid = 64,
    kFsCheckerboard = 65,
    kFsCrosshatch = 66,
    kFsDiamonds = 67,
    kFsHorizontalBars = 68,
    kFsSlantLeft = 69,
    kFsSlantRight = 70,
    kFsSquareDots = 71,
    kFsVerticalBars = 72,
    kFsUseObject = 73,
};
} // namespace OdPs

/// A new style leaves everything to the object. In a vectorizer's effective style, the colour and the lineweight
/// are always filled in.
class OdPsPlotStyleData
{
public:
    /// By layer stands for the object's own colour.
    const OdCmEntityColor& color() const { return m_color; }
    void setColor(const OdCmEntityColor& color) { m_color = color; }
    /// In millimetres; a negative value stands for the object's own.
    double lineweight() const { return m_lineweight; }
    void setLineweight(double millimetres) { m_lineweight = millimetres; }
    OdPs::LineType linetype() const { return m_linetype; }
    void setLinetype(OdPs::LineType linetype) { m_linetype = linetype; }
    OdPs::LineEndStyle endStyle() const { return m_endStyle; }
    void setEndStyle(OdPs::LineEndStyle style) { m_endStyle = style; }
    OdPs::LineJoinStyle joinStyle() const { return m_joinStyle; }
    void setJoinStyle(OdPs::LineJoinStyle style) { m_joinStyle = style; }
    OdPs::FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(OdPs::FillStyle style) { m_fillStyle = style; }

private:
    OdCmEntityColor m_color{OdCmEntityColor::kByLayer};
    double m_lineweight = -1.0;
    OdPs::LineType m_linetype = OdPs::kLtpUseObject;
    OdPs::LineEndStyle m_endStyle = OdPs::kLesUseObject;
    OdPs::LineJoinStyle m_joinStyle = OdPs::kLjsUseObject;
    OdPs::FillStyle m_fillStyle = OdPs::kFsUseObject;
};
