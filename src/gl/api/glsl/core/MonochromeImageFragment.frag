// The core profile has no alpha textures, so the planes are in the red channel.
#include "shared/MonochromeColor.glsl"

uniform sampler2D texture1;
in vec2 texCoord;
in vec4 outColor;
out vec4 fragColor;

void main()
{
    vec4 texel = texture(texture1, texCoord);
    fragColor = monochromeColor(texel, texel.r, outColor);
}
