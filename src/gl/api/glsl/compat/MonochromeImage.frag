#include "shared/MonochromeColor.glsl"

uniform sampler2D texture1;

void main()
{
    vec4 texel = texture2D(texture1, gl_TexCoord[0].xy);
    gl_FragColor = monochromeColor(texel, texel.a, gl_Color);
}
