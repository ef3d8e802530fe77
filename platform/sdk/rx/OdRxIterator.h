#pragma once

#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdRxObject.h"

/// Walks a list of objects once, from its first. It keeps them alive meanwhile.
class OdRxIterator
{
public:
    explicit OdRxIterator(OdArray<OdRxObjectPtr> objects) : m_objects(std::move(objects)) {}

    bool done() const { return m_index >= m_objects.size(); }
    void next() { ++m_index; }
    OdRxObjectPtr object() const { return m_objects[m_index]; }

private:
    OdArray<OdRxObjectPtr> m_objects;
    std::size_t m_index = 0;
};
