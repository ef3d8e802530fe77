#pragma once

#include "sdk/gs/OdGsDevice.h"
#include "sdk/gs/OdGsModel.h"

class OdGeExtents3d;
class OdGsBaseVectorizer;
class OdGsNode;

/// The hook through which an application puts its own views, devices, models and nodes in the SDK's place.
class CWzGsExtension
{
public:
    virtual ~CWzGsExtension() = default;

    virtual bool NodeHasExtents(OdGsNode* node) = 0;
    virtual const OdGeExtents3d& GetNodeExtents(OdGsNode* node) = 0;
    virtual void InvalidateNode(OdGsNode* node) = 0;
    virtual OdSmartPtr<OdGiDrawable> OpenDrawable(const OdGiContext* context, OdDbStub* id) = 0;
    /// The palette of the pass that the vectorizer is running; null for a pass that is not the application's.
    virtual const std::uint32_t* GetPalette(const OdGsBaseVectorizer* vectorizer) = 0;

    virtual OdGsViewPtr CreateView() = 0;
    virtual OdGsDevicePtr CreateVectorizeDevice() = 0;
    virtual OdGsModelPtr CreateGsModel() = 0;

protected:
    CWzGsExtension() = default;
};

/// The hook is not owned; withdraw it with null before deleting it.
void SetWzGsExtension(CWzGsExtension* extension);
CWzGsExtension* GetWzGsExtension();

/// The hook for replacing the SDK's spatial index. It has no operations, since nothing here replaces it.
class CWzSiExtension
{
public:
    virtual ~CWzSiExtension() = default;
};

void SetWzSiExtension(CWzSiExtension* extension);
CWzSiExtension* GetWzSiExtension();
