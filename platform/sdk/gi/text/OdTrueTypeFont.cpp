/*
 * Turns the outlines of a font that Qt can open into filled glyph shells, scaled so that a capital
 * A is one unit high. Loading settles whether the font comes from an installed family or from a
 * file and records the choice in the descriptor, whose file name stays empty for an installed
 * font. Each glyph then reopens the raw font from that descriptor, takes its contours, pairs holes
 * with the contours around them and appends the loops to the shell.
 */
#include "sdk/gi/text/OdTrueTypeFont.h"

#include "sdk/gi/text/OdGiTextLayout.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QStandardPaths>

#include <numeric>

ODRX_DEFINE_ABSTRACT_MEMBERS(OdTrueTypeFont, OdFont)

namespace
{
/// Qt flattens curves to about half a pixel, so this size decides how smooth the outlines are.
constexpr int kReferencePixelSize = 256;
constexpr int kSmallestLoop = 3;

/// The file itself, or an installed font file of that name; empty when there is neither.
QString findFontFile(const QString& fileName)
{
    if (QFileInfo(fileName).isFile())
        return fileName;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::FontsLocation))
        if (QDirIterator files(folder, {QFileInfo(fileName).fileName()}, QDir::Files, QDirIterator::Subdirectories);
            files.hasNext())
            return files.next();
    return {};
}

/// The closed contours of a path, without their closing points.
QList<QPolygonF> contoursOf(const QPainterPath& path)
{
    QList<QPolygonF> contours;
    for (QPolygonF contour : path.toSubpathPolygons())
    {
        // The shell's loops close by themselves, so a square that Qt gives as five points keeps
        // four.
        if (contour.isClosed())
            contour.removeLast();
        if (contour.size() >= kSmallestLoop)
            contours.append(contour);
    }
    return contours;
}

bool isCounterClockwise(const QPolygonF& contour)
{
    double area = 0.0;
    for (int i = 0; i < contour.size(); ++i)
    {
        const QPointF& next = contour[(i + 1) % contour.size()];
        // The shoelace sum, twice the signed area: (0,0), (1,0), (1,1) gives 1. Qt's y axis points
        // down, so a positive sum looks clockwise on screen, but callers only compare senses with
        // one another.
        area += contour[i].x() * next.y() - next.x() * contour[i].y();
    }
    return area > 0;
}

/// For each contour, the contour that it is a hole in, or -1. Overlapping parts of a glyph turn the same way; a hole
/// turns against the smallest contour around it.
std::vector<int> findHoleOwners(const QList<QPolygonF>& contours)
{
    const auto encloses = [&](int outer, int inner) {
        return outer != inner && contours[outer].boundingRect().contains(contours[inner].boundingRect()) &&
               contours[outer].containsPoint(contours[inner].front(), Qt::OddEvenFill);
    };
    std::vector<int> indices(std::size_t(contours.size()));
    std::iota(indices.begin(), indices.end(), 0);
    // The widest contour is taken as an outer one, and its sense decides which others are outer.
    // The maximum of an empty list is undefined, so there must be at least one contour.
    const int widest = std::ranges::max(indices, {}, [&](int i) { return contours[i].boundingRect().width(); });
    const bool outerSense = isCounterClockwise(contours[widest]);

    std::vector<int> owners(std::size_t(contours.size()), -1);
    for (const int hole : indices)
    {
        int& owner = owners[std::size_t(hole)];
        if (isCounterClockwise(contours[hole]) == outerSense)
            continue;
        // Narrows the owner down: a candidate replaces the current owner only when it lies inside
        // it. With a ring 0, its hole 1, an island 2 in that hole and a hole 3 in the island,
        // contour 3 first gets owner 0 and then 2.
        for (const int outer : indices)
            if (isCounterClockwise(contours[outer]) == outerSense && encloses(outer, hole) &&
                (owner < 0 || encloses(owner, outer)))
                owner = outer;
    }
    return owners;
}

