/*
 * Makes glyphs on first use and keeps them as long as the font. Characters below 256 are first
 * sought without the lock in m_commonGlyphs; the rest, and those not yet there, go through
 * m_glyphs under the mutex.
 */
#include "sdk/gi/text/OdFont.h"

#include "sdk/gi/text/OdGiTextLayout.h"

ODRX_DEFINE_ABSTRACT_MEMBERS(OdFont, OdRxObject)

OdFont::OdFont() = default;
OdFont::~OdFont() = default;

OdGiGlyph* OdFont::glyph(OdChar character) const
{
    std::atomic<OdGiGlyph*>* common =
        std::size_t(character) < m_commonGlyphs.size() ? &m_commonGlyphs[std::size_t(character)] : nullptr;
    if (OdGiGlyph* known = common ? common->load(std::memory_order_acquire) : nullptr)
        return known;

    const std::scoped_lock lock(m_mutex);
    auto found = m_glyphs.find(character);
    // A null result is stored too, so a missing character is loaded only once.
    if (found == m_glyphs.end())
        found = m_glyphs.emplace(character, loadGlyph(character)).first;
    // The release order pairs with the acquire above: a thread that sees the pointer also sees the
    // finished glyph.
    if (common)
        common->store(found->second.get(), std::memory_order_release);
    return found->second.get();
}

double OdFont::advance(OdChar character) const
{
    const OdGiGlyph* found = glyph(character);
    return found ? found->advance : 0.0;
}

void OdFont::releaseGlyphCaches()
{
    const std::scoped_lock lock(m_mutex);
    for (const auto& [character, glyph] : m_glyphs)
    {
        // A null entry stands for a character that the font lacks.
        if (!glyph)
            continue;
        glyph->strokes.cache.release();
        glyph->shell.cache.release();
    }
}
