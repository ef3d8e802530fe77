#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

class CWzHostDocument;

/// What every fuzz program sets up once, in LLVMFuzzerInitialize, and keeps until the process ends: the Qt
/// application (off screen unless a platform is chosen), the running library and one empty, active document.
namespace WzFuzz
{
void Start(int* argc, char*** argv);
CWzHostDocument& Document();

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

/// The input as text in lines, for the programs whose seeds are written by hand.
inline QStringList Lines(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(Bytes(data, size)).split('\n');
}
} // namespace WzFuzz
