/*
 * Chooses and creates the cache node that suits a drawable. The tests run from special to general
 * and the first match wins, so their order matters. Hatches and general underlays are also
 * registered with the model as geometry hosts before they are returned. What no test claims
 * becomes a plain entity node with its flags set from the kind of entity.
 */
#include "gsmodel/WzGsHatchNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "gsmodel/underlay/WzGsUnderlayNode.h"
#include "kernel/WzUtils.h"
#include "sdk/br/OdDb3dSolid.h"
#include "sdk/db/entities/areas/OdDbHatch.h"
#include "sdk/db/entities/areas/OdDbWipeout.h"
#include "sdk/db/entities/curves/OdDbSpline.h"
#include "sdk/db/entities/images/OdDbRasterImage.h"
#include "sdk/db/entities/scene/OdDbCamera.h"
#include "sdk/db/entities/scene/OdDbLight.h"
#include "sdk/db/entities/text/OdDbAttribute.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"

namespace
{
CWzGsNodeImpl* Registered(CWzGsGeometryHostNode* host)
{
    host->GetModelImpl()->RegisterHostNode(host);
    return host;
}

CWzGsNodeImpl* CreateUnderlayNode(CWzGsModelImpl* model, const OdDbEntity* reference)
{
    const OdRxClass* kind = reference->isA();
    // Compared by exact class, so a class derived from the PDF reference goes on to the tests
    // below.
    if (kind == OdDbPdfReference::desc())
        return new CWzGsPDFUnderlayNode(model, reference);
    // By name, because the class comes with an optional module.
    if (kind->isDerivedFrom(odrxClassDictionary()->getAt("AcDbBimReference")))
        return new CWzGsBIMUnderlayNode(model, reference);

    auto* host = new CWzGsGeometryHostNode(model, reference);
    host->SetFlag(kGsNodeViewDependent);
    return Registered(host);
}

CWzGsNodeImpl* CreatePlainNode(CWzGsModelImpl* model, const OdDbEntity* entity)
{
    auto* node = new CWzGsEntityNodeImpl(model, entity, true);
    node->SetFlag(kGsNodeGroupable, node->CanBeGrouped());
    node->SetFlag(kGsNodeSplineFrame, wzKindOf<OdDbSpline>(entity));
    // SetFlag writes the bit whether the condition holds or not. wzUpdatePlotDependence therefore
    // comes after it, as anything it did to this bit earlier would be overwritten.
    node->SetFlag(kGsNodePlotDependent,
                  wzKindOf<OdDbLight>(entity) || wzKindOf<OdDbCamera>(entity) || wzKindOf<OdDbRasterImage>(entity));
    wzUpdatePlotDependence(*node, *entity);
    return node;
}
} // namespace

CWzGsNodeImpl* CWzGsNodeImpl::Create(CWzGsModelImpl* model, const OdGiDrawable* drawable)
{
    const auto* entity = wzKindOf<OdDbEntity>(drawable);
    if (!entity)
        return nullptr;
    if (entity->isA() == OdDbHatch::desc())
        return Registered(new CWzGsHatchNodeImpl(model, entity));
    if (wzKindOf<OdDbUnderlayReference>(entity))
        return CreateUnderlayNode(model, entity);
    if (wzKindOf<OdDbAttribute>(entity))
        return new CWzGsAttributeNodeImpl(model, entity);
    // A wipeout is a raster image too, so it must be caught before CreatePlainNode, which would
    // treat it as an ordinary image.
    if (wzKindOf<OdDbWipeout>(entity))
        return new CWzGsWipeoutNodeImpl(model, entity);
    if (wzKindOf<OdDb3dSolid>(entity))
        return new CWzGs3dSolidNodeImpl(model, entity);
    return CWzUtils::IsAuxiliaryEntity(entity) ? nullptr : CreatePlainNode(model, entity);
}
