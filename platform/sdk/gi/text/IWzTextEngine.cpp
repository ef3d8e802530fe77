/*
 * Keeps one engine pointer for the whole process in an atomic, without owning it.
 */
#include "sdk/gi/text/IWzTextEngine.h"

#include <atomic>

namespace
{
std::atomic<IWzTextEngine*> s_engine = nullptr;
}

IWzTextEngine* IWzTextEngine::Instance()
{
    return s_engine;
}

void IWzTextEngine::SetInstance(IWzTextEngine* engine)
{
    s_engine = engine;
}
