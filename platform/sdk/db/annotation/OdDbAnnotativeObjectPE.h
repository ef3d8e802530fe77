#pragma once

#include "sdk/db/annotation/OdDbAnnotationScale.h"

#include <vector>

/// What an annotative object keeps.
struct OdDbAnnotationData
{
    /// The scale of that name, or null.
    const OdDbAnnotationScale* find(const OdString& name) const;

    std::vector<OdDbAnnotationScalePtr> scales;
    /// The scale for which the object's geometry is stored. Kept when that scale is removed, so that the others
    /// keep their sizes.
    double storedScale = 1.0;
    bool annotative = false;
    bool paperOrientated = false;
    bool forceAllVisible = false;
};

/// Makes entities and blocks annotative: sized by the annotation scale of the view that shows them.
class OdDbAnnotativeObjectPE : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbAnnotativeObjectPE);

    bool annotative(const OdDbObject* object) const;
    /// An object without scales gets its database's current one.
    void setAnnotative(OdDbObject* object, bool annotative) const;
    /// Whether the object stays upright on paper in a twisted viewport.
    bool paperOrientation(const OdDbObject* object) const;
    void setPaperOrientation(OdDbObject* object, bool orientated) const
    {
        object->editAnnotationData().paperOrientated = orientated;
    }
    /// Shows the object also at scales that it lacks, whatever ANNOALLVISIBLE says.
    void setForceAnnoAllVisible(OdDbObject* object, bool force) const
    {
        object->editAnnotationData().forceAllVisible = force;
    }
};
using OdDbAnnotativeObjectPEPtr = OdSmartPtr<OdDbAnnotativeObjectPE>;

/// Reads and changes the scales that an entity supports. The first is its default scale.
class OdDbObjectContextInterface : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObjectContextInterface);

    bool hasContext(const OdDbObject* object, const OdDbObjectContext& context) const;
    /// eDuplicateKey when the object has it, eInvalidInput for anything but a valid annotation scale.
    OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const;
    /// eKeyNotFound when the object lacks it.
    OdResult removeContext(OdDbObject* object, const OdDbObjectContext& context) const;
};
using OdDbObjectContextInterfacePtr = OdSmartPtr<OdDbObjectContextInterface>;

/// Adds the question of which scale an entity is shown at.
class OdDbObjectContextPE : public OdDbObjectContextInterface
{
public:
    ODRX_DECLARE_MEMBERS(OdDbObjectContextPE);

    /// The database's current scale when the object has it, else its default scale; null when it has none.
    OdDbAnnotationScalePtr getCurrentContext(const OdDbObject* object) const;
};
using OdDbObjectContextPEPtr = OdSmartPtr<OdDbObjectContextPE>;

/// Attaches the three extensions to their classes; every database does so, and only the first call counts.
void oddbInstallAnnotationProtocols();
