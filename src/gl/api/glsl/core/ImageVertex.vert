#include "shared/DrawOrderDepth.glsl"

in vec4 vPosition;
in vec4 vColor;
in vec2 vTexCoord;
in mat4 modelMat;
uniform mat4 projMat;
uniform bool useOrder;
uniform float z_order;
uniform vec4 lift;
out vec2 texCoord;
out vec4 outColor;

void main()
{
    vec4 position = modelMat * vPosition;
    if (useOrder)
        position = placeAtOrderDepth(position, z_order, lift);
    gl_Position = projMat * position;
    texCoord = vTexCoord;
    outColor = vColor;
}
