#pragma once

#include "sdk/db/entities/common/OdDbDrawnEntity.h"
#include "sdk/db/entities/common/OdDbPlaneFrame.h"

class OdGiTextStyle;

/// What single-line and multi-line text share: a place, a height and a style. Only an implementation base.
class OdDbTextBase : public OdDbScalableEntity
{
public:
    OdGeVector3d normal() const { return m_frame.normal; }
    void setNormal(const OdGeVector3d& normal) { modify(m_frame.normal, OdDbPlaneFrame::unitNormal(normal)); }
    double rotation() const { return m_frame.rotation; }
    void setRotation(double angle) { modify(m_frame.rotation, angle); }
    /// The database's standard style unless one was set.
    OdDbObjectId textStyle() const;
    void setTextStyle(OdDbObjectId style) { modify(m_style, style); }
    /// Whether the text holds computed values, which the application keeps up to date.
    bool hasFields() const { return m_hasFields; }
    void setHasFields(bool hasFields) { modify(m_hasFields, hasFields); }
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    OdDb::SubentType subentityType() const override { return OdDb::kClassSubentType; }
    void collectSnapPoints(const OdDbSnapQuery& query, OdGePoint3dArray& points) const override;

    /// The style to draw with, at the text's height times a factor.
    OdGiTextStyle giStyle(double factor) const;
    /// Letters of no height or a negative one are not drawn.
    static bool isDrawable(const OdGiTextStyle& style);
    /// Boxes are measured from the insertion point, along the text's own axes; empty when nothing is drawn.
    static OdGeExtents2d measure(const OdGiTextStyle& style, const OdString& text, double* advance = nullptr);
    OdGePoint3dArray cornersOf(const OdGeExtents2d& box) const;
    OdResult extentsOf(const OdGeExtents2d& box, OdGeExtents3d& extents) const;
    void drawLine(OdGiWorldDraw* draw, const OdGiTextStyle& style, const OdGePoint2d& start,
                  const OdString& text) const;
    /// Fields are marked by a grey box on screen while FIELDDISPLAY is on.
    bool showsFieldBackdrop(const OdGiWorldDraw* draw) const;
    void drawFieldBackdrop(OdGiWorldDraw* draw, const OdGeExtents2d& box) const;

    /// Its origin is the insertion point and its scale the height of the letters.
    OdDbPlaneFrame m_frame;

private:
    OdDbObjectId m_style;
    bool m_hasFields = false;
};

/// One line of text, placed by the left end of its baseline.
class OdDbText : public OdDbTextBase
{
public:
    ODRX_DECLARE_MEMBERS(OdDbText);

    OdGePoint3d position() const { return m_frame.origin; }
    void setPosition(const OdGePoint3d& position) { modify(m_frame.origin, position); }
    double height() const { return m_frame.scale; }
    void setHeight(double height) { modify(m_frame.scale, height); }
    OdString textString() const { return m_text; }
    void setTextString(const OdString& text) { modify(m_text, text); }
    /// Both come on top of what the style says.
    void setWidthFactor(double factor) { modify(m_widthFactor, factor); }
    void setOblique(double angle) { modify(m_oblique, angle); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;

    /// Draws, or measures, any string the way this text looks.
    void drawString(OdGiWorldDraw* draw, double factor, const OdString& text) const;
    OdResult measureString(const OdString& text, OdGeExtents3d& extents) const;

private:
    OdGiTextStyle shapedStyle(double factor) const;

    OdString m_text;
    double m_widthFactor = 1.0;
    double m_oblique = 0.0;
};
using OdDbTextPtr = OdSmartPtr<OdDbText>;
