// For a pattern that runs on along a polyline: its coordinates come with the vertices.
#include "core/ClipBorder.glsl"
#include "core/DrawOrder.glsl"

in vec4 vPosition;
in vec4 vColor;
in float vOrderValue;
in vec2 vLtCoords;
in mat4 modelMat;
uniform mat4 projMat;
uniform float scale;
out vec4 fColor;
out float fPatternCoord;
out float fReverseCoord;

void main()
{
    fColor = vColor;
    fPatternCoord = vLtCoords.x / scale;
    fReverseCoord = vLtCoords.y / scale;
    gl_Position = onClipBorder(projMat * zOrder(modelMat * vPosition, vOrderValue));
}
