// Lights each vertex for both sides. INTERPOLATION is defined by the program: empty or "flat".
#include "core/Material.glsl"
#include "core/Lights.glsl"

in vec4 vPosition;
in vec4 vColor;
in vec3 vNormal;
in mat4 modelMat;
in mat3 normMat;
uniform mat4 projMat;
INTERPOLATION out vec4 backColor;
INTERPOLATION out vec4 frontColor;

void main()
{
    vec3 normal = normalize(normMat * vNormal);
    Surface surface = Surface(ambientOf(vColor), diffuseOf(vColor), uSpecularMaterial);
    frontColor = litColor(normal, surface);
    backColor = litColor(-normal, surface);
    gl_Position = projMat * modelMat * vPosition;
}
