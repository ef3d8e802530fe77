#pragma once

#include "sdk/gi/CWzGiExtension.h"

/// The library's hook in the SDK's vectorizer. It carries the effective-layer switch that the recorder uses, and
/// leaves glyphs to be drawn the ordinary way.
class CWzGiExtensionImpl : public CWzGiExtension
{
public:
    bool DrawCachedShell(CWzCachedShell&, OdGiCommonDraw*) override { return false; }
    bool DrawCachedShxText(CWzShxTextGeometry&, OdGiCommonDraw*, double, const OdUInt16*) override { return false; }
};
