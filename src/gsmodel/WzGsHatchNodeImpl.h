#pragma once

#include "gsmodel/WzGsGeometryHostNode.h"

class OdDbHatch;

/// The node of a hatch. It keeps the hatch twice, as its pattern and as a solid fill, each recorded on first use,
/// and shows the fill while the pattern's gaps are too fine to see.
class WZRENDER_EXPORT CWzGsHatchNodeImpl final : public CWzGsGeometryHostNode
{
public:
    CWzGsHatchNodeImpl(CWzGsModelImpl* model, const OdDbEntity* hatch);

    bool DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers = nullptr,
                bool viewportDraw = true) override;
    bool UseSimplifiedDraw(const CWzGsMetafileContext* context = nullptr) const override;
    void Invalidate(const CWzView* view) override;
    void ClearHostGeometry(const CWzView* view) override;
    void CalculateMemoryData(CWzMemoryReport& report) const override;

    void AnalysePattern();
    /// Whether the pattern's widest gap is more than a pixel.
    bool IsPatternVisible(const CWzGsMetafileContext* context) const;
    /// Records the pattern or the fill, unless it exists for the context's view.
    void PrepareGeometry(CWzGsMetafileContext* context, bool pattern);

private:
    static constexpr double kNotAnalysed = -1;

    const OwnCache& GetCache(bool pattern) const { return m_caches[pattern ? 0 : 1]; }
    OdSmartPtr<OdDbHatch> GetHatch() const;
    bool IsMeasured() const;
    bool AddExtentsTo(CWzGsMetafileContext* context) const;
    bool DrawAs(CWzGsMetafileContext* context, bool pattern);
    void WriteOwnFields(QDataStream& stream) const override;
    void ReadOwnFields(QDataStream& stream) override;

    /// The widest gap between dashes or lines; 0 for a solid hatch.
    double m_patternSpacing = kNotAnalysed;
    double m_longestDash = kNotAnalysed;
    bool m_isFillAllowed = true;
};
