#include "shared/ImageColor.glsl"

uniform sampler2D texture1;
in vec2 texCoord;
out vec4 fragColor;

void main()
{
    fragColor = imageColor(texture(texture1, texCoord));
}
