#include "host/WzPicturePlatform.h"

#include <QByteArray>

namespace
{
constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";
constexpr char kOffscreenPlatform[] = "offscreen";
constexpr char kPlatformSeparator = ';'; ///< Qt tries the platforms of a list in turn until one starts.

struct DisplayPlatform
{
    const char* platform;        ///< The name of a Qt platform, as QT_QPA_PLATFORM begins with it.
    const char* displayVariable; ///< What tells that platform where its display is.
};

constexpr DisplayPlatform kDisplayPlatforms[] = {{"xcb", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

/// The platforms whose displays are named, in the order that Qt prefers them, and then the off-screen one: a display
/// that is named but cannot be reached, such as one left over from a closed session, would otherwise end the process.
QByteArray PlatformsToTry()
{
    QByteArray platforms;
    for (const DisplayPlatform& display : kDisplayPlatforms)
    {
        if (!qEnvironmentVariableIsEmpty(display.displayVariable))
            platforms.append(display.platform).append(kPlatformSeparator);
    }
    return platforms.append(kOffscreenPlatform);
}
} // namespace

bool wzChoosePicturePlatform(QString& problem)
{
    const QByteArray named = qgetenv(kPlatformVariable);
    if (named.isEmpty())
    {
        qputenv(kPlatformVariable, PlatformsToTry());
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
