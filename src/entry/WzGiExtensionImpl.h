#pragma once

#include "sdk/gi/CWzGiExtension.h"

/// The library's hook in the SDK's vectorizer. In the library's own passes it draws glyphs from caches that it keeps
/// in their records, each built for one graphics model. It also carries the recorder's effective-layer switch.
class CWzGiExtensionImpl : public CWzGiExtension
{
public:
    bool DrawCachedShell(CWzCachedShell& shell, OdGiCommonDraw* draw) override;
    bool DrawCachedShxText(CWzShxTextGeometry& text, OdGiCommonDraw* draw, double height,
                           const OdUInt16* decorations) override;
};
