/*
 * Caches a text with its own copy of the style, so it can be drawn as glyphs, as outlines or as a
 * bare frame, depending on its height on the screen. Construction and copying measure the text,
 * and Draw uses that box and height for culling, extents and the choice of detail. Transforming
 * changes only the placement and style, so the box is right again only in a copy made afterwards.
 * The stream holds the measured box along with the style, while fonts travel as keys into the font
 * table.
 */
#include "groupedgeometry/items/WzGsTextItem.h"

#include "groupedgeometry/WzGsDrawScopes.h"
#include "groupedgeometry/WzGsStream.h"
#include "groupedgeometry/items/WzGsSmallObjects.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzIncrementalTimerHelper.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "sdk/gi/text/OdFontTable.h"

#include <QScopeGuard>

namespace
{
// Heights on the screen, in pixels, below which less than full glyphs will do.
constexpr double kFrameBelow = 2.0;
constexpr double kOutlinesBelow = 10.0;

/// The bits of a style's flag word that the stream holds, one value each.
constexpr int kStoredFlagCount = 12;

/// A copy that shares the loaded fonts, and so needs the database no more.
std::unique_ptr<OdGiTextStyle> CopyStyle(const OdGiTextStyle* source, const OdDbObjectId& entityId)
{
    if (!source)
        return nullptr;
    const OdDbDatabase* database = entityId.database();
    // An entity without a database falls back on that of the active document; if there is none
    // either, the pointer stays null.
    if (!database && ACTIVE_DOCUMENT())
        database = ACTIVE_DOCUMENT()->GetWzDatabase();
    // The source is loaded first, so that the copy made from it already carries the fonts.
    source->loadStyleRec(database);
    auto copy = std::make_unique<OdGiTextStyle>(*source);
    // The paths are asked for with the database at hand and stored in the copy, which later
    // answers without one.
    copy->setFontFilePath(source->getFontFilePath(database));
    copy->setBigFontFilePath(source->getBigFontFilePath(database));
    return copy;
}

/// Registers the font under its key, so that the reader finds the very same object.
bool WriteFont(QDataStream& stream, OdFont* font)
{
    if (!font)
        return WzGsStream::Write(stream, false);
    const OdString key = OdFontTable::getFontKey(font->descriptor());
    // A key that is already taken keeps its font.
    if (!OdFontTable::getFontByKey(key))
        OdFontTable::addFontByKey(key, font);
    return WzGsStream::Write(stream, true, key.toQString());
}

bool ReadFont(QDataStream& stream, OdFontPtr& font)
{
    // An absent font is a lone false and reads successfully. A key that the table does not know
    // fails the read, because the text could not be drawn as it was measured.
    bool isPresent = false;
    QString key;
    if (!WzGsStream::Read(stream, isPresent) || (isPresent && !WzGsStream::Read(stream, key)))
        return false;
    if (isPresent)
        font = OdFontTable::getFontByKey(key);
    return !isPresent || font;
}

bool WriteStyle(QDataStream& stream, const OdGiTextStyle& style)
{
    using namespace WzGsStream;
    // Results of the single writes are not looked at; the state of the stream at the end answers
    // for them all.
    WriteFont(stream, style.getFont());
    WriteFont(stream, style.getBigFont());
    Write(stream, style.bigFontFileName().toQString(), style.textSize(), style.xScale(), style.obliquingAngle(),
          style.trackingPercent(), style.getCodePage(), style.styleName().toQString(), style.getIntercharSpacing());
    // The lowest bit goes first: flags of 5 are written as true, false, true and then nine times
    // false.
    for (int bit = 0; bit < kStoredFlagCount; ++bit)
        Write(stream, ((style.flags() >> bit) & 1) != 0);
    if (style.isPreLoaded())
        Write(stream, style.getFontFilePath().toQString(), style.getBigFontFilePath().toQString());
    return IsUsable(stream);
}

bool ReadStyleValues(QDataStream& stream, OdGiTextStyle& style)
{
    // The values are read in the order of WriteStyle, with the code page before the style name,
    // and the style is touched only when all of them have arrived.
    QString bigFontFileName;
    QString name;
    double size = 0.0;
    double xScale = 0.0;
    double oblique = 0.0;
    double tracking = 0.0;
    double spacing = 0.0;
    std::int32_t codePage = 0;
    if (!WzGsStream::Read(stream, bigFontFileName, size, xScale, oblique, tracking, codePage, name, spacing))
        return false;
    style.setBigFontFileName(bigFontFileName);
    style.setTextSize(size);
    style.setXScale(xScale);
    style.setObliquingAngle(oblique);
    style.setTrackingPercent(tracking);
    style.setCodePage(codePage);
    style.setStyleName(name);
    style.setIntercharSpacing(spacing);
    return true;
}

bool ReadStyle(QDataStream& stream, OdGiTextStyle& style)
{
    using namespace WzGsStream;
    OdFontPtr font;
    OdFontPtr bigFont;
    if (!ReadFont(stream, font) || !ReadFont(stream, bigFont) || !ReadStyleValues(stream, style))
        return false;
    style.setFont(font);
    style.setBigFont(bigFont);

    OdUInt16 flags = 0;
    for (int bit = 0; bit < kStoredFlagCount; ++bit)
        if (bool isSet = false; Read(stream, isSet) && isSet)
            flags |= 1 << bit;
    // The flags must be restored before isPreLoaded is asked below, since that answer decides
    // whether two paths follow in the stream.
    style.setFlags(flags);

    QString fontPath;
    QString bigFontPath;
    if (style.isPreLoaded())
        Read(stream, fontPath, bigFontPath);
    // For a style that is not preloaded these are empty, as nothing was written for them.
    style.setFontFilePath(fontPath);
    style.setBigFontFilePath(bigFontPath);
    return IsUsable(stream);
}
} // namespace

