#pragma once

#include "sdk/ge/OdGePoint2d.h"
#include "sdk/ge/OdGePoint3d.h"
#include "sdk/ge/OdGeVector3d.h"

#include <QDataStream>

#include <cstdint>

/// A stream of typed values, little-endian and exact, over an open device that the caller owns.
/// A failure is sticky, and reads then give zeros, so a record can be read whole and checked once.
class CWzFiler
{
public:
    explicit CWzFiler(QIODevice* device);

    bool HasFailed() const { return m_stream.status() != QDataStream::Ok || !m_stream.device(); }

    void WriteChar(char value) { m_stream << qint8(value); }
    void WriteBool(bool value) { m_stream << value; }
    void WriteInt16(std::int16_t value) { m_stream << qint16(value); }
    void WriteInt32(std::int32_t value) { m_stream << qint32(value); }
    void WriteUInt64(std::uint64_t value) { m_stream << quint64(value); }
    void WriteDouble(double value) { m_stream << value; }
    void WritePoint2d(const OdGePoint2d& point) { m_stream << point.x << point.y; }
    void WritePoint3d(const OdGePoint3d& point) { m_stream << point.x << point.y << point.z; }
    void WriteVector3d(const OdGeVector3d& vector) { m_stream << vector.x << vector.y << vector.z; }

    char ReadChar() { return char(Read<qint8>()); }
    bool ReadBool() { return Read<bool>(); }
    std::int16_t ReadInt16() { return Read<qint16>(); }
    std::int32_t ReadInt32() { return Read<qint32>(); }
    std::uint64_t ReadUInt64() { return Read<quint64>(); }
    double ReadDouble() { return Read<double>(); }
    OdGePoint2d ReadPoint2d() { return {ReadDouble(), ReadDouble()}; }
    OdGePoint3d ReadPoint3d() { return {ReadDouble(), ReadDouble(), ReadDouble()}; }
    OdGeVector3d ReadVector3d() { return {ReadDouble(), ReadDouble(), ReadDouble()}; }

private:
    template <class T>
    T Read()
    {
        T value{};
        if (!HasFailed())
            m_stream >> value;
        return value;
    }

    QDataStream m_stream;
};
