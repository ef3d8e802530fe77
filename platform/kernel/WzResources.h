#pragma once

#include "kernel/WzString.h"

/// What kind of application the library runs in. The host fills this in once, at start-up.
struct CWzResources
{
    /// Some behaviour is reserved for the maker's own product.
    bool IsProduct() const { return applicationName.startsWith(QStringLiteral("Quillmarch")); }

    CWzString applicationName;
    bool forbidOffscreenOpenGL = false;
    bool hidePaper = false;              ///< Layouts are composed without their sheet.
    bool supportsSilhouettes = true;     ///< The outline of a 3D solid may follow the view direction.
    bool ignoreApplicationState = false; ///< Views are refreshed even while the application is inactive.
    bool disableArrowNudge = false;
    bool supportsDynamicUcs = true;
};

/// Never null.
CWzResources* GetWzResources();
