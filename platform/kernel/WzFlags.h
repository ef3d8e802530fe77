#pragma once

#include <concepts>
#include <type_traits>

/// A word of named bits. Unlike a bare integer it accepts only the bits of its own enumeration, which matters where
/// several words give different meanings to the same values.
template <class Bit>
class TWzFlags
{
public:
    using Word = std::underlying_type_t<Bit>;

    constexpr TWzFlags() = default;
    template <std::same_as<Bit>... Bits>
    constexpr TWzFlags(Bits... bits) : m_word(Word((Word(bits) | ...)))
    {
    }

    constexpr bool Has(Bit bit) const { return (m_word & Word(bit)) != 0; }
    constexpr void Set(Bit bit, bool on = true) { m_word = Word(on ? m_word | Word(bit) : m_word & ~Word(bit)); }

    constexpr Word Value() const { return m_word; }

private:
    Word m_word = 0;
};
