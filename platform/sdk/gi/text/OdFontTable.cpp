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
};

Table& table()
{
    static Table instance;
    return instance;
}

OdFontPtr loadFont(const OdTtfDescriptor& descriptor)
{
    const OdString& file = descriptor.fileName();
    const auto hasExtension = [&](const char* extension) { return file.endsWith(extension, Qt::CaseInsensitive); };
    if (!descriptor.typeface().isEmpty() || std::ranges::any_of(std::array{".ttf", ".ttc", ".otf"}, hasExtension))
        return OdTrueTypeFont::load(descriptor);
    return OdStrokeFont::load(file);
}
} // namespace

OdFontPtr OdFontTable::getFont(const OdTtfDescriptor& descriptor)
{
    const OdString key = getFontKey(descriptor);
    const std::scoped_lock lock(table().mutex);
    OdFontPtr& font = table().fonts[key];
    if (!font)
        font = loadFont(descriptor);
    if (!font)
        font = table().defaultFont;
    return font;
}

OdString OdFontTable::getFontKey(const OdTtfDescriptor& descriptor)
{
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
    if (font)
        table().fonts[key] = font;
}

void OdFontTable::releaseGlyphCaches()
{
    const std::scoped_lock lock(table().mutex);
    for (const auto& [key, font] : table().fonts)
        font->releaseGlyphCaches();
}
