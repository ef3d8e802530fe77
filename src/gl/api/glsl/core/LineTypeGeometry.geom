// Lays the linetype pattern along one segment, centred so that both ends look alike.
layout(lines) in;
layout(line_strip, max_vertices = 2) out;

#include "core/ClipBorder.glsl"
#include "core/DrawOrder.glsl"

uniform mat4 projMat;
uniform float patternLength;
uniform float scale;
uniform float firstDashLen;
in vec4 vertexColor[];
in float vertexOrder[];
out vec4 fColor;
out float fPatternCoord;
out float fReverseCoord;

void emitEnd(int end, float patternCoord, float reverseCoord)
{
    gl_Position = onClipBorder(projMat * zOrder(gl_in[end].gl_Position, vertexOrder[end]));
    fColor = vertexColor[end];
    fPatternCoord = patternCoord;
    fReverseCoord = reverseCoord;
    EmitVertex();
}

void main()
{
    float span = distance(gl_in[0].gl_Position, gl_in[1].gl_Position) / scale;
    float remainder = mod(span, patternLength);
    if (patternLength - remainder < 0.001)
        remainder = 0.0;

    // Negative when the remainder exceeds the first dash: the surplus is then drawn solid at both ends.
    float start = (firstDashLen - remainder) * 0.5;
    float end = span + start;
    if (end < patternLength)
        end = 0.0;

    emitEnd(0, start, end);
    emitEnd(1, end, start);
    EndPrimitive();
}
