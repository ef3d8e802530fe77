#include "shared/ImageColor.glsl"

uniform sampler2D texture1;

void main()
{
    gl_FragColor = imageColor(texture2D(texture1, gl_TexCoord[0].xy));
}
