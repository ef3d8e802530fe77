#pragma once

#include "common/WzExport.h"
#include "kernel/WzString.h"

#include <cstdint>

/// The overall judgement of a driver. The values -1, 1 and 2 are for the host to interpret.
enum DriverBlackFlag : std::int32_t
{
    kDriverUndecided = -2,
    kDriverForbidsOpenGL = 0
};

/// Judges the OpenGL driver against a table of known problems, and writes a report of the installation.
/// The first query decides for the life of the process, and should come from the GUI thread, which alone can probe
/// the driver.
class WZRENDER_EXPORT CWzDriverBlacklist
{
public:
    /// Called on the thread that finishes the report.
    struct FinishedCallback
    {
        void* context = nullptr;
        void (*function)(void* context) = nullptr;
    };

    static DriverBlackFlag DriverFlags();
    /// Bits that the host interprets.
    static int DisplayOptions();
    static bool IsDriverBlackListed();
    static bool IsXorModeDisabled();
    static bool IsBackBufferProblem();
    static bool IsIntelProblem();
    static bool IsIntelAtomProblem();
    static bool IsIntelMonochromeTextures();
    static bool IsIntelMaxFloatIssue();
    /// The version by which the driver was black-listed, if it was by one.
    static CWzString GetBlackListedDriverInfo();
    /// Has the next query judge again, after the host has supplied other driver or system facts.
    static void ForgetVerdict();

    /// Writes "gl_info.txt" into the folder, else the diagnostics folder, else the current one; once in a process.
    /// The list of extensions is appended by another thread, for which the call waits unless it is asynchronous.
    static void WriteGLInfoFile(bool async, const CWzString& folder, CWzString& path, const FinishedCallback* callback);
    /// Whether the report is complete, after waiting at most so long. Cancelling skips nothing: the rest is brief.
    static bool WaitForGLInfoFileReady(int milliseconds, bool cancel);
};
