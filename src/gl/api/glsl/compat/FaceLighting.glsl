// Lights each triangle flat with its own geometric normal. The including stage defines litColor.
#define MAX_VERTICES 3
#include "compat/TriangleStage.glsl"

const int AMBIENT = 0;
const int DIFFUSE = 1;
const int SPECULAR = 2;
const int POSITION = 3;
const int LIGHT_SIZE = 4;
const int lightCountMax = 2;

uniform vec4 directionLights[lightCountMax * LIGHT_SIZE];
uniform int directionLightCount;
uniform vec4 globalAmbient;

vec4 litColor(vec3 normal);

vec4 lightValue(int light, int member)
{
    return directionLights[light * LIGHT_SIZE + member];
}

vec4 diffuseLight(int light, vec3 normal)
{
    return lightValue(light, DIFFUSE) * max(0.0, dot(normal, normalize(lightValue(light, POSITION).xyz)));
}

vec4 specularLight(int light, vec3 normal, float shininess)
{
    const vec3 toViewer = vec3(0.0, 0.0, 1.0);
    float gloss = dot(normalize(toViewer + normalize(lightValue(light, POSITION).xyz)), normal);
    return gloss > 0.0 ? lightValue(light, SPECULAR) * pow(gloss, shininess) : vec4(0.0);
}

void main()
{
    vec3 first = POSITION_IN(0).xyz;
    vec3 normal = normalize(gl_NormalMatrix * cross(POSITION_IN(1).xyz - first, POSITION_IN(2).xyz - first));
    vec4 front = litColor(normal);
    vec4 back = litColor(-normal);
    for (int i = 0; i < 3; ++i)
    {
        gl_FrontColor = front;
        gl_BackColor = back;
        gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * POSITION_IN(i);
        EmitVertex();
    }
    EndPrimitive();
}
