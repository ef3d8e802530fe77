#include "host/WzPicturePlatform.h"

#include <QByteArray>

namespace
{
constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";
constexpr char kOffscreenPlatform[] = "offscreen";

struct DisplayPlatform
{
    const char* platform;        ///< The name of a Qt platform, as QT_QPA_PLATFORM begins with it.
    const char* displayVariable; ///< What tells that platform where its display is.
};

constexpr DisplayPlatform kDisplayPlatforms[] = {{"xcb", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

bool HasDisplay()
{
    for (const DisplayPlatform& display : kDisplayPlatforms)
    {
        if (!qEnvironmentVariableIsEmpty(display.displayVariable))
            return true;
    }
    return false;
}
} // namespace

bool wzChoosePicturePlatform(QString& problem)
{
    const QByteArray named = qgetenv(kPlatformVariable);
    if (named.isEmpty())
    {
        if (!HasDisplay())
            qputenv(kPlatformVariable, kOffscreenPlatform);
        return true;
    }
    for (const DisplayPlatform& display : kDisplayPlatforms)
    {
        if (named.startsWith(display.platform) && qEnvironmentVariableIsEmpty(display.displayVariable))
        {
            problem = QString("there is no display for the %1 platform: set %2, or set %3=%4 to draw pictures "
                              "with the painter alone.")
                          .arg(display.platform, display.displayVariable, kPlatformVariable, kOffscreenPlatform);
            return false;
        }
    }
    return true;
}
