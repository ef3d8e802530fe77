#pragma once

#include "sdk/db/OdDbObject.h"
#include "sdk/ge/OdGePoint2d.h"

#include <vector>

class OdDbBlockTableRecord;
class OdDbHatch;

/// The renderer's way into the database layer: state that it keeps on objects without modifying them, and
/// switches that change how entities draw. The switches belong to the calling thread, as a drawing pass does.
class CWzDbExtension
{
public:
    int GetDrawModes(const OdDbObject* object) const { return object->m_drawModes; }
    void SetDrawModes(const OdDbObject* object, int modes) const { object->m_drawModes = std::uint16_t(modes); }
    int GetDrawOrder(const OdDbObject* object) const { return object->m_drawOrder; }
    void SetDrawOrder(const OdDbObject* object, int order) const { object->m_drawOrder = order; }

    /// Both leave out what is erased, and take constant time.
    int GetBlockNumRefs(const OdDbBlockTableRecord* block) const;
    int GetBlockChildCount(const OdDbBlockTableRecord* block) const;

    /// The default scale comes first. Works on clones too.
    std::vector<OdString> GetAnnotationScaleNames(const OdDbObject* object) const;

    /// While set, the hatch draws as a solid fill whatever its pattern.
    bool& GetHatchSolidFill(const OdDbHatch* hatch) const;

    /// The draw switch: attribute definitions draw also inside block definitions. Off at first.
    void EnableAttributeDefinitionDraw(bool enable);
    bool IsAttributeDefinitionDrawEnabled() const;
    /// Lets hatches leave out what the current view cannot show. On at first; whoever records geometry for later
    /// views turns it off.
    void EnableHatchOptimization(bool enable);
    bool IsHatchOptimizationEnabled() const;

    /// A further clip contour, in pixels, of the raster image that is drawing itself; empty at other times.
    const OdArray<OdGePoint2d>& GetImageExtraContour() const;
    void SetImageExtraContour(const OdArray<OdGePoint2d>& contour);
};

/// Carries one request from a view, through the generic view protocol, back to the view's extents calculation.
class CWzDbRootExtension
{
public:
    /// While on, the calling thread's view extents stay in world coordinates rather than eye coordinates.
    void EnableWorldExtents(bool enable);
    bool IsWorldExtentsEnabled() const;
};

/// Never null.
CWzDbExtension* GetWzDbExtension();
CWzDbRootExtension* GetWzDbRootExtension();
