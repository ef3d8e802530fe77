#pragma once

#include "sdk/db/entities/text/OdDbText.h"

/// Paragraphs of text in one style, wrapped to a column, optionally on a filled background. Formatting codes in the
/// contents are passed over, and so is a vertical style.
class OdDbMText : public OdDbTextBase
{
public:
    ODRX_DECLARE_MEMBERS(OdDbMText);

    /// The point of the text's box that lies at its location.
    enum AttachmentPoint
    {
        kTopLeft = 1,
        kTopCenter,
        kTopRight,
        kMiddleLeft,
        kMiddleCenter,
        kMiddleRight,
        kBottomLeft,
        kBottomCenter,
        kBottomRight
    };

    OdGePoint3d location() const { return m_frame.origin; }
    void setLocation(const OdGePoint3d& location) { modify(m_frame.origin, location); }
    void setTextHeight(double height) { modify(m_frame.scale, height); }
    OdString contents() const { return m_contents; }
    void setContents(const OdString& contents) { modify(m_contents, contents); }
    /// The column's width; 0 wraps nothing.
    void setWidth(double width) { modify(m_width, width); }
    void setAttachment(AttachmentPoint attachment) { modify(m_attachment, attachment); }

    bool backgroundFillOn() const { return m_backgroundFill; }
    void setBackgroundFill(bool on) { modify(m_backgroundFill, on); }
    /// Whether the fill takes the colour of the drawing's background instead of its own.
    bool useBackgroundColorOn() const { return m_useBackgroundColor; }
    void setUseBackgroundColor(bool on) { modify(m_useBackgroundColor, on); }
    void setBackgroundFillColor(const OdCmColor& color) { modify(m_fillColor, color); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;

private:
    friend class OdDbAttribute;

    struct Layout;
    /// The lines stand one below the other, so their letters run across even in a vertical style.
    OdGiTextStyle paragraphStyle(double factor) const;
    Layout layOut(const OdGiTextStyle& style, double factor) const;

    OdString m_contents;
    double m_width = 0.0;
    AttachmentPoint m_attachment = kTopLeft;
    OdCmColor m_fillColor;
    bool m_backgroundFill = false;
    bool m_useBackgroundColor = false;
};
using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
