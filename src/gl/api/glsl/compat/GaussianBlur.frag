#include "shared/GaussKernel.glsl"

uniform sampler2D textureSampler;
uniform bool pass; // true: horizontal
uniform vec2 ps;   // the size of a texel
varying vec2 textureCoord;

void main()
{
    vec2 texelStep = pass ? vec2(ps.x, 0.0) : vec2(0.0, ps.y);
    vec4 sum = gaussKernel[0] * texture2D(textureSampler, textureCoord);
    for (int k = 1; k < 4; ++k)
    {
        vec2 offset = float(k) * texelStep;
        sum += gaussKernel[k]
             * (texture2D(textureSampler, textureCoord - offset) + texture2D(textureSampler, textureCoord + offset));
    }
    gl_FragColor = sum;
}
