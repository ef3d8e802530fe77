/*
 * Gives the SDK access to the library's nodes and palette, and creates the views, devices and
 * models it asks for. Node queries cast without a check, so a node must be non-null and of the
 * library's type.
 */
#include "entry/WzGsExtensionImpl.h"

#include "gsmodel/WzGsNodeImpl.h"
#include "kernel/WzGsModel.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzViewDrawInfo.h"
#include "views/WzViewImpl.h"
#include "views/context/WzGsViewGate.h"
#include "views/context/WzViewDrawContextImpl.h"

bool CWzGsExtensionImpl::NodeHasExtents(OdGsNode* node)
{
    return static_cast<CWzGsNodeImpl*>(node)->HasSize();
}

const OdGeExtents3d& CWzGsExtensionImpl::GetNodeExtents(OdGsNode* node)
{
    // A null view asks for extents that are tied to no particular view.
    return static_cast<CWzGsNodeImpl*>(node)->GetExtents(nullptr);
}

void CWzGsExtensionImpl::InvalidateNode(OdGsNode* node)
{
    static_cast<CWzGsNodeImpl*>(node)->CleanXrefData();
}

OdGiDrawablePtr CWzGsExtensionImpl::OpenDrawable(const OdGiContext*, OdDbStub* id)
{
    return CWzGsModel::openDrawableX(id);
}

const std::uint32_t* CWzGsExtensionImpl::GetPalette(const OdGsBaseVectorizer* vectorizer)
{
    const auto* gate = dynamic_cast<const CWzGsViewGate*>(vectorizer);
    // Null when the vectorizer is not the library's, or has no draw context at the moment.
    return gate && gate->GetDrawContext() ? gate->GetDrawContext()->GetViewDrawInfo()->GetPalette() : nullptr;
}

OdGsViewPtr CWzGsExtensionImpl::CreateView()
{
    return CWzViewImpl::createObject();
}

OdGsDevicePtr CWzGsExtensionImpl::CreateVectorizeDevice()
{
    return CWzVectorizeDevice::createObject();
}

OdGsModelPtr CWzGsExtensionImpl::CreateGsModel()
{
    return OdGsModel::createObject();
}
