/*
 * Forwards queries about blocks, annotation scales and hatches to the objects themselves, and
 * keeps drawing switches that are set and read back on the same thread. Both extension classes
 * store their switches in t_switches, not in their instances.
 */
#include "sdk/db/WzDbExtension.h"

#include "sdk/db/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

namespace
{
struct Switches
{
    OdArray<OdGePoint2d> imageExtraContour;
    bool attributeDefinitionDraw = false;
    bool hatchOptimization = true;
    bool worldExtents = false;
};

// Each thread starts with its own copy at the defaults above, so a switch set on one thread is not
// seen on another.
thread_local Switches t_switches;
} // namespace

int CWzDbExtension::GetBlockNumRefs(const OdDbBlockTableRecord* block) const
{
    return block->numReferences();
}

int CWzDbExtension::GetBlockChildCount(const OdDbBlockTableRecord* block) const
{
    return block->numEntities();
}

std::vector<OdString> CWzDbExtension::GetAnnotationScaleNames(const OdDbObject* object) const
{
    std::vector<OdString> names;
    if (const OdDbAnnotationData* data = object->annotationData())
        for (const OdDbAnnotationScalePtr& scale : data->scales)
            names.push_back(scale->getName());
    return names;
}

bool& CWzDbExtension::GetHatchSolidFill(const OdDbHatch* hatch) const
{
    // The reference lets a caller set the flag as well as read it, even through a const hatch.
    return hatch->solidFillSwitch();
}

void CWzDbExtension::EnableAttributeDefinitionDraw(bool enable)
{
    t_switches.attributeDefinitionDraw = enable;
}

bool CWzDbExtension::IsAttributeDefinitionDrawEnabled() const
{
    return t_switches.attributeDefinitionDraw;
}

void CWzDbExtension::EnableHatchOptimization(bool enable)
{
    t_switches.hatchOptimization = enable;
}

bool CWzDbExtension::IsHatchOptimizationEnabled() const
{
    return t_switches.hatchOptimization;
}

const OdArray<OdGePoint2d>& CWzDbExtension::GetImageExtraContour() const
{
    // Refers to this thread's own array, so the next SetImageExtraContour on the thread changes
    // what the caller sees.
    return t_switches.imageExtraContour;
}

void CWzDbExtension::SetImageExtraContour(const OdArray<OdGePoint2d>& contour)
{
    t_switches.imageExtraContour = contour;
}

void CWzDbRootExtension::EnableWorldExtents(bool enable)
{
    t_switches.worldExtents = enable;
}

bool CWzDbRootExtension::IsWorldExtentsEnabled() const
{
    return t_switches.worldExtents;
}

CWzDbExtension* GetWzDbExtension()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static CWzDbExtension extension;
    return &extension;
}

CWzDbRootExtension* GetWzDbRootExtension()
{
    static CWzDbRootExtension extension;
    return &extension;
}
