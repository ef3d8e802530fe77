#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

class OdGiDrawable;
class OdGiEdgeData;
class OdGiFaceData;
class OdGiTextStyle;
class OdGiVertexData;
class OdString;

/// A growing buffer of recorded geometry: native values one after another, without padding. Some records hold
/// pointers, so the bytes mean something only to the process that wrote them.
/// The readers walk a cursor over bytes that the matching writer made, and check nothing.
class WZRENDER_EXPORT CWzMetafileStream
{
public:
    using Cursor = const std::uint8_t*;
    /// Tells records apart. The writers that use the stream give it its values.
    enum class Type : std::uint8_t
    {
    };

    virtual ~CWzMetafileStream() = default;

    std::uint32_t Size() const { return m_size; }
    std::uint32_t AllocatedSize() const { return static_cast<std::uint32_t>(m_bytes.size()); }
    Cursor Begin() const { return m_bytes.data(); }
    Cursor End() const { return Begin() + m_size; }
    /// Keeps the buffer.
    void Clear();
    void StartRecording() {}
    void EndRecording() {}

    void WriteBool(bool value) { Write(value); }
    void WriteType(Type type) { Write(type); }
    void Write4UBytes(std::uint8_t first, std::uint8_t second, std::uint8_t third, std::uint8_t fourth);
    void WriteShort(std::int16_t value) { Write(value); }
    void WriteLong(std::int32_t value) { Write(value); }
    void Write3Floats(float first, float second, float third);
    void WriteDouble(double value) { Write(value); }
    void WritePoint(const OdGePoint3d& point) { Write(point); }
    void WriteVector(const OdGeVector3d& vector) { Write(vector); }
    void WriteMatrix(const OdGeMatrix3d& matrix) { Write(matrix.entry); }
    void WriteBytes(const void* bytes, std::size_t count);
    void WriteString(const OdString& text);
    /// Each of these may be given null.
    void WriteEdgeData(const OdGiEdgeData* data, std::uint32_t count);
    void WriteFaceData(const OdGiFaceData* data, std::uint32_t count);
    void WriteVertexData(const OdGiVertexData* data, std::uint32_t count);
    void WriteTextStyle(const OdGiTextStyle* style, const OdGiDrawable* drawable = nullptr);

    template <class T>
    static T Read(Cursor& cursor)
    {
        T value;
        std::memcpy(&value, cursor, sizeof value);
        cursor += sizeof value;
        return value;
    }

    /// What these hand out lies in the buffer, or, when it is not aligned there, in a copy that the stream keeps.
    /// Either way it is good until the stream is written to or cleared.
    const char16_t* ReadString(Cursor& cursor) const;
    /// Each fills the caller's cleared record, or nulls the pointer when none was written.
    void ReadEdgeData(Cursor& cursor, OdGiEdgeData*& data, std::uint32_t count) const;
    void ReadFaceData(Cursor& cursor, OdGiFaceData*& data, std::uint32_t count) const;
    void ReadVertexData(Cursor& cursor, OdGiVertexData*& data, std::uint32_t count) const;
    void ReadTextStyle(Cursor& cursor, OdGiTextStyle*& style) const;

private:
    static constexpr std::size_t kInitialCapacity = 100;

    template <class T>
    void Write(const T& value)
    {
        WriteBytes(&value, sizeof value);
    }
    bool WritePresence(const void* pointer);
    template <class T>
    void WriteArray(const T* items, std::uint32_t count);
    template <class T>
    const T* ReadItems(Cursor& cursor, std::size_t count) const;
    template <class Data, class T>
    void ReadArray(Cursor& cursor, std::uint32_t count, Data& data, void (Data::*set)(const T*)) const;
    OdString ReadOdString(Cursor& cursor) const;

    std::uint32_t m_size = 0;
    std::vector<std::uint8_t> m_bytes = std::vector<std::uint8_t>(kInitialCapacity);
    /// By offset, so that reading a record again and again makes one copy.
    mutable std::map<std::ptrdiff_t, std::vector<std::uint8_t>> m_alignedCopies;
};
