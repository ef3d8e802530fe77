#pragma once

/// How the application is being run.
class CWzTestUtils
{
public:
    /// Under automated test, work that is normally left to other threads is waited for, so pictures are repeatable.
    static bool IsATFMode() { return s_atfMode; }
    static void SetATFMode(bool on) { s_atfMode = on; }

    static bool IsGUIEnabled() { return s_guiEnabled; }
    static void EnableGUI(bool on) { s_guiEnabled = on; }

private:
    static bool s_atfMode;
    static bool s_guiEnabled;
};
