/// The fonts that the process has loaded, by key. Safe to use from any thread.
#pragma once

#include "sdk/gi/text/OdFont.h"

class OdFontTable
{
public:
    /// The font that the descriptor names, loaded on first use; the default stroke font when it can't be had.
    static OdFontPtr getFont(const OdTtfDescriptor& descriptor);

    static OdString getFontKey(const OdTtfDescriptor& descriptor);
    static OdFontPtr getFontByKey(const OdString& key);
    static void addFontByKey(const OdString& key, OdFont* font);

    /// Drops what the Gi extension keeps on the glyphs of every font. Call it, on the drawing thread, before
    /// destroying anything that those caches refer to.
    static void releaseGlyphCaches();
};
