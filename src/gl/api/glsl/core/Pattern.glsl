// The 32 by 32 stipple, one texel to a window pixel.
uniform sampler2D patternSampler;

bool isPatternGap()
{
    return texture(patternSampler, gl_FragCoord.xy / 32.0).r < 0.5;
}
