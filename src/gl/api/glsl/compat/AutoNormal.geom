#include "compat/FaceLighting.glsl"

vec4 litColor(vec3 normal)
{
    const float shininess = 50.0;
    vec4 base = COLOR_IN(0);
    vec4 color = base * globalAmbient;
    for (int i = 0; i < directionLightCount; ++i)
    {
        color += base * (lightValue(i, AMBIENT) + diffuseLight(i, normal))
              + specularLight(i, normal, shininess);
    }
    return vec4(clamp(color.rgb, 0.0, 1.0), base.a);
}
