/*
 * Hands out fonts shared by the process, stored under a key made of file name, typeface and flags.
 * A request is compared with the last one, then looked up in the map, then loaded, all under one
 * mutex.
 */
#include "sdk/gi/text/OdFontTable.h"

#include "sdk/gi/text/OdStrokeFont.h"
#include "sdk/gi/text/OdTrueTypeFont.h"

#include <map>

namespace
{
struct Table
{
    std::mutex mutex;
    std::map<QString, OdFontPtr> fonts;
    OdFontPtr defaultFont = OdStrokeFont::loadDefault();
    /// The answer to the last question, since every text asks again, and a key is a string to build.
    OdTtfDescriptor lastDescriptor;
    OdFontPtr lastFont;
};

bool isSameFont(const OdTtfDescriptor& one, const OdTtfDescriptor& other)
{
    return one.getTtfFlags() == other.getTtfFlags() && one.fileName() == other.fileName() &&
           one.typeface() == other.typeface();
}

Table& table()
{
    // Built on the first call, which also loads the default font.
    static Table instance;
    return instance;
}

OdFontPtr loadFont(const OdTtfDescriptor& descriptor)
{
    const OdString& file = descriptor.fileName();
    const auto hasExtension = [&](const char* extension) { return file.endsWith(extension, Qt::CaseInsensitive); };
    // A typeface or a TrueType extension in any case selects a TrueType font; "txt.shx" without a
    // typeface goes to the stroke fonts.
    if (!descriptor.typeface().isEmpty() || std::ranges::any_of(std::array{".ttf", ".ttc", ".otf"}, hasExtension))
        return OdTrueTypeFont::load(descriptor);
    return OdStrokeFont::load(file);
}
} // namespace

OdFontPtr OdFontTable::getFont(const OdTtfDescriptor& descriptor)
{
    const std::scoped_lock lock(table().mutex);
    // The null test matters at the start, when the empty lastDescriptor would match an empty
    // request.
    if (table().lastFont && isSameFont(descriptor, table().lastDescriptor))
        return table().lastFont;
    OdFontPtr& font = table().fonts[getFontKey(descriptor)];
    if (!font)
        font = loadFont(descriptor);
    // The default is stored under the requested key, so a font that failed to load isn't tried
    // again.
    if (!font)
        font = table().defaultFont;
    table().lastDescriptor = descriptor;
    table().lastFont = font;
    return font;
}

OdString OdFontTable::getFontKey(const OdTtfDescriptor& descriptor)
{
    // The separators keep the parts apart; bold "arial.ttf" without a typeface gives
    // "arial.ttf||33554432".
    return QString(descriptor.fileName() + '|' + descriptor.typeface() + '|' +
                   QString::number(descriptor.getTtfFlags()));
}

OdFontPtr OdFontTable::getFontByKey(const OdString& key)
{
    const std::scoped_lock lock(table().mutex);
    const auto found = table().fonts.find(key);
    return found == table().fonts.end() ? OdFontPtr() : found->second;
}

void OdFontTable::addFontByKey(const OdString& key, OdFont* font)
{
    const std::scoped_lock lock(table().mutex);
    if (!font)
        return;
    table().fonts[key] = font;
    // The new font may replace the one remembered here, which getFont would otherwise go on
    // returning.
    table().lastFont = OdFontPtr();
}

void OdFontTable::releaseGlyphCaches()
{
    const std::scoped_lock lock(table().mutex);
    for (const auto& [key, font] : table().fonts)
        font->releaseGlyphCaches();
}