void addLoop(OdGiGlyph& glyph, const QPolygonF& contour, bool isHole, double scale)
{
    CWzCachedShell& shell = glyph.shell;
    // A negative count marks a hole: four points are stored as -4, followed by their four vertex
    // indices.
    shell.faceList.append(isHole ? -contour.size() : contour.size());
    for (const QPointF& point : contour)
    {
        shell.faceList.append(OdInt32(shell.vertexCount++));
        // Qt's y axis points down, the glyph's points up.
        shell.vertices.append({point.x() * scale, -point.y() * scale, 0.0});
        glyph.ink.addPoint(shell.vertices.back().convert2d());
    }
}

void addFaces(OdGiGlyph& glyph, const QList<QPolygonF>& contours, double scale)
{
    const std::vector<int> owners = findHoleOwners(contours);
    for (int outer = 0; outer < contours.size(); ++outer)
    {
        if (owners[std::size_t(outer)] >= 0)
            continue;
        addLoop(glyph, contours[outer], false, scale);
        for (int hole = 0; hole < contours.size(); ++hole)
            if (owners[std::size_t(hole)] == outer)
                addLoop(glyph, contours[hole], true, scale);
    }
    glyph.shell.boundBlock.set({glyph.ink.minPoint(), 0.0}, {glyph.ink.maxPoint(), 0.0});
}

/// 0 is the glyph that stands for a missing one.
quint32 glyphIndexOf(const QRawFont& font, OdChar character)
{
    return font.glyphIndexesForString(QString::fromWCharArray(&character, 1)).value(0);
}
} // namespace

OdFontPtr OdTrueTypeFont::load(const OdTtfDescriptor& descriptor)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    auto font = OdRxObjectImpl<OdTrueTypeFont>::createObject();
    font->m_descriptor = descriptor;
    const bool isInstalled = !descriptor.typeface().isEmpty() && QFontDatabase().hasFamily(descriptor.typeface());
    // An installed family wins over a file. Its file name is cleared, because `isOutlineOnly` and
    // `openRawFont` tell the two cases apart by that name alone; this has to be settled before the
    // raw font is opened.
    font->m_descriptor.setFileName(
        isInstalled || descriptor.fileName().isEmpty() ? QString() : findFontFile(descriptor.fileName()));
    if (!isInstalled && font->m_descriptor.fileName().isEmpty())
        return {};

    const QRawFont raw = font->openRawFont();
    if (!raw.isValid())
        return {};
    // A raw font answers the family as it was asked for; the painter finds a font only by the name it really has.
    font->m_descriptor.setTypeFace(isInstalled ? QFontInfo(font->installedFont()).family() : raw.familyName());
    font->m_above = raw.ascent();
    font->m_below = -raw.descent();
    // An outline without height falls back to the full pixel size, so that `loadGlyph` does not
    // divide by zero.
    const double heightOfA = raw.pathForGlyph(glyphIndexOf(raw, L'A')).boundingRect().height();
    font->m_capHeight = heightOfA > 0 ? heightOfA : kReferencePixelSize;
    return font;
}

QFont OdTrueTypeFont::installedFont() const
{
    QFont font(m_descriptor.typeface());
    font.setBold(m_descriptor.isBold());
    font.setItalic(m_descriptor.isItalic());
    font.setPixelSize(kReferencePixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRawFont OdTrueTypeFont::openRawFont() const
{
    if (isOutlineOnly())
        return {m_descriptor.fileName(), kReferencePixelSize, QFont::PreferNoHinting};
    return QRawFont::fromFont(installedFont());
}

std::unique_ptr<OdGiGlyph> OdTrueTypeFont::loadGlyph(OdChar character) const
{
    const QRawFont raw = openRawFont();
    const quint32 index = glyphIndexOf(raw, character);
    if (index == 0)
        return nullptr;
    auto glyph = std::make_unique<OdGiGlyph>();
    // The advance shares the outline's unit: 90 pixels with a capital height of 180 give 0.5. A
    // space has no contours and keeps just this advance.
    glyph->advance = raw.advancesForGlyphIndexes({index}, QRawFont::UseDesignMetrics).value(0).x() / m_capHeight;
    if (const QList<QPolygonF> contours = contoursOf(raw.pathForGlyph(index)); !contours.isEmpty())
        addFaces(*glyph, contours, 1.0 / m_capHeight);
    return glyph;
}
