#include "core/ClipBorder.glsl"
#include "core/DrawOrder.glsl"

in vec4 vPosition;
in vec4 vColor;
in float vOrderValue;
in mat4 modelMat;
uniform mat4 projMat;
out vec4 vertexColor;

void main()
{
    vertexColor = vColor;
    gl_Position = onClipBorder(projMat * zOrder(modelMat * vPosition, vOrderValue));
}
