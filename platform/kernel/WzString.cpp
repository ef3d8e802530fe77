#include "kernel/WzString.h"

#include "sdk/rx/OdString.h"

#include <QStringList>

#include <algorithm>

CWzString::CWzString(const wchar_t* text) : m_text(text ? QString::fromWCharArray(text) : QString()) {}

CWzString::CWzString(const OdString& text) : m_text(text.toQString()) {}

OdString CWzString::toOdString() const
{
    return m_text;
}

CWzString CWzString::left(int count) const
{
    return m_text.left(std::max(count, 0));
}

CWzString CWzString::right(int count) const
{
    return m_text.right(std::max(count, 0));
}

std::vector<CWzString> CWzString::SplitW(const CWzString& separator) const
{
    const QStringList parts = m_text.split(separator.m_text, Qt::SkipEmptyParts);
    return {parts.begin(), parts.end()};
}

CWzString& CWzString::deleteChars(int first, int count)
{
    if (first >= 0)
        m_text.remove(first, count);
    return *this;
}

CWzString& CWzString::replace(const CWzString& before, const CWzString& after)
{
    if (!before.isEmpty())
        m_text.replace(before.m_text, after.m_text);
    return *this;
}

CWzString& CWzString::makeUpper()
{
    m_text = m_text.toUpper();
    return *this;
}

CWzString& CWzString::trimLeft()
{
    const auto first = std::find_if_not(m_text.cbegin(), m_text.cend(), [](QChar c) { return c.isSpace(); });
    m_text.remove(0, int(first - m_text.cbegin()));
    return *this;
}

CWzString& CWzString::trimRight()
{
    while (!m_text.isEmpty() && m_text.at(m_text.size() - 1).isSpace())
        m_text.chop(1);
    return *this;
}

CWzString& CWzString::trimLeft(const CWzString& text)
{
    while (!text.isEmpty() && m_text.startsWith(text.m_text))
        m_text.remove(0, text.getLength());
    return *this;
}

CWzString& CWzString::trimRight(const CWzString& text)
{
    while (!text.isEmpty() && m_text.endsWith(text.m_text))
        m_text.chop(text.getLength());
    return *this;
}

CWzString& CWzString::operator+=(const CWzString& tail)
{
    m_text += tail.m_text;
    return *this;
}
