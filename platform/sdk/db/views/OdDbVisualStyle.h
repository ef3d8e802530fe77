#pragma once

#include "sdk/db/OdDbObject.h"

/// A named way to show a view. Every database has "2dWireframe", "Wireframe", "Hidden", "Flat", "Gouraud",
/// "FlatWithEdges" and "GouraudWithEdges" in its visual style dictionary.
class OdDbVisualStyle : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbVisualStyle);

    OdDb::RenderMode renderMode() const { return m_renderMode; }
    void setRenderMode(OdDb::RenderMode value) { modify(m_renderMode, value); }

private:
    OdDb::RenderMode m_renderMode = OdDb::k2DOptimized;
};
using OdDbVisualStylePtr = OdSmartPtr<OdDbVisualStyle>;
