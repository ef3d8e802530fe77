#pragma once

#include <QHash>
#include <QString>

#include <compare>
#include <functional>
#include <utility>
#include <vector>

class OdString;

/// The text type of the kernel's interfaces: a cheaply copied value that converts to and from the SDK's and Qt's
/// strings. Positions count UTF-16 units; a search that fails answers -1; ranges are clamped to the text.
class CWzString
{
public:
    CWzString() = default;
    CWzString(QString text) : m_text(std::move(text)) {}
    CWzString(const char* utf8) : m_text(QString::fromUtf8(utf8)) {}
    CWzString(const wchar_t* text);
    CWzString(const OdString& text);

    const QString& toQString() const { return m_text; }
    OdString toOdString() const;

    int getLength() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    QChar operator[](int index) const { return m_text.at(index); }

    // Comparing. The order is that of the code units, so it is case-sensitive and the same in every locale.
    int compare(const CWzString& other) const { return m_text.compare(other.m_text); }
    int compareNoCase(const CWzString& other) const { return m_text.compare(other.m_text, Qt::CaseInsensitive); }
    bool equalNoCase(const CWzString& other) const { return compareNoCase(other) == 0; }
    bool startsWith(const CWzString& prefix) const { return m_text.startsWith(prefix.m_text); }
    friend bool operator==(const CWzString& a, const CWzString& b) { return a.m_text == b.m_text; }
    friend std::strong_ordering operator<=>(const CWzString& a, const CWzString& b) { return a.compare(b) <=> 0; }

    // Searching and cutting.
    int find(const CWzString& text, int from = 0) const { return m_text.indexOf(text.m_text, from); }
    int findW(QChar character, int from = 0) const { return m_text.indexOf(character, from); }
    CWzString left(int count) const;
    CWzString right(int count) const;
    CWzString mid(int first, int count = -1) const { return m_text.mid(first, count); }
    /// The non-empty parts between the separators.
    std::vector<CWzString> SplitW(const CWzString& separator) const;

    // Changing in place.
    CWzString& deleteChars(int first, int count = 1);
    CWzString& replace(const CWzString& before, const CWzString& after);
    CWzString& makeUpper();
    /// Drop white space from one end.
    CWzString& trimLeft();
    CWzString& trimRight();
    /// Drop every repetition of the whole given text from one end.
    CWzString& trimLeft(const CWzString& text);
    CWzString& trimRight(const CWzString& text);
    CWzString& operator+=(const CWzString& tail);
    friend CWzString operator+(CWzString head, const CWzString& tail) { return head += tail; }

private:
    QString m_text;
};

template <>
struct std::hash<CWzString>
{
    std::size_t operator()(const CWzString& text) const noexcept { return std::hash<QString>()(text.toQString()); }
};
