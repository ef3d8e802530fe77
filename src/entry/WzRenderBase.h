/// Start-up and shut-down of the library. The host calls each once, on its GUI thread.
#pragma once

#include "common/WzExport.h"

/// Installs the library's hooks in the SDK and creates its process-wide caches.
WZRENDER_EXPORT void InitializeWzRenderBase();

/// Undoes `InitializeWzRenderBase`, after the last document has been closed.
WZRENDER_EXPORT void UninitializeWzRenderBase();
