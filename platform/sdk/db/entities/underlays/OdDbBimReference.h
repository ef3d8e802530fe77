#pragma once

#include "sdk/db/entities/underlays/OdDbUnderlayReference.h"

/// A building model that the application has turned into faces.
class OdDbBimDefinition : public OdDbUnderlayDefinition
{
public:
    ODRX_DECLARE_MEMBERS(OdDbBimDefinition);

    /// Takes the geometry as OdDbShell::setShell does.
    void load(const OdGePoint3dArray& vertices, const OdInt32Array& faceList);
};
using OdDbBimDefinitionPtr = OdSmartPtr<OdDbBimDefinition>;

/// Places a building model. Its run-time class is known from the start, under the name "AcDbBimReference".
class OdDbBimReference : public OdDbUnderlayReference
{
public:
    ODRX_DECLARE_MEMBERS(OdDbBimReference);
};
using OdDbBimReferencePtr = OdSmartPtr<OdDbBimReference>;
