#include "core/Material.glsl"

in vec4 vPosition;
in vec4 vColor;
in vec3 vNormal;
in mat4 modelMat;
in mat3 normMat;
uniform mat4 projMat;
out vec3 fNormal;
out vec4 aColor;
out vec4 dColor;
out vec4 sColor;

void main()
{
    fNormal = normMat * vNormal;
    aColor = ambientOf(vColor);
    dColor = diffuseOf(vColor);
    sColor = uSpecularMaterial;
    gl_Position = projMat * modelMat * vPosition;
}
