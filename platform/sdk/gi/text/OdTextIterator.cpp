/*
 * Steps through a text one character at a time: each call first consumes any run of toggle codes,
 * then decodes one character from a code or takes it as it stands. All progress lives in a view
 * that shrinks from the front, so the text has to outlive the iterator. In raw mode both decoding
 * stages are skipped and codes come out as plain characters.
 */
#include "sdk/gi/text/OdTextIterator.h"

#include "sdk/gi/OdGiTextStyle.h"

#include <cwctype>

namespace
{
constexpr std::wstring_view kControlPrefix = L"%%";
constexpr std::wstring_view kUnicodePrefix = L"\\U+";
constexpr std::size_t kControlLength = kControlPrefix.size() + 1;

/// The letter of the control code that the text starts with, or 0.
OdChar controlLetter(std::wstring_view text)
{
    // Case is folded, so %%U works like %%u. A text that ends right after the two percent signs
    // has no letter and gives 0.
    return text.size() >= kControlLength && text.starts_with(kControlPrefix)
               ? OdChar(std::towlower(wint_t(text[kControlPrefix.size()])))
               : 0;
}

OdChar symbolOf(OdChar letter)
{
    constexpr std::pair<OdChar, OdChar> kSymbols[] = {
        {L'd', L'\u00B0'}, {L'p', L'\u00B1'}, {L'c', L'\u00D8'}, {L'%', L'%'}};
    for (const auto& [code, symbol] : kSymbols)
        if (code == letter)
            return symbol;
    return 0;
}

/// Takes a prefix and a character's number off the text; 0, taking nothing, when they are not there.
OdChar takeNumbered(std::wstring_view& text, std::wstring_view prefix, std::size_t digits, int base)
{
    if (!text.starts_with(prefix) || text.size() < prefix.size() + digits)
        return 0;
    // For %%065 the digits 065 in base 10 give 65, the letter A. Digits that do not parse give 0
    // and the text stays whole, so the caller reads the percent sign or backslash as an ordinary
    // character.
    const auto character =
        OdChar(QString::fromWCharArray(text.data() + prefix.size(), int(digits)).toUInt(nullptr, base));
    if (character)
        text.remove_prefix(prefix.size() + digits);
    return character;
}
} // namespace

OdTextIterator::OdTextIterator(const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* style) : m_isRaw(raw)
{
    if (text)
        m_rest = length < 0 ? std::wstring_view(text) : std::wstring_view(text, std::size_t(length));
    // The codes flip these flags, so in an underlined style the first %%u turns underlining off.
    if (style)
        m_properties = {
            .bUnderlined = style->isUnderlined(), .bOverlined = style->isOverlined(), .bStriked = style->isStriked()};
}

OdChar OdTextIterator::nextChar()
{
    readToggles();
    const OdChar character = m_rest.empty() ? 0 : readCharacter();
    m_properties.bValid = character != 0;
    m_properties.bLastChar = m_rest.empty();
    return character;
}

void OdTextIterator::readToggles()
{
    while (!m_isRaw)
    {
        const OdChar letter = controlLetter(m_rest);
        if (letter == L'u')
            m_properties.bUnderlined = !m_properties.bUnderlined;
        else if (letter == L'o')
            m_properties.bOverlined = !m_properties.bOverlined;
        else if (letter == L'k')
            m_properties.bStriked = !m_properties.bStriked;
        else
            return;
        m_rest.remove_prefix(kControlLength);
    }
}

OdChar OdTextIterator::readCharacter()
{
    if (!m_isRaw)
    {
        if (const OdChar symbol = symbolOf(controlLetter(m_rest)))
        {
            m_rest.remove_prefix(kControlLength);
            return symbol;
        }
        if (const OdChar decimal = takeNumbered(m_rest, kControlPrefix, 3, 10))
            return decimal;
        if (const OdChar hexadecimal = takeNumbered(m_rest, kUnicodePrefix, 4, 16))
            return hexadecimal;
    }
    const OdChar character = m_rest.front();
    m_rest.remove_prefix(1);
    return character;
}
