#include "compat/FaceLighting.glsl"

uniform vec4 ambientMaterial;
uniform vec4 diffuseMaterial;
uniform vec4 specularMaterial;
uniform float shininessCoeff;

vec4 litColor(vec3 normal)
{
    vec4 color = ambientMaterial * globalAmbient;
    for (int i = 0; i < directionLightCount; ++i)
    {
        color += ambientMaterial * lightValue(i, AMBIENT) + diffuseMaterial * diffuseLight(i, normal)
               + specularMaterial * specularLight(i, normal, shininessCoeff);
    }
    return vec4(clamp(color.rgb, 0.0, 1.0), diffuseMaterial.a);
}
