/*
 * Reads stroke fonts from .jhf files and turns their records into glyphs of unit capital height.
 * Loading a font only cuts the file into records; one is decoded when its character is first asked
 * for. Some symbols are built in code instead, and accented letters are drawn as their base
 * letter. Each stroke or circle added also widens the glyph's ink box, from which loadGlyph fills
 * in the bounds at the end.
 */
#include "sdk/gi/text/OdStrokeFont.h"

#include "sdk/gi/text/OdGiTextLayout.h"

#include <QFile>
#include <QFileInfo>

namespace
{
constexpr char kFontFolder[] = "/usr/share/hershey-fonts/";
constexpr char kExtension[] = ".jhf";
constexpr char kDefaultFont[] = "rowmans";
constexpr std::pair<const char*, const char*> kLookAlikes[] = {{"romand", "rowmand"}, {"romant", "rowmant"},
                                                               {"romanc", "timesr"},  {"complex", "timesr"},
                                                               {"italic", "timesi"},  {"gothice", "gothiceng"}};

// A record is a glyph number, a count of letter pairs, and the pairs: the left and right edge, then the points.
// A letter is a distance from 'R', y runs downwards, and the pair " R" lifts the pen.
constexpr int kNumberWidth = 5;
constexpr int kCountWidth = 3;
constexpr char kZeroLetter = 'R';
constexpr char kPenUp = ' ';
// The baseline lies 9 units below 'R' and the top of a capital 12 above it, which makes up the
// height of 21.
constexpr double kBaseline = 9.0;
constexpr double kCapitalHeight = 21.0;
constexpr OdChar kFirstCharacter = L' ';
constexpr OdChar kLastCharacter = L'~';

std::vector<QByteArray> readRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Line breaks may fall inside a record, so they are removed before the text is cut up by
    // counts.
    const QByteArray text = file.readAll().replace('\n', "");
    std::vector<QByteArray> records;
    for (int at = 0; at < text.size();)
    {
        // The count is in pairs, hence the doubling: a count of 9 means 18 letters after the 8
        // characters of the header, and the next record starts 26 characters on.
        const int size = 2 * text.mid(at + kNumberWidth, kCountWidth).trimmed().toInt();
        at += kNumberWidth + kCountWidth;
        // An unreadable count converts to 0 and ends the reading, as does a record that is cut
        // short. The records before it are kept.
        if (size <= 0 || at + size > text.size())
            break;
        records.push_back(text.mid(at, size));
        at += size;
    }
    return records;
}

QString findFontFile(const QString& fileName)
{
    if (fileName.endsWith(kExtension) && QFileInfo(fileName).isFile())
        return fileName;
    // Folder and extension are dropped, so a drawing's own path doesn't matter: "RomanD.shx"
    // becomes "romand", then "rowmand", and is sought as rowmand.jhf in the font folder. No
    // replacement is itself a name to be replaced, so the loop can run on after a match.
    QString name = QFileInfo(fileName).completeBaseName().toLower();
    for (const auto& [drafting, hershey] : kLookAlikes)
        if (name == drafting)
            name = hershey;
    return kFontFolder + name + kExtension;
}

void addStroke(OdGiGlyph& glyph, const OdGePoint3dArray& points)
{
    // Empty strokes do occur, for example when a record has no points, and would otherwise leave a
    // count of 0.
    if (points.empty())
        return;
    // The points of all strokes lie in one run, and the counts divide it: the plus-or-minus sign
    // has 6 points and the counts 2, 2, 2.
    glyph.strokes.points.append(points);
    glyph.strokes.counts.append(OdInt32(points.size()));
    for (const OdGePoint3d& point : points)
        glyph.ink.addPoint(point.convert2d());
}

void addCircle(OdGiGlyph& glyph, const OdGePoint2d& center, double radius)
{
    glyph.strokes.circles.append({center, radius});
    glyph.ink.addPoint(center - OdGeVector2d(radius, radius)).addPoint(center + OdGeVector2d(radius, radius));
}

