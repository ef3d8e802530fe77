#pragma once

#include "sdk/db/entities/underlays/OdDbUnderlayItemPE.h"
#include "sdk/db/entities/underlays/OdPdfPage.h"

/// A PDF page as the content of an underlay. It answers OdDbUnderlayItemPE.
class OdPdfItem : public OdDbUnderlayItem
{
public:
    ODRX_DECLARE_MEMBERS(OdPdfItem);

    explicit OdPdfItem(OdPdfPage page) : m_page(std::move(page)) {}

    const OdPdfPage& page() const { return m_page; }
    OdGeExtents2d extents() const override;
    void draw(OdGiViewportDraw& draw, const OdDbUnderlayReference& reference) const override;

private:
    const OdPdfPage m_page;
};
