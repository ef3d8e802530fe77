#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

/// A library of the operating system that is loaded into this process.
struct CWzSystemModule
{
    QString path;
    QString productName;
    QString productVersion;
};

/// The installable client driver behind the system's OpenGL library.
struct CWzOpenGLIcd
{
    QString name; ///< Without folder and extension.
    std::uint32_t driverVersion = 0;
    QString productName;
    QString productVersion;
};

/// What the operating system says about itself, for judging and reporting the graphics driver.
struct CWzSystemFacts
{
    /// The Windows version; 0.0 on other systems.
    int windowsMajorVersion = 0;
    int windowsMinorVersion = 0;
    std::vector<CWzSystemModule> modules;
    std::optional<CWzOpenGLIcd> icd;
    QSize virtualScreenSize;
};

/// The supplied facts, else the portable ones: the screen size, no modules and no client driver.
CWzSystemFacts wzGetSystemFacts();

/// Lets a host that knows more about its system say so; no value withdraws it.
void wzSetSystemFacts(std::optional<CWzSystemFacts> facts);
