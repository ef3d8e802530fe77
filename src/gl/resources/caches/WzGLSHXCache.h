#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeExtents3d.h"
#include "sdk/rx/OdRxObject.h"

class CWzGsGroupedData;
class CWzGsMetafileContext;
class CWzGsModelImpl;
struct CWzShxTextGeometry;

/// The strokes of a glyph as one record of lines for one graphics model: its polylines, then its circles and arcs as
/// chords, then the three lines that can decorate it. Lives in the cache slot of the glyph's record.
class WZRENDER_EXPORT CWzGLSHXCache : public OdRxObject
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzGLSHXCache);

    CWzGLSHXCache();
    ~CWzGLSHXCache() override;

    /// True when it was built for this model. Otherwise it forgets what it holds.
    bool ValidateModel(const CWzGsModelImpl* model);
    /// Keeps a pointer to the record.
    void Build(const CWzShxTextGeometry& text, const CWzGsModelImpl* model, double height);
    /// `decorations` points at CWzShxTextGeometry::Decoration bits, or is null.
    void Draw(CWzGsMetafileContext* context, const OdUInt16* decorations);

private:
    void DrawTrueCurves(CWzGsMetafileContext& context, int pixelSize) const;

    const CWzGsModelImpl* m_model = nullptr;
    const CWzShxTextGeometry* m_text = nullptr;
    OdGeExtents3d m_glyphExtents;
    OdGeExtents3d m_cell;
    std::uint64_t m_polylineIndexCount = 0;
    std::uint64_t m_shapeIndexCount = 0;
    std::unique_ptr<CWzGsGroupedData> m_data;
};
