/// A hook through which an application that shapes text itself can keep strings away from native text output.
#pragma once

#include "sdk/rx/OdTypes.h"

class IWzTextEngine
{
public:
    virtual ~IWzTextEngine() = default;

    /// Null unless the application has installed one, which it goes on owning.
    static IWzTextEngine* Instance();
    static void SetInstance(IWzTextEngine* engine);

    /// Negative when the string must be drawn as outlines.
    virtual int CheckNativeText(const OdChar* text, OdInt32 length) const = 0;
};
