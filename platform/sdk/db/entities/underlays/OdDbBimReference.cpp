/*
 * Turns a shell of faces into underlay content. Loading wraps the geometry in a new item with its
 * extents, which references fetch from the definition and draw under their own transform and clip.
 * An item handed out earlier keeps its old faces.
 */
#include "sdk/db/entities/underlays/OdDbBimReference.h"

#include "sdk/db/entities/areas/OdDbShell.h"
#include "sdk/gi/OdGiViewportDraw.h"

ODDB_DEFINE_MEMBERS(OdDbBimDefinition, OdDbUnderlayDefinition, "BIMDEFINITION")

OdRxObjectPtr OdDbBimReference::pseudoConstructor()
{
    return OdDbObjectImpl<OdDbBimReference>::createObject();
}

OdRxClass* OdDbBimReference::desc()
{
    // Built on the first call, so static initialisers elsewhere may ask for the class before
    // s_registeredClass has been set.
    static OdRxClass* const rxClass =
        new OdRxClass("AcDbBimReference", OdDbUnderlayReference::desc(), &pseudoConstructor, "BIMUNDERLAY");
    return rxClass;
}

namespace
{
/// The class is looked up by name, possibly before anything has used it.
[[maybe_unused]] const OdRxClass* const s_registeredClass = OdDbBimReference::desc();

class BimItem : public OdDbUnderlayItem
{
public:
    BimItem(const OdGePoint3dArray& vertices, const OdInt32Array& faceList)
    {
        // The extents can be taken only once the shell has its faces.
        m_model->setShell(vertices, faceList);
        m_model->getGeomExtents(m_extents);
    }

    OdGeExtents2d extents() const override { return m_extents.convert2d(); }
    void draw(OdGiViewportDraw& draw, const OdDbUnderlayReference&) const override { m_model->worldDraw(&draw); }

private:
    const OdDbShellPtr m_model = OdDbShell::createObject();
    OdGeExtents3d m_extents;
};
} // namespace

void OdDbBimDefinition::load(const OdGePoint3dArray& vertices, const OdInt32Array& faceList)
{
    setItem(OdRxObjectImpl<BimItem>::createObject(vertices, faceList));
}
