/// Walks the characters of a text, turning control codes (%%d, %%u, \U+00B0 and the like) into characters and state.
#pragma once

#include "sdk/rx/OdTypes.h"

#include <string_view>

class OdGiTextStyle;

struct OdCharacterProperties
{
    bool bUnderlined = false;
    bool bOverlined = false;
    bool bStriked = false;
    /// False once the text has run out.
    bool bValid = false;
    bool bLastChar = false;
};

class OdTextIterator
{
public:
    /// A negative length reads to the terminating zero. The style, if any, gives the starting state.
    OdTextIterator(const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* style = nullptr);

    /// Zero at the end.
    OdChar nextChar();
    /// Of the character that `nextChar` gave last.
    const OdCharacterProperties& currProperties() const { return m_properties; }

private:
    void readToggles();
    OdChar readCharacter();

    std::wstring_view m_rest;
    bool m_isRaw;
    OdCharacterProperties m_properties;
};
