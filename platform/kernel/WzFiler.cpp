/*
 * Replaces QDataStream's big-endian default, so values are stored little-endian on any machine.
 */
#include "kernel/WzFiler.h"

CWzFiler::CWzFiler(QIODevice* device) : m_stream(device)
{
    m_stream.setByteOrder(QDataStream::LittleEndian);
}
