/// What the class and the settings of an entity say about how its graphics may be cached.
#pragma once

#include "sdk/rx/OdRxObject.h"

class CWzGsNodeImpl;
class OdDbEntity;

/// The object as a T, or null; unlike `T::cast`, without taking a reference.
template <class T>
const T* wzKindOf(const OdRxObject* object)
{
    return object && object->isKindOf(T::desc()) ? static_cast<const T*>(object) : nullptr;
}

/// Whether the entity looks the same in every view.
bool wzIsViewIndependent(const OdDbEntity& entity);

/// Keeps kGsNodePlotDependent in step with the settings of a dimension or a text.
void wzUpdatePlotDependence(CWzGsNodeImpl& node, const OdDbEntity& entity);
