#pragma once

#include "kernel/WzSelectionData.h"

/// The kernel's selection iterator over a standard container, which it does not own. A derived class says which item an
/// element stands for, and finds keys.
template <class Interface, class Container>
class CWzIteratorImpl : public Interface
{
public:
    explicit CWzIteratorImpl(const Container& container) : m_container(container), m_position(container.begin()) {}

    void Start() final { m_position = m_container.begin(); }
    bool Done() const final { return m_position == m_container.end(); }
    void Next() final
    {
        if (!Done())
            ++m_position;
    }

protected:
    bool MoveTo(typename Container::const_iterator position)
    {
        m_position = position;
        return !Done();
    }

    const Container& m_container;
    typename Container::const_iterator m_position;
};
