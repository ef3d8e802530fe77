/*
 * Builds result lists in order, with `m_end` pointing at the empty link where the next append
 * goes, so that adding an item does not walk the list.
 */
#include "kernel/WzResbuf.h"

qrb_resbufW::~qrb_resbufW()
{
    // Link by link: a list of a million must not recurse.
    while (next)
        next = std::move(next->next);
}

CWzResbufList::CWzResbufList(std::initializer_list<Item> items)
{
    for (const auto& [code, value] : items)
        Append(code, value);
}

void CWzResbufList::Append(std::int16_t code, qrb_resbufW::Value value)
{
    Append(std::make_unique<qrb_resbufW>(code, std::move(value)));
}

void CWzResbufList::Append(std::unique_ptr<qrb_resbufW> list)
{
    *m_end = std::move(list);
    while (*m_end)
        m_end = &(*m_end)->next;
}

std::unique_ptr<qrb_resbufW> CWzResbufList::Release()
{
    // The end must return to the head, or the next append would write into the list just given
    // away.
    m_end = &m_head;
    return std::move(m_head);
}