CWzGsTextItem::CWzGsTextItem() = default;
CWzGsTextItem::~CWzGsTextItem() = default;

CWzGsTextItem::CWzGsTextItem(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                             const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style,
                             const OdDbObjectId& entityId, float drawOrder)
    : CWzGsSimpleItem(drawOrder), m_position(position), m_normal(normal), m_direction(direction), m_isRaw(raw),
      m_style(CopyStyle(style, entityId)), m_entityId(entityId)
{
    // A negative length means that the text ends at its null character: -1 with "ABC" stores three
    // characters. A null text leaves the string empty.
    if (text)
        m_text.assign(text, length < 0 ? std::char_traits<OdChar>::length(text) : std::size_t(length));
    Measure();
}

// The style is copied in depth, since TransformBy changes its size and must not reach another
// item. Measuring anew instead of copying the box is what makes a copy of a transformed prototype
// correct.
CWzGsTextItem::CWzGsTextItem(const CWzGsTextItem& other)
    : CWzGsSimpleItem(other), m_position(other.m_position), m_normal(other.m_normal), m_direction(other.m_direction),
      m_text(other.m_text), m_isRaw(other.m_isRaw), m_style(CopyStyle(other.m_style.get(), other.m_entityId)),
      m_entityId(other.m_entityId)
{
    Measure();
}

// Gets the text's box in its own plane from the font engine, then lays it out in space along the
// text's basis. A missing style is measured as a default one.
void CWzGsTextItem::Measure()
{
    constexpr OdUInt32 kRawText = 4;
    const OdGiTextStyle defaultStyle;
    const OdGiTextStyle& style = m_style ? *m_style : defaultStyle;
    OdGePoint3d min;
    OdGePoint3d max;
    OdStaticRxObject<OdGiContextForDbDatabase>().textExtentsBox(style, m_text.c_str(), OdInt32(m_text.size()),
                                                                m_isRaw ? kRawText : 0, min, max);
    OdGeVector3d u;
    OdGeVector3d v;
    odgiCalculateTextBasis(u, v, m_normal, m_direction, style.textSize(), style.xScale(), style.obliquingAngle(),
                           style.isBackward(), style.isUpsideDown());
    // The box already includes the text size, so the basis may give only directions. The tiny
    // tolerance lets the vectors of very small text be normalized as well.
    const OdGeTol anyLength(1e-300);
    u = u.normal(anyLength);
    v = v.normal(anyLength);

    const OdGePoint3d corner = m_position + u * min.x + v * min.y;
    const OdGeVector3d width = u * (max.x - min.x);
    const OdGeVector3d height = v * (max.y - min.y);
    // The first corner is repeated at the end to close the outline.
    m_box = {corner, corner + width, corner + width + height, corner + height, corner};
    // The shorter side serves as the height: a box of 30 by 2.5 gives 2.5. When one side is flat,
    // as with 30 by 0, the diagonal steps in and gives 30, so the text is not taken for empty.
    m_height = std::min(width.length(), height.length());
    if (m_height <= kWzZeroLength)
        m_height = (width + height).length();

    // Text without any measurable side keeps an invalid box and a size of zero, and Draw then
    // leaves it out.
    m_extents = {};
    m_size = 0.0;
    if (!(m_height > kWzZeroLength))
        return;
    for (const OdGePoint3d& point : m_box)
        m_extents.addPoint(point);
    m_size = wzExtentsSize(m_extents);
}

void CWzGsTextItem::TransformBy(const OdGeMatrix3d& matrix)
{
    // The directions are made unit length again, so the scale goes into the text size alone: a
    // scale of 2 turns a size of 2.5 into 5. The box, height and extents stay as they were until a
    // copy is measured.
    m_position = matrix * m_position;
    m_normal = (matrix * m_normal).normal();
    m_direction = (matrix * m_direction).normal();
    if (m_style)
        m_style->setTextSize(m_style->textSize() * matrix.scale());
}

