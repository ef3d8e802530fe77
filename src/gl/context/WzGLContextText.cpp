// Text and shapes, which the SDK turns into lines and faces.

#include "gl/context/WzGLContextScopes.h"
#include "sdk/gi/OdGiContext.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "views/context/WzStackGuards.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <cwchar>

namespace
{
/// A shape is taken to stay within this many of its units of where it is inserted.
constexpr double kShapeReach = 5.0;

OdUInt32 TextFlags(bool raw)
{
    return raw ? OdUInt32(kOdGiRawText) : 0U;
}
} // namespace

/// Tells the handlers of the pieces what kind of text they belong to.
class CWzGLContext::TextScope
{
public:
    TextScope(CWzGLContext& context, const OdGiTextStyle& style)
        : m_context(context), m_trueType(context.m_isProcessingTTF, !style.isShxFont()),
          m_filling(context.m_isFillingText, IsOutlined(*context.GetViewDrawInfo(), !style.isShxFont()))
    {
        InvalidatePen();
    }
    ~TextScope() { InvalidatePen(); }
    Q_DISABLE_COPY_MOVE(TextScope)

private:
    static bool IsOutlined(const CWzViewDrawInfo& info, bool trueType)
    {
        const OdGsView::RenderMode mode = info.GetRenderMode();
        const bool shadedWithoutEdges = mode == OdGsView::kFlatShaded || mode == OdGsView::kGouraudShaded;
        return info.GetTEXTFILL() && (mode == OdGsView::k2DOptimized || (shadedWithoutEdges && trueType));
    }

    /// TrueType glyphs have neither line weight nor fill pattern.
    void InvalidatePen()
    {
        if (m_context.m_isProcessingTTF)
            m_context.InvalidateContextTraits();
    }

    CWzGLContext& m_context;
    const QScopedValueRollback<bool> m_trueType;
    const QScopedValueRollback<bool> m_filling;
};

void CWzGLContext::DrawTextW(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                             const OdChar* text, std::int32_t length, bool raw, const OdGiTextStyle* style)
{
    if (!CanDrawVisibly())
        return;
    if (IsCutOnConveyor())
        return CWzGsMetafileContext::DrawTextW(position, normal, direction, text, length, raw, style);
    OdGiTextStyle prepared;
    odgiPrepareTextStyle(style, prepared);
    const OdGiTextStyle& sized = style ? *style : prepared;
    OdGeVector3d u;
    OdGeVector3d v;
    odgiCalculateTextBasis(u, v, normal, direction, sized.textSize(), sized.xScale(), sized.obliquingAngle(),
                           sized.isBackward(), sized.isUpsideDown());
    if (!(u.crossProduct(v).lengthSqrd() > 0.0))
        return;

    const TextScope scope(*this, prepared);
    // The thickness of a text does not grow with its size.
    const CWzModelTransformGuard transform(this, OdGeMatrix3d().setCoordSystem(position, u, v, normal.normal()));

    CWzViewDrawInfo& info = *GetViewDrawInfo();
    CWzGsTraitsCalculator& traits = GetWzGsTraitsCalculator();
    const auto restore = qScopeGuard([&, useModel = info.UseGsModel(), fill = traits.GetEntityTraitsData().fillType()] {
        info.SetUseGsModel(useModel);
        if (m_isProcessingTTF)
            traits.SA_setFillType(fill);
    });
    info.SetUseGsModel(false);
    if (m_isProcessingTTF)
        traits.SA_setFillType(info.GetTEXTFILL() ? kOdGiFillAlways : kOdGiFillNever);
    drawContext()->giContext().drawText(static_cast<OdGiWorldDraw*>(GetWzViewGate()), OdGePoint3d::kOrigin, text,
                                        length, &prepared, TextFlags(raw));
}

/// A linetype sends its texts and shapes all along a line, however little of that is in view.
bool CWzGLContext::IsGlyphRunOutOfSight(const OdGePoint3d& position, double reach) const
{
    const OdGeVector3d diagonal(reach, reach, reach);
    return !CheckExtents({position - diagonal, position + diagonal}, true);
}

void CWzGLContext::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                            const OdChar* text, OdInt32 length, bool raw, const OdGiTextStyle* style,
                            const OdGeVector3d* extrusion)
{
    if (!CanDraw() || !style || !text)
        return;
    const double characters = length < 0 ? double(std::wcslen(text)) : length;
    if (!GetWzGsTraitsCalculator().IsEffectiveLinetypeContinuous() &&
        IsGlyphRunOutOfSight(position, characters * (u.length() + v.length())))
        return;
    if (GetViewDrawInfo()->GetQTEXTMODE())
        return DrawQuickText(position, u, v, text, length, raw, *style, extrusion);

    const TextScope scope(*this, *style);
    OdGiGeometrySimplifier::textProc(position, u, v, text, length, raw, style, extrusion);
}

void CWzGLContext::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, int shapeNumber,
                             const OdGiTextStyle* style, const OdGeVector3d* extrusion)
{
    if (!CanDraw())
        return;
    const bool inLinetype = !GetWzGsTraitsCalculator().IsEffectiveLinetypeContinuous();
    if (inLinetype && IsGlyphRunOutOfSight(position, kShapeReach * (u.length() + v.length())))
        return;
    // The strokes go straight to this end of the conveyor, so the linetyper need not be kept from dashing them.
    const QScopedValueRollback insideShape(m_isInsideShape, inLinetype);
    OdGiGeometrySimplifier::shapeProc(position, u, v, shapeNumber, style, extrusion);
}
