/*
 * Answers with the facts a host supplied, or else asks Qt afresh on each call.
 */
#include "os/WzSystemFacts.h"

#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QScreen>

namespace
{
std::optional<CWzSystemFacts> g_suppliedFacts;
}

CWzSystemFacts wzGetSystemFacts()
{
    if (g_suppliedFacts)
        return *g_suppliedFacts;

    CWzSystemFacts facts;
    if (const auto system = QOperatingSystemVersion::current(); system.type() == QOperatingSystemVersion::Windows)
    {
        facts.windowsMajorVersion = system.majorVersion();
        facts.windowsMinorVersion = system.minorVersion();
    }
    // Without a screen the pointer is null, and the size stays at QSize's default, which is -1 ×
    // -1 and not zero.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        facts.virtualScreenSize = screen->virtualSize();
    return facts;
}

void wzSetSystemFacts(std::optional<CWzSystemFacts> facts)
{
    g_suppliedFacts = std::move(facts);
}
