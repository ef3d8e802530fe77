#pragma once

#include "sdk/gs/WzGsExtension.h"

/// The library's hook in the SDK's graphics system. Every node that it is asked about is one of the library's.
class CWzGsExtensionImpl : public CWzGsExtension
{
public:
    bool NodeHasExtents(OdGsNode* node) override;
    const OdGeExtents3d& GetNodeExtents(OdGsNode* node) override;
    void InvalidateNode(OdGsNode* node) override;
    OdSmartPtr<OdGiDrawable> OpenDrawable(const OdGiContext*, OdDbStub* id) override;
    const std::uint32_t* GetPalette(const OdGsBaseVectorizer* vectorizer) override;

    OdGsViewPtr CreateView() override;
    // These two make whatever the host has registered as the constructor of the abstract class.
    OdGsDevicePtr CreateVectorizeDevice() override;
    OdGsModelPtr CreateGsModel() override;
};
