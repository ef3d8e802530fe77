#pragma once

#include "kernel/WzString.h"
#include "sdk/db/OdDbObjectId.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"

#include <vector>

/// Questions about the annotation scales of one object.
class CWzObjectAnnotationContext
{
public:
    enum ScaleFilter : int
    {
        kDrawingScales = 1, ///< Every scale of the object's drawing.
        kObjectScales = 2,  ///< Those that the object supports.
    };

    explicit CWzObjectAnnotationContext(const OdDbObjectId& id) : m_id(id) {}

    std::vector<CWzString> GetScales(ScaleFilter filter) const;

    /// How many annotation scales the drawing has; an object supports some of them.
    static std::size_t CountDrawingScales(const OdDbDatabase* database);
    /// Null when the drawing has no scale of that name.
    static OdDbAnnotationScalePtr GetByName(const OdDbDatabase* database, const CWzString& name);
    /// Also tells whether the object stays upright on paper; never when it is not annotative.
    static bool IsAnnotative(const OdDbObjectId& id, bool& paperOrientated);
    static bool IsAnnotative(const OdDbObjectId& id);
    /// For a caller that holds the object open already; null is not annotative.
    static bool IsAnnotative(const OdDbObject* object);
    /// Whether a hatch is bounded by an annotative object, and so changes with the scale.
    static bool HasAnnotativeLoopInHatch(const OdDbObjectId& hatchId);

private:
    OdDbObjectId m_id;
};
