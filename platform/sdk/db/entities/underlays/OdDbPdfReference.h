#pragma once

#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"

/// One page of a PDF file, measured in inches from its lower left corner. Its item has an OdDbUnderlayItemPE.
class OdDbPdfDefinition : public OdDbUnderlayDefinition
{
public:
    ODRX_DECLARE_MEMBERS(OdDbPdfDefinition);

    /// Pages count from 1. A missing or damaged file, or a missing page, answers eCantOpenFile and unloads.
    OdResult load(const OdString& fileName, int pageNumber = 1);
};
using OdDbPdfDefinitionPtr = OdSmartPtr<OdDbPdfDefinition>;

/// Places a PDF page.
class OdDbPdfReference : public OdDbUnderlayReference
{
public:
    ODRX_DECLARE_MEMBERS(OdDbPdfReference);
};
using OdDbPdfReferencePtr = OdSmartPtr<OdDbPdfReference>;
