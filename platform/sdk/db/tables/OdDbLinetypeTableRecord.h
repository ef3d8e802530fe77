#pragma once

#include "sdk/db/tables/OdDbSymbolTable.h"
#include "sdk/ge/OdGeVector2d.h"

#include <vector>

/// A dash pattern. A positive length is a dash, a negative one a gap and 0 a dot; any of them may carry a text.
/// Without dashes the line is continuous. A bad index throws OdError_InvalidIndex.
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord
{
public:
    ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

    /// Replaces the whole pattern, and makes the pattern length its sum.
    void setDashes(const std::vector<double>& lengths);
    int numDashes() const { return int(m_dashes.size()); }
    double patternLength() const { return m_patternLength; }
    void setPatternLength(double value) { modify(m_patternLength, value); }
    bool isScaledToFit() const { return m_scaledToFit; }
    void setIsScaledToFit(bool on) { modify(m_scaledToFit, on); }

    double dashLengthAt(int index) const { return m_dashes[index].length; }
    void setDashLengthAt(int index, double length) { modify(m_dashes[index].length, length); }
    /// The style of the dash's text, which makes the linetype complex; null for a plain dash. A text for which no style
    /// was set is drawn in the database's standard one, which this answers then.
    OdDbObjectId shapeStyleAt(int index) const;
    void setShapeStyleAt(int index, OdDbObjectId styleId) { modify(m_dashes[index].styleId, styleId); }
    void setTextAt(int index, const OdString& text) { modify(m_dashes[index].text, text); }
    void setShapeOffsetAt(int index, const OdGeVector2d& offset) { modify(m_dashes[index].offset, offset); }
    void setShapeScaleAt(int index, double scale) { modify(m_dashes[index].scale, scale); }
    void setShapeRotationAt(int index, double angle) { modify(m_dashes[index].rotation, angle); }

protected:
    std::uint32_t subSetAttributes(OdGiDrawableTraits* traits) const override;

private:
    struct Dash
    {
        double length = 0.0;
        OdDbObjectId styleId;
        OdString text;
        OdGeVector2d offset;
        double scale = 1.0;
        double rotation = 0.0;
    };

    OdArray<Dash> m_dashes;
    double m_patternLength = 0.0;
    bool m_scaledToFit = false;
};
using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;

/// The protocol extension by which an application marks its classes of line style that are more than dashes, and
/// that a renderer therefore must not turn into a dash pattern of its own.
class OdDbDgnLSPE : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbDgnLSPE);
};
