/*
 * Packs edge, face and vertex attributes, strings and text styles into one flat byte buffer and
 * unpacks them through a cursor that the caller owns. A flag goes before each optional record or
 * array, and the payload follows only when the flag is true. Element counts of arrays are not
 * stored, so a reader must be given the count that the writer had. The order of calls in each
 * writer and its reader is the whole format, so the two have to change together.
 */
#include "views/metafile/WzMetafileStream.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "sdk/db/OdCmColor.h"
#include "sdk/gi/OdGiShellData.h"
#include "sdk/gi/OdGiTextStyle.h"

#include <array>

namespace
{
/// In the order of the record.
constexpr OdGiTextStyle::Flags kStyleFlags[] = {
    OdGiTextStyle::kBackward,  OdGiTextStyle::kUpsideDown, OdGiTextStyle::kVertical, OdGiTextStyle::kUnderlined,
    OdGiTextStyle::kOverlined, OdGiTextStyle::kPreLoaded,  OdGiTextStyle::kShxFont,  OdGiTextStyle::kShape};

/// The drawing whose folders the fonts are looked for in.
const OdDbDatabase* DatabaseFor(const OdGiDrawable* drawable)
{
    // An object's own answer is final, even a null one. The active document is asked only when the
    // drawable is no database object.
    if (const OdDbObjectPtr object = OdDbObject::cast(drawable))
        return object->database();
    return ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetWzDatabase() : nullptr;
}

// Counterpart of WritePresence. The flag is consumed either way, so after an absent record the
// cursor stands at whatever was written next.
template <class Data>
bool ReadPresence(CWzMetafileStream::Cursor& cursor, Data*& data)
{
    if (!CWzMetafileStream::Read<bool>(cursor))
        data = nullptr;
    return data != nullptr;
}
} // namespace

void CWzMetafileStream::Clear()
{
    m_size = 0;
    // The copies are keyed by offset, and the next recording puts other bytes at the same offsets,
    // so old copies would be handed out for new data.
    m_alignedCopies.clear();
}

void CWzMetafileStream::WriteBytes(const void* bytes, std::size_t count)
{
    if (count == 0)
        return;
    // The vector's size is the capacity, and m_size is the part in use. With 100 bytes allocated
    // and 90 used, writing 20 more makes 2 * (100 + 20) = 240. Growing may move the buffer, which
    // ends the life of cursors into it.
    if (m_bytes.size() < m_size + count)
        m_bytes.resize(2 * (m_bytes.size() + count));
    std::memcpy(m_bytes.data() + m_size, bytes, count);
    m_size += static_cast<std::uint32_t>(count);
}

void CWzMetafileStream::Write4UBytes(std::uint8_t first, std::uint8_t second, std::uint8_t third, std::uint8_t fourth)
{
    Write(std::array{first, second, third, fourth});
}

void CWzMetafileStream::Write3Floats(float first, float second, float third)
{
    Write(std::array{first, second, third});
}

bool CWzMetafileStream::WritePresence(const void* pointer)
{
    WriteBool(pointer != nullptr);
    return pointer != nullptr;
}

// A null array costs just its flag. An array that is not null but has a count of zero writes a
// true flag and no bytes, and the reader then still calls the setter.
template <class T>
void CWzMetafileStream::WriteArray(const T* items, std::uint32_t count)
{
    if (WritePresence(items))
        WriteBytes(items, count * sizeof(T));
}

template <class T>
const T* CWzMetafileStream::ReadItems(Cursor& cursor, std::size_t count) const
{
    // The cursor moves past the items here, so below it marks the end of the range to copy.
    Cursor items = std::exchange(cursor, cursor + count * sizeof(T));
    // Nothing is padded, so an array of doubles may start right after a one-byte flag, at an
    // address where a double must not be read. The copy lives in the vector's own allocation,
    // which is aligned for ordinary types. Map nodes do not move, so pointers handed out earlier
    // survive further copies.
    if (reinterpret_cast<std::uintptr_t>(items) % alignof(T) != 0)
        items = m_alignedCopies.try_emplace(items - Begin(), items, cursor).first->second.data();
    return reinterpret_cast<const T*>(items);
}

// The setter's parameter decides T, so it must have the element type that the writer's getter
// returned. For an absent array the setter is not called, which is why the caller's record has to
// come in cleared.
template <class Data, class T>
void CWzMetafileStream::ReadArray(Cursor& cursor, std::uint32_t count, Data& data, void (Data::*set)(const T*)) const
{
    if (Read<bool>(cursor))
        (data.*set)(ReadItems<T>(cursor, count));
}

void CWzMetafileStream::WriteString(const OdString& text)
{
    // The length counts UTF-16 units, not bytes, and leaves out the terminator, which is written
    // all the same so that a reader can use the text in place. "AB" gives the length 2 and then 6
    // bytes.
    const std::u16string_view units = reinterpret_cast<const char16_t*>(text.utf16());
    WriteLong(static_cast<std::int32_t>(units.size()));
    WriteBytes(units.data(), (units.size() + 1) * sizeof(char16_t));
}

const char16_t* CWzMetafileStream::ReadString(Cursor& cursor) const
{
    const auto length = Read<std::uint32_t>(cursor);
    return ReadItems<char16_t>(cursor, length + 1);
}

OdString CWzMetafileStream::ReadOdString(Cursor& cursor) const
{
    // The view finds its end by the terminator, and toString copies the text, so the result does
    // not depend on the buffer.
    return QStringView(ReadString(cursor)).toString();
}

