/*
 * Loads one page of a PDF file as the item that references draw; a failed load also drops the page
 * loaded before.
 */
#include "sdk/db/entities/underlays/OdDbPdfReference.h"

#include "sdk/db/entities/underlays/OdPdfItem.h"

ODDB_DEFINE_MEMBERS(OdDbPdfDefinition, OdDbUnderlayDefinition, "PDFDEFINITION")
ODDB_DEFINE_MEMBERS(OdDbPdfReference, OdDbUnderlayReference, "PDFUNDERLAY")

OdResult OdDbPdfDefinition::load(const OdString& fileName, int pageNumber)
{
    // Page 1 is index 0. Testing first keeps the subtraction from overflowing.
    std::optional<OdPdfPage> page = pageNumber > 0 ? OdPdfPage::load(fileName, pageNumber - 1) : std::nullopt;
    if (!page)
    {
        unload();
        return eCantOpenFile;
    }
    setItem(OdRxObjectImpl<OdPdfItem>::createObject(std::move(*page)));
    return eOk;
}
