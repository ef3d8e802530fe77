#include "core/Lights.glsl"

in vec3 fNormal;
in vec4 aColor;
in vec4 dColor;
in vec4 sColor;
out vec4 resultColor;

void main()
{
    vec3 normal = normalize(fNormal);
    resultColor = litColor(gl_FrontFacing ? normal : -normal, Surface(aColor, dColor, sColor));
}
