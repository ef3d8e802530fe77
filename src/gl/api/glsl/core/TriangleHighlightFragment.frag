#include "core/Pattern.glsl"

in vec4 vertexColor;
out vec4 resultColor;

void main()
{
    if (isPatternGap())
        discard;
    resultColor = vertexColor;
}
