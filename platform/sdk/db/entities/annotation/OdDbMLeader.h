#pragma once

#include "sdk/db/entities/common/OdDbFigure.h"

/// The sizes that multileaders share.
class OdDbMLeaderStyle : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbMLeaderStyle);

    static constexpr double kDefaultSize = 1.0;

    double arrowSize() const { return m_arrowSize; }
    void setArrowSize(double size) { modify(m_arrowSize, size); }
    double textHeight() const { return m_textHeight; }
    void setTextHeight(double height) { modify(m_textHeight, height); }

private:
    double m_arrowSize = kDefaultSize;
    double m_textHeight = kDefaultSize;
};
using OdDbMLeaderStylePtr = OdSmartPtr<OdDbMLeaderStyle>;

/// A note at the end of a line that points at something.
class OdDbMLeader : public OdDbFigureEntity
{
public:
    ODRX_DECLARE_MEMBERS(OdDbMLeader);

    /// From the tip of the arrow to the note.
    void setVertices(const OdGePoint3dArray& vertices) { modify(m_points, vertices); }
    void setText(const OdString& text) { modify(m_text, text); }
    OdDbObjectId MLeaderStyle() const { return m_styleId; }
    void setMLeaderStyle(OdDbObjectId id) { modify(m_styleId, id); }

protected:
    OdDbFigure figure(double factor) const override;

private:
    OdString m_text;
    OdDbObjectId m_styleId;
};
using OdDbMLeaderPtr = OdSmartPtr<OdDbMLeader>;
