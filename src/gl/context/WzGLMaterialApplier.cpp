/*
 * Turns a drawing material into GL material state, or falls back to a default in which the current
 * colour drives the material. Apply remembers the last material and entity colour, so that
 * repeating a pair that opened costs no GL calls. Colours that the material does not override come
 * from the entity.
 */
#include "gl/context/WzGLMaterialApplier.h"

#include "gl/api/layers/WzGLImplCommon.h"
#include "gl/context/WzGLContext.h"
#include "kernel/WzColor.h"

namespace
{
constexpr float kDefaultShininess = 50.0f;
constexpr float kGreatestShininess = 128.0f;
constexpr float kWhite[] = {1.0f, 1.0f, 1.0f, 1.0f};
/// Opaque red, for a colour that means nothing in a material.
constexpr std::uint32_t kUnresolvedColor = 0xFF0000FF;
} // namespace

void CWzGLMaterialApplier::Apply(const OdDbObjectId& materialId, std::uint32_t entityColor)
{
    // False means either that nothing changed or that no material could be opened. A material
    // still held tells the first case, where the GL state stands; otherwise the default is set,
    // again on each call.
    if (!OpenMaterial(materialId, entityColor))
    {
        if (!m_material)
            ApplyDefault();
        return;
    }

    CWzGL& api = *m_context.GetGLAPI();
    // While GL_COLOR_MATERIAL is on, the current colour overwrites the tracked reflectances;
    // ApplyDefault turns it back on.
    api.Disable(GL_COLOR_MATERIAL);
    SetReflectance(GL_AMBIENT, m_material->ambient());
    SetReflectance(GL_DIFFUSE, m_material->diffuse());
    // Only the factor of the specular colour counts, giving a grey highlight.
    const auto highlight = float(m_material->specular().factor());
    api.SetMaterialColor(GL_SPECULAR, CWzGLVector4{highlight, highlight, highlight, 1.0f}.data());
    // A gloss of 0.5 becomes 64; GL accepts at most 128.
    api.SetMaterialValue(GL_SHININESS, float(m_material->gloss()) * kGreatestShininess);
}

void CWzGLMaterialApplier::ApplyDefault()
{
    CWzGL& api = *m_context.GetGLAPI();
    api.Enable(GL_COLOR_MATERIAL);
    api.SetMaterialValue(GL_SHININESS, kDefaultShininess);
    api.SetMaterialColor(GL_SPECULAR, kWhite);
}

bool CWzGLMaterialApplier::OpenMaterial(const OdDbObjectId& materialId, std::uint32_t entityColor)
{
    // The entity colour belongs to the key because inherited reflectances resolve to it.
    if (materialId == m_materialId && entityColor == m_entityColor)
        return false;
    // Stored before opening, so an id that fails is not opened again until the id or the colour
    // changes.
    m_materialId = materialId;
    m_entityColor = entityColor;
    m_material = OdDbMaterial::cast(materialId.openObject());
    return bool(m_material);
}

std::uint32_t CWzGLMaterialApplier::ResolveColor(const OdGiMaterialColor& materialColor, std::uint32_t inherited) const
{
    if (materialColor.method() != OdGiMaterialColor::kOverride)
        return inherited;
    const OdCmEntityColor color = materialColor.color();
    if (color.colorMethod() == OdCmEntityColor::kByColor)
        return wzOpaque(wzColorWord(color.red(), color.green(), color.blue()));
    if (color.colorMethod() == OdCmEntityColor::kByACI)
        return wzOpaque(m_context.GetViewDrawInfo()->GetColor(color.colorIndex()));
    return kUnresolvedColor;
}

void CWzGLMaterialApplier::SetReflectance(unsigned parameter, const OdGiMaterialColor& color)
{
    const auto [red, green, blue, alpha] = wzUnpackRGBA(ResolveColor(color, m_entityColor));
    const auto factor = float(color.factor());
    // The factor dims the colour but leaves alpha alone: a red of 0.8 with factor 0.5 becomes 0.4.
    m_context.GetGLAPI()->SetMaterialColor(parameter,
                                           CWzGLVector4{red * factor, green * factor, blue * factor, alpha}.data());
}
