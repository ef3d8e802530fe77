#pragma once

#include "sdk/db/objects/OdDbMaterial.h"

#include <cstdint>

class CWzGLContext;

/// Turns an entity's material into the material state of its context's API layer. Without a material, faces take
/// their ambient and diffuse colours from the current colour.
class CWzGLMaterialApplier
{
public:
    explicit CWzGLMaterialApplier(CWzGLContext& context) : m_context(context) {}

    /// Costs no GL call when the material and the colour are the last ones.
    void Apply(const OdDbObjectId& materialId, std::uint32_t entityColor);
    /// The part of the default that a material replaces.
    void ApplyDefault();
    /// Lets go of the material, which stays open for as long as it is held.
    void Release() { OpenMaterial({}, 0); }

private:
    /// True when something changed and there is a material.
    bool OpenMaterial(const OdDbObjectId& materialId, std::uint32_t entityColor);
    std::uint32_t ResolveColor(const OdGiMaterialColor& color, std::uint32_t inherited) const;
    void SetReflectance(unsigned parameter, const OdGiMaterialColor& color);

    CWzGLContext& m_context;
    OdDbObjectId m_materialId;
    OdDbMaterialPtr m_material;
    std::uint32_t m_entityColor = 0;
};
