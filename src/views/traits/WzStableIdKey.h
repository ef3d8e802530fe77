#pragma once

#include "common/WzExport.h"

#include <compare>
#include <cstdint>

class OdDbStub;

/// Orders ids the same from run to run, where their stub addresses follow the memory layout: first by the serial
/// number of the database, then by handle. Taken while the id's database lives, so that comparing two keys later
/// reads no stub, even of a database that has since been unloaded or destroyed. The null id orders first.
struct WZRENDER_EXPORT CWzStableIdKey
{
    static CWzStableIdKey Of(const OdDbStub* id);

    std::strong_ordering operator<=>(const CWzStableIdKey&) const = default;

    std::uint64_t databaseSerialNumber = 0;
    std::uint64_t handle = 0;
};
