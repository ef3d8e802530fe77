#pragma once

#include <cstdint>
#include <optional>

/// Milliseconds from an arbitrary start. The count wraps, so compare differences, never two counts.
std::uint32_t wzGetTickCount();

/// Holds the count at a value, so that timing rules can be tried without waiting; no value lets it run again.
void wzSetTickCount(std::optional<std::uint32_t> ticks);
