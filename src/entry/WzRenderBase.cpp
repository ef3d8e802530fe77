#include "entry/WzRenderBase.h"

#include "entry/WzGiExtensionImpl.h"
#include "entry/WzGsExtensionImpl.h"

#include <utility>

namespace
{
// Plain pointers, so that a host which never shuts the library down runs no destructor of theirs at unload.
CWzGiExtensionImpl* g_pGiExtension = nullptr;
CWzGsExtensionImpl* g_pGsExtension = nullptr;
} // namespace

void InitializeWzRenderBase()
{
    SetWzSiExtension(nullptr);
    g_pGiExtension = new CWzGiExtensionImpl;
    SetWzGiExtension(g_pGiExtension);
    g_pGsExtension = new CWzGsExtensionImpl;
    SetWzGsExtension(g_pGsExtension);
}

void UninitializeWzRenderBase()
{
    // Each hook is withdrawn before it is deleted.
    SetWzSiExtension(nullptr);
    SetWzGiExtension(nullptr);
    delete std::exchange(g_pGiExtension, nullptr);
    SetWzGsExtension(nullptr);
    delete std::exchange(g_pGsExtension, nullptr);
}
