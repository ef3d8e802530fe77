#pragma once

#include "sdk/db/entities/text/OdDbMText.h"

/// A value attached to a block reference, placed in the same coordinates as the reference. ATTMODE hides all
/// attributes (0), the invisible ones (1) or none (2).
class OdDbAttribute : public OdDbText
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAttribute);

    static bool isShown(const OdDbDatabase* database, bool invisible);

    OdString tag() const { return m_tag; }
    void setTag(const OdString& tag) { modify(m_tag, tag); }
    void setInvisible(bool invisible) { modify(m_invisible, invisible); }

    /// A multi-line attribute is drawn by a text that it owns, which is in no database.
    bool isMTextAttribute() const { return m_mtext.get(); }
    OdDbMTextPtr getMTextAttribute() const { return m_mtext.get(); }
    void setMTextAttribute(const OdDbMText* text) { modify(m_mtext, OwnedText(text)); }
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    void drawScaled(OdGiWorldDraw* draw, double factor) const override;
    void subClose() override { touchOwner(); }

private:
    /// Holds its own copy, also in a clone of the attribute.
    class OwnedText
    {
    public:
        explicit OwnedText(const OdDbMText* text = nullptr) : m_text(text ? text->clone() : nullptr) {}
        OwnedText(const OwnedText& other) : OwnedText(other.get()) {}
        OwnedText& operator=(OwnedText other)
        {
            std::swap(m_text, other.m_text);
            return *this;
        }
        OdDbMText* get() const { return m_text.get(); }

    private:
        OdDbMTextPtr m_text;
    };

    OdString m_tag;
    OwnedText m_mtext;
    bool m_invisible = false;
};
using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
