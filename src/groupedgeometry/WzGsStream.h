#pragma once

// The field types of the cache stream. The stream is a snapshot within one process, so it names objects by address.

#include "common/WzVector3d.h"
#include "sdk/ge/OdGeExtents3d.h"

#include <QDataStream>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace WzGsStream
{
/// Passes each scalar of a field to `io`, in stream order.
template <class Field, class Io>
void ForEachScalar(Field& field, Io io)
{
    using Plain = std::remove_const_t<Field>;
    if constexpr (std::is_same_v<Plain, OdGePoint2d>)
        io(field.x), io(field.y);
    else if constexpr (std::is_same_v<Plain, OdGePoint3d> || std::is_same_v<Plain, OdGeVector3d> ||
                       std::is_same_v<Plain, CWzVector3d>)
        io(field.x), io(field.y), io(field.z);
    else
        io(field);
}

/// Qt has no operators for the fixed-width 64-bit types.
template <class T>
using Stored = std::conditional_t<std::is_same_v<T, std::uint64_t>, quint64,
                                  std::conditional_t<std::is_same_v<T, std::int64_t>, qint64, T>>;

inline bool IsUsable(const QDataStream& stream)
{
    return stream.device() && stream.status() == QDataStream::Ok;
}

inline std::uint64_t IdOf(const void* object)
{
    return reinterpret_cast<std::uintptr_t>(object);
}

template <class T>
T* FromId(std::uint64_t id)
{
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(id));
}

/// False when the stream has no device or has failed.
template <class... Fields>
bool Write(QDataStream& stream, const Fields&... fields)
{
    if (!IsUsable(stream))
        return false;
    (ForEachScalar(fields, [&]<class T>(const T& value) { stream << Stored<T>(value); }), ...);
    return IsUsable(stream);
}

/// False when the stream has no device, has failed or ends early.
template <class... Fields>
bool Read(QDataStream& stream, Fields&... fields)
{
    if (!IsUsable(stream))
        return false;
    const auto readScalar = [&]<class T>(T& value) {
        Stored<T> stored{};
        stream >> stored;
        value = stored;
    };
    (ForEachScalar(fields, readScalar), ...);
    return IsUsable(stream);
}

/// Reads an id or a count that must be the live one.
template <class T>
bool Expect(QDataStream& stream, T expected)
{
    T value{};
    return Read(stream, value) && value == expected;
}

inline bool WriteBox(QDataStream& stream, const OdGeExtents3d& box)
{
    return Write(stream, box.minPoint(), box.maxPoint());
}

inline bool ReadBox(QDataStream& stream, OdGeExtents3d& box)
{
    OdGePoint3d min;
    OdGePoint3d max;
    if (!Read(stream, min, max))
        return false;
    box.set(min, max);
    return true;
}

/// Writes the elements, without their count, each as a `Field`.
template <class Field, class Range>
bool WriteAll(QDataStream& stream, const Range& elements)
{
    for (const auto& element : elements)
        Write(stream, Field(element));
    return IsUsable(stream);
}

/// Replaces the elements. Memory grows only with what the stream really holds, whatever `count` says.
template <class Field, class T>
bool ReadAll(QDataStream& stream, std::uint64_t count, std::vector<T>& elements)
{
    elements.clear();
    for (Field field{}; elements.size() < count && Read(stream, field);)
        elements.push_back(static_cast<T>(field));
    elements.shrink_to_fit();
    return IsUsable(stream);
}
} // namespace WzGsStream