bool CWzGsTextItem::GetExtents(OdGeExtents3d& extents, const CWzView*, const CWzGsNodeModifier*)
{
    extents.addExt(m_extents);
    // Empty text has no valid box, so it answers false.
    return m_extents.isValidExtents();
}

bool CWzGsTextItem::Draw(CWzGsMetafileContext* context, CWzModifierTransformations*)
{
    const CWzIncrementalTimerHelper timer(L"CWzGsGroupedNodes: Draw Texts");
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    const bool isMeasuring = info->IsExtentsCalculationActive();
    // In an extents pass, a text whose box is already contained in the result can add nothing and
    // is skipped.
    if (m_size == 0.0 || info->IsDrawSkipped() || wzIsHiddenByTraits(context) ||
        (isMeasuring && context->GetCalculatedExtents().ContainsGeometryExtents(this)))
        return false;

    const CWzCurrentDrawOrderScope order(context, m_drawOrder);
    // The short cut also answers true for text that was culled, so whether it counts as drawn is
    // asked of the node.
    if (wzDrawSmallItem(*this, context, m_box.front()))
        return wzIsNodeDrawn(context);
    // With a pixel size of 0.5, a height of 2.5 is 5 pixels and gets outlines, while 0.5 is one
    // pixel and gets a frame.
    const double pixels = m_height / context->GetScreenPixelSize();
    // Measuring needs only the box, so the glyphs are not generated.
    if (isMeasuring)
        context->DrawPolygon(int(m_box.size()), m_box.data(), nullptr);
    else if (info->GetQTEXTMODE() == 1 || info->IsRapidMode() || pixels < kFrameBelow)
        DrawFrame(context);
    else
        DrawGlyphs(context, pixels < kOutlinesBelow);
    return true;
}

void CWzGsTextItem::DrawFrame(CWzGsMetafileContext* context) const
{
    OdGiSubEntityTraits& traits = context->GetWzGsViewGate().subEntityTraits();
    // The capture takes the current linetype before the next line clears it, and the guard puts it
    // back for whatever is drawn afterwards.
    const auto restore = qScopeGuard([&traits, linetype = traits.lineType()] { traits.setLineType(linetype); });
    traits.setLineType(nullptr);
    context->DrawFrame(int(m_box.size()), m_box.data());
}

void CWzGsTextItem::DrawGlyphs(CWzGsMetafileContext* context, bool asOutlines) const
{
    // The guard switches the mode off instead of restoring an earlier value, so the outlines do
    // not spread to later polygons.
    const auto restore = qScopeGuard([context] { context->SetDrawPolygonsAsLines(false); });
    context->SetDrawPolygonsAsLines(asOutlines);
    context->DrawTextW(m_position, m_normal, m_direction, m_text.c_str(), std::int32_t(m_text.size()), m_isRaw,
                       m_style.get());
}

bool CWzGsTextItem::Serialize(QDataStream& stream) const
{
    using namespace WzGsStream;
    // The box and height are stored as measured, so a text read back can be drawn without running
    // the font engine again.
    return Write(stream, m_position, m_normal, m_direction, QString::fromStdWString(m_text), m_isRaw,
                 m_style != nullptr) &&
           (!m_style || WriteStyle(stream, *m_style)) && Write(stream, IdOf(m_entityId)) &&
           WriteAll<OdGePoint3d>(stream, m_box) && Write(stream, m_height) && CWzGsSimpleItem::Serialize(stream);
}

bool CWzGsTextItem::Deserialize(QDataStream& stream)
{
    using namespace WzGsStream;
    QString text;
    bool hasStyle = false;
    if (!Read(stream, m_position, m_normal, m_direction, text, m_isRaw, hasStyle))
        return false;
    m_text = text.toStdWString();
    // A fresh style replaces any old one, so nothing of it mixes with the values read next.
    m_style = hasStyle ? std::make_unique<OdGiTextStyle>() : nullptr;

    std::uint64_t entityId = 0;
    if ((m_style && !ReadStyle(stream, *m_style)) || !Read(stream, entityId))
        return false;
    m_entityId = FromId<OdDbStub>(entityId);
    // No count precedes the corners; the fixed size of the box tells how many there are.
    for (OdGePoint3d& corner : m_box)
        Read(stream, corner);
    return Read(stream, m_height) && CWzGsSimpleItem::Deserialize(stream);
}

void CWzGsTextItem::CalculateMemoryData(CWzMemoryReport& report) const
{
    // The style is counted by its plain size; the fonts it shares are not included.
    wzReportInstance(report, "CWzGsTextItem", sizeof(*this),
                     m_text.capacity() * sizeof(OdChar) + (m_style ? sizeof(OdGiTextStyle) : 0));
}