void CWzMetafileStream::WriteEdgeData(const OdGiEdgeData* data, std::uint32_t count)
{
    if (!WritePresence(data))
        return;
    WriteArray(data->colors(), count);
    WriteArray(data->trueColors(), count);
    WriteArray(data->layerIds(), count);
    WriteArray(data->linetypeIds(), count);
    WriteArray(data->selectionMarkers(), count);
    WriteArray(data->visibility(), count);
}

void CWzMetafileStream::ReadEdgeData(Cursor& cursor, OdGiEdgeData*& data, std::uint32_t count) const
{
    if (!ReadPresence(cursor, data))
        return;
    ReadArray(cursor, count, *data, &OdGiEdgeData::setColors);
    ReadArray(cursor, count, *data, &OdGiEdgeData::setTrueColors);
    ReadArray(cursor, count, *data, &OdGiEdgeData::setLayers);
    ReadArray(cursor, count, *data, &OdGiEdgeData::setLinetypes);
    ReadArray(cursor, count, *data, &OdGiEdgeData::setSelectionMarkers);
    ReadArray(cursor, count, *data, &OdGiEdgeData::setVisibility);
}

void CWzMetafileStream::WriteFaceData(const OdGiFaceData* data, std::uint32_t count)
{
    if (!WritePresence(data))
        return;
    WriteArray(data->colors(), count);
    WriteArray(data->trueColors(), count);
    WriteArray(data->layerIds(), count);
    WriteArray(data->selectionMarkers(), count);
    WriteArray(data->visibility(), count);
    WriteArray(data->normals(), count);
}

void CWzMetafileStream::ReadFaceData(Cursor& cursor, OdGiFaceData*& data, std::uint32_t count) const
{
    if (!ReadPresence(cursor, data))
        return;
    ReadArray(cursor, count, *data, &OdGiFaceData::setColors);
    ReadArray(cursor, count, *data, &OdGiFaceData::setTrueColors);
    ReadArray(cursor, count, *data, &OdGiFaceData::setLayers);
    ReadArray(cursor, count, *data, &OdGiFaceData::setSelectionMarkers);
    ReadArray(cursor, count, *data, &OdGiFaceData::setVisibility);
    ReadArray(cursor, count, *data, &OdGiFaceData::setNormals);
}

void CWzMetafileStream::WriteVertexData(const OdGiVertexData* data, std::uint32_t count)
{
    if (!WritePresence(data))
        return;
    WriteArray(data->trueColors(), count);
    // The orientation has no flag of its own. It is there whenever the record is, between the
    // colours and the normals.
    WriteLong(data->orientationFlag());
    WriteArray(data->normals(), count);
}

void CWzMetafileStream::ReadVertexData(Cursor& cursor, OdGiVertexData*& data, std::uint32_t count) const
{
    if (!ReadPresence(cursor, data))
        return;
    ReadArray(cursor, count, *data, &OdGiVertexData::setTrueColors);
    data->setOrientationFlag(OdGiOrientationType(Read<std::int32_t>(cursor)));
    ReadArray(cursor, count, *data, &OdGiVertexData::setNormals);
}

void CWzMetafileStream::WriteTextStyle(const OdGiTextStyle* style, const OdGiDrawable* drawable)
{
    if (!WritePresence(style))
        return;
    WriteString(style->ttfdescriptor().fileName());
    WriteString(style->ttfdescriptor().typeface());
    // The getter's result is written as it is, so its type must be as wide as the uint32_t that
    // ReadTextStyle takes.
    Write(style->ttfdescriptor().getTtfFlags());
    // Fonts belong to the process's font table, so their addresses stay good.
    Write(style->getFont());
    Write(style->getBigFont());
    const OdDbDatabase* database = DatabaseFor(drawable);
    // Font paths are resolved now, while the database is at hand. The reader has none and takes
    // the finished paths.
    WriteString(style->getFontFilePath(database));
    WriteString(style->getBigFontFilePath(database));
    WriteString(style->bigFontFileName());
    for (const double value : {style->textSize(), style->xScale(), style->obliquingAngle(), style->trackingPercent()})
        WriteDouble(value);
    for (const OdGiTextStyle::Flags flag : kStyleFlags)
        WriteBool(style->flags() & flag);
    WriteLong(style->getCodePage());
    WriteString(style->styleName());
}

void CWzMetafileStream::ReadTextStyle(Cursor& cursor, OdGiTextStyle*& style) const
{
    if (!ReadPresence(cursor, style))
        return;
    style->ttfdescriptor().setFileName(ReadOdString(cursor));
    style->ttfdescriptor().setTypeFace(ReadOdString(cursor));
    style->ttfdescriptor().setTtfFlags(Read<std::uint32_t>(cursor));
    style->setFont(Read<OdFont*>(cursor));
    style->setBigFont(Read<OdFont*>(cursor));
    style->setFontFilePath(ReadOdString(cursor));
    style->setBigFontFilePath(ReadOdString(cursor));
    style->setBigFontFileName(ReadOdString(cursor));
    style->setTextSize(Read<double>(cursor));
    style->setXScale(Read<double>(cursor));
    style->setObliquingAngle(Read<double>(cursor));
    style->setTrackingPercent(Read<double>(cursor));
    // Sets or clears one flag at a time, so bits of the style that are not in kStyleFlags stay as
    // they were.
    for (const OdGiTextStyle::Flags flag : kStyleFlags)
        style->setFlags(Read<bool>(cursor) ? style->flags() | flag : style->flags() & ~flag);
    style->setCodePage(Read<std::int32_t>(cursor));
    style->setStyleName(ReadOdString(cursor));
}
