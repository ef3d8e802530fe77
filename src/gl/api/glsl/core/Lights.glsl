// Blinn-Phong lighting by directional lights, with the viewer at infinity on +z.
const int AMBIENT = 0;
const int DIFFUSE = 1;
const int SPECULAR = 2;
const int POSITION = 3;
const int HALFDIR = 4;
const int LIGHT_SIZE = 5;
const int lightCountMax = 6;

uniform vec4 uDirectionLights[lightCountMax * LIGHT_SIZE];
uniform int uDirectionLightCount;
uniform vec4 uGlobalAmbient;
uniform float uShininessCoeff;

struct Light
{
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
    vec3 direction;
    vec3 halfDir;
};

struct Surface
{
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
};

Light lightAt(int index)
{
    int first = index * LIGHT_SIZE;
    return Light(uDirectionLights[first + AMBIENT], uDirectionLights[first + DIFFUSE],
                 uDirectionLights[first + SPECULAR], uDirectionLights[first + POSITION].xyz,
                 uDirectionLights[first + HALFDIR].xyz);
}

vec4 LightIt(vec3 normal, Light light, Surface surface)
{
    float kd = max(0.0, dot(normal, light.direction));
    float gloss = dot(light.halfDir, normal);
    float ks = gloss > 0.0 ? pow(gloss, uShininessCoeff) : 0.0; // pow(0, 0) is undefined
    return surface.ambient * light.ambient + surface.diffuse * light.diffuse * kd
         + surface.specular * light.specular * ks;
}

vec4 litColor(vec3 normal, Surface surface)
{
    vec4 color = uGlobalAmbient * surface.ambient;
    for (int i = 0; i < uDirectionLightCount; ++i)
        color += LightIt(normal, lightAt(i), surface);
    return vec4(clamp(color.rgb, 0.0, 1.0), surface.diffuse.a);
}
