/*
 * Holds one process-wide serializer pointer, null until set; replacing it does not delete the old
 * one.
 */
#include "kernel/WzGsDataSerializer.h"

namespace
{
CWzGsDataSerializer* g_serializer = nullptr;
}

CWzGsDataSerializer* GetGsDataSerializer()
{
    return g_serializer;
}

void SetGsDataSerializer(CWzGsDataSerializer* serializer)
{
    g_serializer = serializer;
}
