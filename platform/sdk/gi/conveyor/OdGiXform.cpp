/*
 * Passes geometry through one settable matrix, and counts as bypassed while that matrix is the
 * identity within tolerance. The setter stores the matrix before it updates the links, because the
 * bypass test reads the stored one.
 */
#include "sdk/gi/conveyor/OdGiXform.h"

#include "sdk/gi/conveyor/OdGiTransformGeometry.h"

namespace
{
class XformImpl : public OdGiConveyorNodeImpl<XformImpl, OdGiXform>, public OdGiTransformGeometry
{
public:
    void setTransform(const OdGeMatrix3d& transform) override
    {
        setMatrix(transform);
        updateLinks();
    }
    void transform(OdGeMatrix3d& transform) const override { transform = matrix(); }

private:
    bool isBypassed() const override { return matrix().isEqualTo(OdGeMatrix3d::kIdentity, OdGeContext::gZeroTol); }
    OdGiConveyorGeometry& target() const override { return destGeometry(); }
};
} // namespace

ODRX_DEFINE_CONSTRUCTOR(OdGiXform, XformImpl)
ODRX_DEFINE_DESC(OdGiXform, OdGiConveyorNode, &OdGiXform::pseudoConstructor, "")
