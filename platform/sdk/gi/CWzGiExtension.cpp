/*
 * Keeps one process-wide hook in an atomic pointer; glyph caches are released only when replacing
 * a non-null hook.
 */
#include "sdk/gi/CWzGiExtension.h"

#include "sdk/gi/text/OdFontTable.h"

namespace
{
std::atomic<CWzGiExtension*> s_extension = nullptr;
}

CWzGiExtension* GetWzGiExtension()
{
    return s_extension;
}

void SetWzGiExtension(CWzGiExtension* extension)
{
    if (s_extension.exchange(extension))
        OdFontTable::releaseGlyphCaches();
}
