#pragma once

// What a test may take from its environment: the long random runs take their seed and length from it, so that a run
// found failing can be had again, and a soak can try many.

#include <QtGlobal>

/// A positive whole number from the environment variable, or else the fallback.
inline int PositiveFromEnvironment(const char* name, int fallback)
{
    bool isNumber = false;
    const int value = qEnvironmentVariableIntValue(name, &isNumber);
    return isNumber && value > 0 ? value : fallback;
}

/// The start of a random run: WZ_CACHE_SEED, or else the run's own.
inline unsigned RandomRunSeed(unsigned fallback)
{
    return unsigned(PositiveFromEnvironment("WZ_CACHE_SEED", int(fallback)));
}
