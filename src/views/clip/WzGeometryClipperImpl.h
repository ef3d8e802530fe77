#pragma once

#include "common/WzExport.h"
#include "kernel/WzGeometryClipper.h"
#include "sdk/gi/conveyor/OdGiOrthoClipper.h"
#include "sdk/gi/conveyor/OdGiXform.h"

/// The kernel's geometry clipper, as a chain of three conveyor nodes. The host registers and creates it.
class WZRENDER_EXPORT CWzGeometryClipperImpl : public CWzGeometryClipper
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzGeometryClipperImpl);

    CWzGeometryClipperImpl();
    /// Does nothing; a host calls it to be linked with the class.
    static void stub() {}

    void SetClipBoundary(const OdGiClipBoundary* boundary) override;
    void SetClipBoundary(const CWzView* view) override;
    void SetTransform(const OdGeMatrix3d& toClipSpace, const OdGeMatrix3d& fromClipSpace) override;
    OdGiConveyorGeometry& GetClipper(OdGiConveyorGeometry& destination) override;

private:
    OdGiConveyorEntryPoint m_entry;
    OdGiXformPtr m_toClipSpace = OdGiXform::createObject();
    OdGiOrthoClipperPtr m_clipper = OdGiOrthoClipper::createObject();
    OdGiXformPtr m_fromClipSpace = OdGiXform::createObject();
};