/// The symbols of the control codes, which the font files lack.
std::unique_ptr<OdGiGlyph> makeSymbol(OdChar character)
{
    auto glyph = std::make_unique<OdGiGlyph>();
    switch (character)
    {
    case L'\u00B0': // degree
        glyph->advance = 0.65;
        addCircle(*glyph, {0.325, 0.825}, 0.175);
        return glyph;
    case L'\u00B1': // plus or minus
        glyph->advance = 1.1;
        addStroke(*glyph, {{0.2, 0.55, 0.0}, {0.9, 0.55, 0.0}});
        addStroke(*glyph, {{0.55, 0.2, 0.0}, {0.55, 0.9, 0.0}});
        addStroke(*glyph, {{0.2, 0.0, 0.0}, {0.9, 0.0, 0.0}});
        return glyph;
    case L'\u00D8': // diameter
    case L'\u2205':
        glyph->advance = 1.1;
        addCircle(*glyph, {0.55, 0.5}, 0.38);
        addStroke(*glyph, {{0.2, 0.0, 0.0}, {0.9, 1.0, 0.0}});
        return glyph;
    default:
        return nullptr;
    }
}

/// A letter without its accent; any other character as it is.
OdChar baseLetter(OdChar character)
{
    // U+00E9 decomposes into "e" and an accent, of which the first is kept. A character without a
    // decomposition gives an empty string.
    const QString parts = QChar::decomposition(uint(character));
    return parts.isEmpty() ? character : OdChar(parts.front().unicode());
}
} // namespace

OdFontPtr OdStrokeFont::load(const OdString& fileName)
{
    const QString path = findFontFile(fileName);
    auto font = OdRxObjectImpl<OdStrokeFont>::createObject();
    font->m_records = readRecords(path);
    font->m_descriptor.setFileName(path);
    // A missing file and one without usable records both give null, on which OdFontTable falls
    // back to its default.
    return font->m_records.empty() ? OdFontPtr() : OdFontPtr(font);
}

OdFontPtr OdStrokeFont::loadDefault()
{
    const OdFontPtr font = load(kDefaultFont);
    // Without the default file the font has no records, yet it is not null and still offers the
    // symbols made in code.
    return font ? font : OdFontPtr(OdRxObjectImpl<OdStrokeFont>::createObject());
}

std::unique_ptr<OdGiGlyph> OdStrokeFont::loadGlyph(OdChar character) const
{
    // Symbols come first, as the records cover only the characters from space to tilde.
    std::unique_ptr<OdGiGlyph> glyph = makeSymbol(character);
    if (!glyph)
        glyph = loadAscii(baseLetter(character));
    if (!glyph)
        return nullptr;

    CWzShxTextGeometry& strokes = glyph->strokes;
    strokes.width = glyph->advance;
    // A blank glyph such as the space has no valid box, so its bounds are left as they were.
    if (glyph->ink.isValidExtents())
    {
        strokes.minX = glyph->ink.minPoint().x;
        strokes.minY = glyph->ink.minPoint().y;
        strokes.maxX = glyph->ink.maxPoint().x;
        strokes.maxY = glyph->ink.maxPoint().y;
    }
    return glyph;
}

std::unique_ptr<OdGiGlyph> OdStrokeFont::loadAscii(OdChar character) const
{
    // Records follow the character codes from the space on, so 'A', code 65, is record 33. A short
    // file lacks the later characters.
    if (character < kFirstCharacter || character > kLastCharacter ||
        std::size_t(character - kFirstCharacter) >= m_records.size())
        return nullptr;
    // The first two letters are there without a check, because readRecords keeps only records of
    // at least one pair.
    const QByteArray& record = m_records[std::size_t(character - kFirstCharacter)];
    const char left = record[0];

    auto glyph = std::make_unique<OdGiGlyph>();
    // The edges 'I' and '[' are 18 apart, which gives an advance of 18 / 21, or about 0.86.
    glyph->advance = (record[1] - left) / kCapitalHeight;
    OdGePoint3dArray stroke;
    // Points start after the pair of edges. X is measured from the left edge, and y is turned
    // upwards from the baseline: 'F' is 12 above 'R' and gives (9 + 12) / 21 = 1, while '[' is 9
    // below it and gives 0.
    for (int i = 2; i < record.size(); i += 2)
    {
        // Lifting the pen hands over the stroke so far and leaves an empty one for the points that
        // follow.
        if (record[i] == kPenUp)
            addStroke(*glyph, std::exchange(stroke, {}));
        else
            stroke.append({(record[i] - left) / kCapitalHeight,
                           (kBaseline - (record[i + 1] - kZeroLetter)) / kCapitalHeight, 0.0});
    }
    // No pen lift follows the last stroke, so it has to be added here.
    addStroke(*glyph, stroke);
    return glyph;
}
