#pragma once

#include "common/WzExport.h"
#include "sdk/gi/OdGiLayerTraits.h"

/// A plain holder of one layer's traits, in which a layer node keeps the overrides of a viewport.
class WZRENDER_EXPORT CWzGiLayerTraits : public OdGiLayerTraits
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzGiLayerTraits);

    /// Does nothing; a host calls it to be linked with the class.
    static void stub() {}

    OdCmEntityColor color() const override { return m_color; }
    OdDb::LineWeight lineweight() const override { return m_lineweight; }
    OdDbStub* linetype() const override { return m_linetype; }
    OdDb::PlotStyleNameType plotStyleNameType() const override { return m_plotStyleNameType; }
    OdDbStub* plotStyleNameId() const override { return m_plotStyleNameId; }
    OdDbStub* materialId() const override { return m_material; }
    OdCmTransparency transparency() const override { return m_transparency; }

    void setColor(const OdCmEntityColor& color) override { m_color = color; }
    void setLineweight(OdDb::LineWeight lineweight) override { m_lineweight = lineweight; }
    void setLinetype(OdDbStub* linetype) override { m_linetype = linetype; }
    void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* id = nullptr) override;
    void setMaterial(OdDbStub* material) override { m_material = material; }
    void setTransparency(const OdCmTransparency& transparency) override { m_transparency = transparency; }

private:
    OdCmEntityColor m_color{0, 0, 0};
    OdDb::LineWeight m_lineweight = OdDb::kLnWt000;
    OdDbStub* m_linetype = nullptr;
    OdDb::PlotStyleNameType m_plotStyleNameType = OdDb::kPlotStyleNameByLayer;
    OdDbStub* m_plotStyleNameId = nullptr;
    OdDbStub* m_material = nullptr;
    OdCmTransparency m_transparency;
};
