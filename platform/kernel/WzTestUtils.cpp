/*
 * Defines the process-wide run flags, which start out as an ordinary run with a GUI.
 */
#include "kernel/WzTestUtils.h"

bool CWzTestUtils::s_atfMode = false;
bool CWzTestUtils::s_guiEnabled = true;
