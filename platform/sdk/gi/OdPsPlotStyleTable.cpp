/*
 * Turns the text of a plot-style table into a map from name to style, and looks styles up in it.
 * Loading reads the whole device into cleaned lines, takes the kind of table from the first, and
 * splits each further line into a name and its properties. Each property goes through readProperty
 * to a reader for its type, which reports failure as false. One failure discards the whole table,
 * so a caller gets a complete table or null.
 */
#include "sdk/gi/OdPsPlotStyleTable.h"

#include <QIODevice>
#include <QStringList>

#include <cmath>
#include <optional>

ODRX_DEFINE_MEMBERS(OdPsPlotStyleTable, OdRxObject)
ODRX_DEFINE_MEMBERS(OdPsPlotStyleServices, OdRxModule)
ODRX_REGISTER_MODULE("PlotStyleServices", OdPsPlotStyleServices);

namespace
{
constexpr char kEveryOtherStyle[] = "*";
constexpr double kWidestPenMillimetres = 1000.0;

// Both bounds are admitted; text that is no integer, or one out of range, gives nothing. For a
// colour channel "255" passes and "256" does not.
std::optional<int> readInteger(const QString& text, int least, int most)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber && value >= least && value <= most ? std::optional(value) : std::nullopt;
}

bool readColor(const QString& text, OdPsPlotStyleData& style)
{
    // value() gives an empty string past the end of the list, so "10,20" fails at its third
    // channel instead of reading out of range. The size test refuses a fourth.
    const QStringList parts = text.split(',');
    const auto channel = [&](int index) { return readInteger(parts.value(index), 0, UINT8_MAX); };
    const auto red = channel(0);
    const auto green = channel(1);
    const auto blue = channel(2);
    if (parts.size() != 3 || !red || !green || !blue)
        return false;
    style.setColor({OdUInt8(*red), OdUInt8(*green), OdUInt8(*blue)});
    return true;
}

bool readLineweight(const QString& text, OdPsPlotStyleData& style)
{
    // The style is written before the check, which does no harm since a false result makes the
    // loader drop it. A NaN fails both comparisons and is refused too.
    bool isNumber = false;
    style.setLineweight(text.toDouble(&isNumber));
    return isNumber && style.lineweight() >= 0 && style.lineweight() <= kWidestPenMillimetres;
}

template <class Enum>
bool readEnum(const QString& text, Enum least, Enum most, OdPsPlotStyleData& style,
              void (OdPsPlotStyleData::*set)(Enum))
{
    // The enumerators serve as inclusive integer bounds, so a file may also name the use-object
    // value outright.
    const auto value = readInteger(text, least, most);
    if (value)
        (style.*set)(Enum(*value));
    return value.has_value();
}

bool readProperty(const QString& property, OdPsPlotStyleData& style)
{
    using namespace OdPs;
    // The split is at the first equals sign. A word without one has an empty value, which the
    // readers refuse.
    const QString name = property.section('=', 0, 0);
    const QString value = property.section('=', 1);
    if (name == "color")
        return readColor(value, style);
    if (name == "lineweight")
        return readLineweight(value, style);
    if (name == "linetype")
        return readEnum(value, kLtpSolid, kLtpUseObject, style, &OdPsPlotStyleData::setLinetype);
    if (name == "end")
        return readEnum(value, kLesButt, kLesUseObject, style, &OdPsPlotStyleData::setEndStyle);
    if (name == "join")
        return readEnum(value, kLjsMiter, kLjsUseObject, style, &OdPsPlotStyleData::setJoinStyle);
    // An unknown property name ends here as false, and so rejects the table.
    return name == "fill" && readEnum(value, kFsSolid, kFsUseObject, style, &OdPsPlotStyleData::setFillStyle);
}

/// The lines that say something, without their comments.
QStringList readLines(QIODevice& source)
{
    QStringList lines;
    // Simplifying also strips carriage returns and folds tabs and repeated blanks into one space,
    // so the later split at single spaces yields no empty words.
    for (const QString& line : QString::fromUtf8(source.readAll()).split('\n'))
        if (const QString content = line.section('#', 0, 0).simplified(); !content.isEmpty())
            lines.append(content);
    return lines;
}
} // namespace

const OdPsPlotStyleData* OdPsPlotStyleTable::plotStyleAt(const OdString& name) const
{
    // The map ignores case. The pointer returned leads into the map, so it must not outlive the
    // table.
    auto found = m_styles.find(name);
    if (found == m_styles.end())
        found = m_styles.find(kEveryOtherStyle);
    return found == m_styles.end() ? nullptr : &found->second;
}

OdPsPlotStyleTablePtr OdPsPlotStyleServices::loadPlotStyleTable(QIODevice& source) const
{
    const QStringList lines = readLines(source);
    // For an empty source value(0) matches neither heading, and the result is null.
    const bool isByColor = lines.value(0) == "plotstyles color";
    if (!isByColor && lines.value(0) != "plotstyles named")
        return {};

    OdPsPlotStyleTablePtr table = OdPsPlotStyleTable::createObject();
    table->setAciTableAvailable(isByColor);
    for (const QString& line : lines.mid(1))
    {
        QStringList words = line.split(' ');
        const QString name = words.takeFirst();
        if (isByColor && name != kEveryOtherStyle && !readInteger(name, 1, OdCmEntityColor::kACImaximum))
            return {};
        // A fresh style for each line: a repeated name replaces the earlier style whole and does
        // not merge with it.
        OdPsPlotStyleData style;
        if (!std::ranges::all_of(words, [&](const QString& property) { return readProperty(property, style); }))
            return {};
        table->addPlotStyle(name, style);
    }
    return table;
}
