#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/db/OdDbObject.h"

/// One of a material's colours: the entity's own or a given one, and how strongly it counts.
class OdGiMaterialColor
{
public:
    enum Method
    {
        kInherit = 0,
        kOverride = 1
    };

    OdGiMaterialColor() = default;
    OdGiMaterialColor(Method method, double factor, OdCmEntityColor color = {})
        : m_method(method), m_factor(factor), m_color(color)
    {
    }

    Method method() const { return m_method; }
    double factor() const { return m_factor; }
    OdCmEntityColor color() const { return m_color; }

private:
    Method m_method = kInherit;
    double m_factor = 1.0;
    OdCmEntityColor m_color;
};

/// How a shaded surface answers light. Kept in the material dictionary.
class OdDbMaterial : public OdDbObject
{
public:
    ODRX_DECLARE_MEMBERS(OdDbMaterial);

    const OdGiMaterialColor& ambient() const { return m_ambient; }
    void setAmbient(const OdGiMaterialColor& value) { modify(m_ambient, value); }
    const OdGiMaterialColor& diffuse() const { return m_diffuse; }
    void setDiffuse(const OdGiMaterialColor& value) { modify(m_diffuse, value); }
    const OdGiMaterialColor& specular() const { return m_specular; }
    void setSpecular(const OdGiMaterialColor& value) { modify(m_specular, value); }
    /// From 0 (matt) to 1.
    double gloss() const { return m_gloss; }
    void setGloss(double value) { modify(m_gloss, value); }

private:
    OdGiMaterialColor m_ambient;
    OdGiMaterialColor m_diffuse;
    OdGiMaterialColor m_specular;
    double m_gloss = 0.5;
};
using OdDbMaterialPtr = OdSmartPtr<OdDbMaterial>;
